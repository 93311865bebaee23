#pragma once
// A fresh world with an AnimationSystem in its frame, helpers that read controllers and clips
// written in the test, and a component whose methods animation events call.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationDataReader.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

// Records the frame of each event call and the arguments it got.
class EventProbe : public platform::Component {
    VELM_OBJECT(EventProbe, platform::Component)

  public:
    std::vector<std::int64_t> attackFrames;
    std::vector<int> hits;
    std::vector<std::string> words;
    std::function<void()> onAttack;

    void attack() {
        attackFrames.push_back(platform::Time::frameCount());
        if (onAttack) onAttack();
    }
    void hit(int amount) { hits.push_back(amount); }
    void say(std::string word) { words.push_back(std::move(word)); }
    void boom() { throw std::runtime_error("kaboom"); }
};

class AnimationFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().AddSystem(system_);
    }
    void TearDown() override {
        world().RemoveSystem(system_);
        WorldFixture::TearDown();
    }

    static std::shared_ptr<const platform::AnimationClip> Clip(const std::string& json,
                                                               const std::string& name = "Clip") {
        platform::DataErrors errors;
        auto clip = platform::ReadAnimationClip(nlohmann::json::parse(json), name, "test.clip.json", errors);
        for (const auto& e : errors)
            ADD_FAILURE() << e.ToString();
        return clip;
    }

    // Clips named by states are given as a list of (name, json).
    static std::shared_ptr<const platform::AnimatorController> Controller(
        const std::string& json, std::vector<std::pair<std::string, std::string>> clips = {}) {
        platform::DataErrors errors;
        auto resolve = [&](const std::string& name) -> std::shared_ptr<const platform::AnimationClip> {
            for (const auto& [n, j] : clips)
                if (n == name) return Clip(j, n);
            return nullptr;
        };
        auto controller = platform::ReadAnimatorController(nlohmann::json::parse(json), "Test",
                                                           "test.controller.json", resolve, errors);
        for (const auto& e : errors)
            ADD_FAILURE() << e.ToString();
        return controller;
    }

    platform::AnimationSystem system_;
};

}  // namespace velm::test
