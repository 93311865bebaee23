/*
 * Checks when animation events fire and whom they call. SwingingMiner puts an EventProbe and an
 * Animator on one object and gives it a clip written in the test; Frames then advances the world
 * by fixed steps, and the probe records the frame number of each attack. Expected frames therefore
 * follow from event time divided by step. Other tests cover arguments, receivers, failing
 * handlers, destruction during an event, and the Animation component.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Transform.h"
#include "tests/platform/animation/AnimationFixture.h"

namespace velm::test {
namespace {

using platform::Animator;
using platform::SceneObject;
using Frames64 = std::vector<std::int64_t>;

const char* kSwingController = R"({
  "layers": [ { "states": [ { "name": "Swing", "clip": "Swing" } ] } ] })";
const char* kSwingClip = R"({ "length": 1, "loop": true,
  "events": [ { "time": 0.4, "function": "attack" } ] })";

class AnimationEventTest : public AnimationFixture {
  protected:
    // The clip is registered as "Swing", the name kSwingController asks for. The probe sits beside
    // the animator, where events without a path look for their method.
    Animator& SwingingMiner(const char* clip = kSwingClip) {
        auto& miner = SceneObject::Create("Miner");
        probe_ = &miner.AddComponent<EventProbe>();
        auto& animator = miner.AddComponent<Animator>();
        animator.runtimeAnimatorController(Controller(kSwingController, {{"Swing", clip}}));
        return animator;
    }
    // Set by SwingingMiner and owned by the miner, so it must not be used once the miner is
    // destroyed.
    EventProbe* probe_ = nullptr;
};

struct LoopCase {
    double deltaTime;
    int frames;
    Frames64 expected;
};

class EventLoopTest : public AnimationEventTest, public ::testing::WithParamInterface<LoopCase> {};

// 0.4 s into a 1 s looping clip: once per loop, in the frame whose stretch of play crosses it.
TEST_P(EventLoopTest, FiresOncePerLoopAtTheCrossingFrame) {
    SwingingMiner();
    Frames(GetParam().frames, GetParam().deltaTime);
    EXPECT_EQ(probe_->attackFrames, GetParam().expected);
}

// Frames count from 1, and the expected ones are where the time reaches 0.4, 1.4 and 2.4. With
// steps of 0.3 these are frame 2 (0.6), frame 5 (1.5) and frame 8 (2.4); at 60 frames a second, 24
// / 60 = 0.4 and 84 / 60 = 1.4.
INSTANTIATE_TEST_SUITE_P(Steps, EventLoopTest,
                         ::testing::Values(LoopCase{0.1, 30, {4, 14, 24}},  // lands exactly on 0.4
                                           LoopCase{0.25, 12, {2, 6, 10}},  // 0.25 → 0.5 crosses it
                                           LoopCase{0.3, 10, {2, 5, 8}},    // 0.3 → 0.6, 1.2 → 1.5, ...
                                           LoopCase{1.0 / 60.0, 125, {24, 84}}));  // 60 frames a second

TEST_F(AnimationEventTest, EventAtTimeZeroFiresWhenTheStateStartsAndEachLoop) {
    SwingingMiner(R"({ "length": 1, "loop": true, "events": [ { "time": 0, "function": "attack" } ] })");
    Frames(25, 0.1);
    EXPECT_EQ(probe_->attackFrames,
              (Frames64{1, 10, 20}));  // 1.0 is both the end of a loop and the next time 0
}

TEST_F(AnimationEventTest, ClipThatDoesNotLoopFiresOnce) {
    SwingingMiner(R"({ "length": 1, "events": [ { "time": 0.4, "function": "attack" } ] })");
    // Three seconds pass, three times the clip's length, so a wrap by mistake would show up as
    // extra calls.
    Frames(30, 0.1);
    EXPECT_EQ(probe_->attackFrames, (Frames64{4}));
}

TEST_F(AnimationEventTest, ArgumentsReachTheMethodAndEveryComponentThatHasIt) {
    auto& animator = SwingingMiner(R"({ "length": 1, "loop": true, "events": [
        { "time": 0.1, "function": "hit", "argument": 7 },
        { "time": 0.2, "function": "say", "argument": "clang" } ] })");
    // Added after the controller was assigned, yet it must be called as well.
    auto& second = animator.sceneObject().AddComponent<EventProbe>();
    Frames(3, 0.1);
    EXPECT_EQ(probe_->hits, (std::vector<int>{7}));
    EXPECT_EQ(second.hits, (std::vector<int>{7}));
    EXPECT_EQ(probe_->words, (std::vector<std::string>{"clang"}));
}

TEST_F(AnimationEventTest, EventNamingADescendantCallsItsComponents) {
    auto& miner = SceneObject::Create("Miner");
    auto& model = SceneObject::Create("Model");
    // The event's path "Model" is resolved from the animator's object, so the probe on the child
    // gets the call although the miner has none.
    model.transform().SetParent(&miner.transform());
    auto& relay = model.AddComponent<EventProbe>();
    auto& animator = miner.AddComponent<Animator>();
    animator.runtimeAnimatorController(Controller(
        kSwingController,
        {{"Swing",
          R"({ "length": 1, "events": [ { "time": 0.5, "function": "attack", "path": "Model" } ] })"}}));
    Frames(6, 0.1);
    EXPECT_EQ(relay.attackFrames, (Frames64{5}));
}

TEST_F(AnimationEventTest, MissingReceiverWarnsOnceAndThrowingHandlerIsLogged) {
    SwingingMiner(R"({ "length": 1, "loop": true, "events": [
        { "time": 0.1, "function": "nobodyHasThis" }, { "time": 0.2, "function": "boom" },
        { "time": 0.25, "function": "attack" } ] })");
    // In 2.5 s the loop passes 0.1 and 0.2 three times each: the missing receiver is warned about
    // once, while the throwing handler is logged on all three passes.
    Frames(25, 0.1);
    EXPECT_EQ(log_.Warnings(),
              (std::vector<std::string>{
                  "[Animator] AnimationEvent 'nobodyHasThis' of clip 'Swing' has no receiver on 'Miner'"}));
    ASSERT_EQ(log_.Errors().size(), 3u);
    EXPECT_EQ(log_.Errors()[0], "Exception in animation event boom of Miner (Velm.Tests.EventProbe): kaboom");
    EXPECT_EQ(probe_->attackFrames, (Frames64{3, 13, 23}));  // the frame went on
}

TEST_F(AnimationEventTest, HandlerThatDestroysTheAnimatedObjectStopsTheRest) {
    // Both events share one time, so the second is still due in the same frame when the first
    // handler destroys the miner.
    auto& animator = SwingingMiner(R"({ "length": 1, "loop": true, "events": [
        { "time": 0.4, "function": "attack" }, { "time": 0.4, "function": "hit", "argument": 1 } ] })");
    // A Ref can be tested after its object is gone; the plain animator reference and probe_ would
    // dangle by then.
    platform::Ref<SceneObject> miner(animator.sceneObject());
    probe_->onAttack = [&] { platform::DestroyImmediate(*miner); };
    Frames(6, 0.1);
    EXPECT_FALSE(miner);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(AnimationEventTest, DisabledAnimatorSendsNothing) {
    auto& animator = SwingingMiner();
    animator.enabled(false);
    Frames(10, 0.1);
    EXPECT_TRUE(probe_->attackFrames.empty());
}

TEST_F(AnimationEventTest, LegacyPlayerSendsItsClipsEventsToo) {
    auto& panel = SceneObject::Create("Panel");
    auto& probe = panel.AddComponent<EventProbe>();
    auto& animation = panel.AddComponent<platform::Animation>();
    animation.animationClip(
        Clip(R"({ "length": 0.5, "events": [ { "time": 0.5, "function": "attack" } ] })"));
    animation.Play();
    Frames(8, 0.1);
    EXPECT_EQ(probe.attackFrames, (Frames64{5}));
}

}  // namespace
}  // namespace velm::test
