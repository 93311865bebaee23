#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/scene/Transform.h"
#include "tests/platform/animation/AnimationFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;
using platform::Vector3;

const char* kPop = R"({ "length": 0.4, "curves": [ { "path": "", "property": "localScale",
    "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [1, 1, 1] } ] } ] })";

class LegacyAnimationTest : public AnimationFixture {
  protected:
    platform::Animation& Panel(bool playAutomatically) {
        panel_ = &SceneObject::Create("Panel");
        auto& animation = panel_->AddComponent<platform::Animation>();
        animation.playAutomatically = playAutomatically;
        animation.animationClip(Clip(kPop, "Pop"));
        return animation;
    }
    Vector3 scale() const { return panel_->transform().localScale(); }
    SceneObject* panel_ = nullptr;
};

TEST_F(LegacyAnimationTest, PlaysToTheEndThenStopsKeepingTheLastPose) {
    auto& a = Panel(false);
    Frames(2, 0.1);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(scale(), Vector3::one);  // nothing played yet
    a.Play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(a.IsPlaying("Pop"));
    Frames(2, 0.1);
    EXPECT_EQ(scale(), Vector3(0.5f, 0.5f, 0.5f));
    Frames(3, 0.1);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(scale(), Vector3::one);
}

TEST_F(LegacyAnimationTest, RewindThenPlayStartsOverButPlayAloneDoesNotRestart) {
    auto& a = Panel(false);
    a.Play();
    Frames(2, 0.1);
    a.Play();  // already playing: goes on
    Frames(1, 0.1);
    EXPECT_EQ(scale(), Vector3(0.75f, 0.75f, 0.75f));
    a.Rewind();
    a.Play();
    Frames(1, 0.1);
    EXPECT_EQ(scale(), Vector3(0.25f, 0.25f, 0.25f));
    Frames(5, 0.1);
    a.Play();  // finished: starts again
    Frames(1, 0.1);
    EXPECT_EQ(scale(), Vector3(0.25f, 0.25f, 0.25f));
}

TEST_F(LegacyAnimationTest, PlaysAutomaticallyWhenActivatedAndStopsWhenHidden) {
    auto& a = Panel(true);
    panel_->SetActive(false);
    EXPECT_FALSE(a.isPlaying());
    panel_->SetActive(true);
    EXPECT_TRUE(a.isPlaying());
    Frames(1, 0.1);
    EXPECT_EQ(scale(), Vector3(0.25f, 0.25f, 0.25f));
    EXPECT_FALSE(a.Play("Other"));
}

TEST_F(LegacyAnimationTest, WithoutAClipPlayWarnsOnce) {
    auto& a = SceneObject::Create("Bare").AddComponent<platform::Animation>();
    a.Play();
    a.Play();
    Frames(1, 0.1);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(log_.Warnings(), (std::vector<std::string>{"[Animation] 'Bare' has no clip to play"}));
}

}  // namespace
}  // namespace velm::test
