#pragma once
// A fresh world whose frames follow real time (transfers run in real time), a private data
// folder and a private assets folder with its streaming assets.

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/data/AssetsFolder.h"
#include "platform/prefs/DataFolder.h"
#include "platform/text/TickDateTime.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

class NetFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        platform::DataFolder::SetOverride(temp_ / "data");
        std::filesystem::create_directories(temp_ / "data");
        std::filesystem::create_directories(temp_ / "app" / "assets" / "streaming");
        platform::AssetsFolder::SetOverride(temp_ / "app" / "assets");
        platform::LocalTimeZone::SetFixedOffset(std::chrono::minutes(0));
    }
    void TearDown() override {
        WorldFixture::TearDown();
        platform::DataFolder::ClearOverride();
        platform::AssetsFolder::SetOverride(std::nullopt);
        platform::LocalTimeZone::UseSystemZone();
    }

    // Runs frames, each as long as the real time it took, until `done` holds or `limit` real
    // seconds passed; false on the time-out.
    bool RunUntil(const std::function<bool()>& done, double limit = 10.0) {
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        while (!done()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = std::chrono::steady_clock::now();
            if (std::chrono::duration<double>(now - start).count() > limit) return false;
            const double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            clock_->Advance(dt);
            world().Step(dt);
        }
        return true;
    }
    // Frames of a fixed length, each after a short real pause so the transport can move.
    void SlowFrames(int frames, double deltaTime) {
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frames(1, deltaTime);
        }
    }

    std::filesystem::path dataFolder() const { return temp_ / "data"; }
    std::filesystem::path streamingFolder() const { return temp_ / "app" / "assets" / "streaming"; }

    TempFolder temp_{"velm-net"};
};

}  // namespace velm::test
