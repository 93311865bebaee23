/*
 * Checks the poses clips write to transforms. SetUp builds the chain Miner, Arm, Pickaxe; a test
 * plays a clip on Miner and, after a few frames, compares local position, rotation, scale or
 * active flag with the value the keys give for that time. Most tests use the Animation component
 * through Play, the last one an Animator with two layers. Curves find their targets by path from
 * Miner.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Transform.h"
#include "tests/platform/animation/AnimationFixture.h"

namespace velm::test {
namespace {

using platform::Quaternion;
using platform::SceneObject;
using platform::Transform;
using platform::Vector3;

class ClipPoseTest : public AnimationFixture {
  protected:
    // The names form the paths used in the clips. Miner itself is left out of them, so the pickaxe
    // is "Arm/Pickaxe".
    void SetUp() override {
        AnimationFixture::SetUp();
        miner_ = &SceneObject::Create("Miner");
        auto& arm = SceneObject::Create("Arm");
        arm.transform().SetParent(&miner_->transform());
        pickaxe_ = &SceneObject::Create("Pickaxe");
        pickaxe_->transform().SetParent(&arm.transform());
    }
    // Adds a new Animation to the miner and starts it, so call it once per test. Clip comes from
    // the fixture and fails the test if the JSON has errors.
    platform::Animation& Play(const std::string& clip) {
        auto& animation = miner_->AddComponent<platform::Animation>();
        animation.animationClip(Clip(clip));
        animation.Play();
        return animation;
    }
    Transform& pickaxe() { return pickaxe_->transform(); }

    SceneObject* miner_ = nullptr;
    SceneObject* pickaxe_ = nullptr;
};

TEST_F(ClipPoseTest, CurvesMoveTheNamedDescendantBetweenKeys) {
    Play(R"({ "length": 1, "loop": true, "curves": [
      { "path": "Arm/Pickaxe", "property": "localPosition",
        "keys": [ { "time": 0, "value": [0, 1, 0] }, { "time": 0.5, "value": [0, 1, 2] } ] },
      { "path": "Arm/Pickaxe", "property": "localRotation",
        "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [-120, 0, 0] } ] },
      { "path": "Arm/Pickaxe", "property": "localScale",
        "keys": [ { "time": 0.25, "value": [1, 1, 1] }, { "time": 0.75, "value": [3, 3, 3] } ] } ] })");
    // At 0.25 s the position is half way between its keys at 0 and 0.5, so z is 1.
    Frames(1, 0.25);
    EXPECT_EQ(pickaxe().localPosition(), Vector3(0, 1, 1));
    // Angles interpolate as written: half of -120 is -60, not the short way round.
    EXPECT_EQ(pickaxe().localRotation(), Quaternion::Euler(-60, 0, 0));
    EXPECT_EQ(pickaxe().localScale(), Vector3(1, 1, 1));  // before the first key: held
    // At 0.5 s the scale is half way between its keys at 0.25 and 0.75, hence 2, while position
    // has reached its last key.
    Frames(1, 0.25);
    EXPECT_EQ(pickaxe().localPosition(), Vector3(0, 1, 2));
    EXPECT_EQ(pickaxe().localScale(), Vector3(2, 2, 2));
    Frames(1, 0.25);
    EXPECT_EQ(pickaxe().localPosition(), Vector3(0, 1, 2));  // after the last key: held
    Frames(2, 0.25);                                         // 1.25 s: the loop wrapped
    EXPECT_EQ(pickaxe().localPosition(), Vector3(0, 1, 1));
}

TEST_F(ClipPoseTest, ConstantCurvesStepAndActiveCurvesShowAndHide) {
    Play(R"({ "length": 1, "curves": [
      { "path": "Arm/Pickaxe", "property": "localPosition", "interpolation": "constant",
        "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [5, 0, 0] } ] },
      { "path": "Arm", "property": "active", "keys": [ { "time": 0, "value": true }, { "time": 0.5, "value": false } ] } ] })");
    // At 0.4 s a blended position would already be x = 4; a constant curve stays at 0 until the
    // key at 0.5 s, which the fifth frame reaches.
    Frames(4, 0.1);
    EXPECT_EQ(pickaxe().localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(pickaxe().parent()->sceneObject().activeSelf());
    Frames(1, 0.1);
    EXPECT_EQ(pickaxe().localPosition(), Vector3(5, 0, 0));
    // The pickaxe's parent is Arm, the object the second curve hides. The player sits on Miner
    // above it, so its own object stays active.
    EXPECT_FALSE(pickaxe().parent()->sceneObject().activeSelf());
}

TEST_F(ClipPoseTest, MissingPathIsSkippedAndOtherCurvesStillPlay) {
    Play(R"({ "length": 1, "curves": [
      { "path": "Arm/Shovel", "property": "localPosition", "keys": [ { "time": 0, "value": [9, 9, 9] } ] },
      { "path": "", "property": "localPosition", "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 0, 1] } ] } ] })");
    // No child is called Shovel, so that curve has nothing to move. The other one drives Miner and
    // is half way after 0.5 s.
    Frames(5, 0.1);
    EXPECT_EQ(miner_->transform().localPosition(), Vector3(0, 0, 0.5f));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(ClipPoseTest, AnimatorLayersPlayTheirStatesClips) {
    auto& animator = miner_->AddComponent<platform::Animator>();
    animator.runtimeAnimatorController(Controller(
        R"({ "layers": [ { "name": "Body", "states": [ { "name": "Lean", "clip": "Lean" } ] },
                         { "name": "Arms", "states": [ { "name": "Swing", "clip": "Swing" } ] } ] })",
        {{"Lean", R"({ "length": 1, "curves": [ { "path": "", "property": "localPosition",
                      "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [1, 0, 0] } ] } ] })"},
         {"Swing", R"({ "length": 1, "curves": [ { "path": "Arm/Pickaxe", "property": "localRotation",
                      "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [-90, 0, 0] } ] } ] })"}}));
    // Both layers advance together to 0.5 s and write to different objects, so both poses must
    // show: half of 1 in x from Body, half of -90 degrees from Arms.
    Frames(5, 0.1);
    EXPECT_EQ(miner_->transform().localPosition(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(pickaxe().localRotation(), Quaternion::Euler(-45, 0, 0));
    // Layers are counted from 0 in the order of the list, so Arms is layer 1.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("Arms.Swing"));
}

}  // namespace
}  // namespace velm::test
