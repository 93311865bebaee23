#pragma once
// A fresh world with a fake clock, a seeded random generator and every per-type static reset,
// for each test.

#include <gtest/gtest.h>

#include "platform/core/StaticReset.h"
#include "platform/random/Random.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"
#include "tests/support/LogCapture.h"

namespace velm::test {

class WorldFixture : public ::testing::Test {
  protected:
    static constexpr int kRandomSeed = 1;

    void SetUp() override {
        auto clock = std::make_unique<platform::FakeClock>();
        clock_ = clock.get();
        platform::World::Reset(std::move(clock));
        platform::StaticReset::ResetAll();
        // The engine seeds its generator from the device at start-up; a test draws the same
        // numbers in every run, alone or after others.
        platform::Random::InitState(kRandomSeed);
    }
    void TearDown() override {
        platform::World::Reset();
        platform::StaticReset::ResetAll();
    }

    platform::World& world() { return platform::World::Get(); }
    // Runs `frames` frames of `deltaTime` seconds, advancing the fake real clock with them.
    void Frames(int frames, double deltaTime = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            clock_->Advance(deltaTime);
            world().Step(deltaTime);
        }
    }

    platform::FakeClock* clock_ = nullptr;
    LogCapture log_;
};

}  // namespace velm::test
