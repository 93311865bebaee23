/*
 * Runs an Animation component on a panel through simulated frames and checks the scale it leaves
 * on the transform, its playing state and its warnings. The tests share one clip and a 0.1 s frame
 * step, so every expected scale follows from the number of frames since Play(). A second component
 * records what other scripts see of the pose within the same frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/Animation.h"
#include "platform/scene/Transform.h"
#include "tests/platform/animation/AnimationFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;
using platform::Vector3;

// The scale climbs from 0 to 1 in 0.4 s, so one 0.1 s frame adds 0.1 / 0.4 = 0.25.
const char* kPop = R"({ "length": 0.4, "curves": [ { "path": "", "property": "localScale",
    "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [1, 1, 1] } ] } ] })";

class LegacyAnimationTest : public AnimationFixture {
  protected:
    // Flag and clip are set only after AddComponent, which is why the automatic-play test switches
    // the panel off and on again with both in place.
    platform::Animation& Panel(bool playAutomatically) {
        panel_ = &SceneObject::Create("Panel");
        auto& animation = panel_->AddComponent<platform::Animation>();
        animation.playAutomatically = playAutomatically;
        animation.animationClip(Clip(kPop, "Pop"));
        return animation;
    }
    Vector3 scale() const { return panel_->transform().localScale(); }
    // Set by Panel(), which has to run before scale() because that dereferences it.
    SceneObject* panel_ = nullptr;
};

// Reads the animated scale in both per-frame calls, as a camera follower would.
class ScaleFollower : public platform::Component {
  public:
    // Must be set before the first frame, since both per-frame calls dereference it.
    SceneObject* followed = nullptr;
    std::vector<float> inUpdate, inLateUpdate;
    void OnUpdate() override { inUpdate.push_back(followed->transform().localScale().x); }
    void OnLateUpdate() override { inLateUpdate.push_back(followed->transform().localScale().x); }
};

// The animation update comes between the per-frame and the after-per-frame calls: a follower's
// late update sees this frame's pose, its update still the last frame's.
TEST_F(LegacyAnimationTest, ALateUpdateSeesThePoseOfThisFrame) {
    auto& a = Panel(false);
    auto& follower = SceneObject::Create("Follower").AddComponent<ScaleFollower>();
    follower.followed = panel_;
    Frames(1, 0.1);  // the follower's first frame: its start
    follower.inUpdate.clear();
    follower.inLateUpdate.clear();
    a.Play();
    Frames(3, 0.1);
    EXPECT_EQ(follower.inLateUpdate, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    // The first entry is the untouched scale of 1: when that update ran, Play() had been called
    // but no pose applied yet.
    EXPECT_EQ(follower.inUpdate, (std::vector<float>{1.0f, 0.25f, 0.5f}));
}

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
    // Three frames in all give 0.3 / 0.4 = 0.75; a restart at the second Play() would give 0.25.
    EXPECT_EQ(scale(), Vector3(0.75f, 0.75f, 0.75f));
    a.Rewind();
    a.Play();
    Frames(1, 0.1);
    EXPECT_EQ(scale(), Vector3(0.25f, 0.25f, 0.25f));
    // With the frame before, this makes 0.6 s, well past the 0.4 s end.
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
