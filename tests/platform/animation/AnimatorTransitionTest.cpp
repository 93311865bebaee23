/*
 * Checks how an Animator moves between states. Controllers are written as JSON in the test and
 * parsed by the fixture, parameters are set by name or by hash, and Frames advances the world,
 * after which the current state is read back. A parameterised test covers the condition modes
 * against their parameter types; the others cover triggers, exit times, Any State, state info, bad
 * use, re-enabling and Play. Most steps are 0.1 s, so clip times can be counted in frames.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "tests/platform/animation/AnimationFixture.h"

namespace velm::test {
namespace {

using platform::Animator;
using platform::SceneObject;

// Idle → Go when the condition under test holds; Go has no way back.
std::string OneCondition(const std::string& type, const std::string& mode, float threshold) {
    // Type and mode are pasted in unescaped, so they must be plain words. std::to_string writes
    // 0.5 as 0.500000, which JSON reads as a number.
    return R"({ "parameters": [ { "name": "P", "type": ")" + type + R"(" } ],
      "layers": [ { "name": "Base Layer", "defaultState": "Idle",
        "states": [ { "name": "Idle" }, { "name": "Go" } ],
        "transitions": [ { "from": "Idle", "to": "Go", "conditions": [
          { "parameter": "P", "mode": ")" +
           mode + R"(", "threshold": )" + std::to_string(threshold) + " } ] } ] } ] }";
}

struct ConditionCase {
    const char* name;
    std::string type;
    std::string mode;
    float threshold;
    // Not always a smaller value: for IfNot it sets the bool to true, and for Less it sets the
    // threshold itself.
    std::function<void(Animator&)> setBelow;  // leaves the condition false
    std::function<void(Animator&)> setTrue;
};

class ConditionTest : public AnimationFixture, public ::testing::WithParamInterface<ConditionCase> {};

// Three frames with the condition false rule out a transition that is merely late, then a single
// frame with it true must be enough. The empty warning list shows that the setter suited the
// declared type.
TEST_P(ConditionTest, ParameterDrivesTheTransition) {
    const ConditionCase& c = GetParam();
    auto& animator = SceneObject::Create("A").AddComponent<Animator>();
    animator.runtimeAnimatorController(Controller(OneCondition(c.type, c.mode, c.threshold)));
    c.setBelow(animator);
    Frames(3, 0.1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    c.setTrue(animator);
    Frames(1, 0.1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Go"));
    EXPECT_TRUE(log_.Warnings().empty());
}

// At namespace scope, so the lambdas below can use it without a capture and still convert to
// std::function.
const int P = Animator::StringToHash("P");

// The false value sits on the edge where it can: Greater 0.5 stays false at 0.5 and Less -1 stays
// false at -1, so both comparisons are strict. BoolIfNot sets its parameter by name, the rest by
// hash, so both ways in are covered.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    ::testing::Values(
        ConditionCase{"BoolIf", "Bool", "If", 0, [](Animator& a) { a.SetBool(P, false); },
                      [](Animator& a) { a.SetBool(P, true); }},
        ConditionCase{"BoolIfNot", "Bool", "IfNot", 0, [](Animator& a) { a.SetBool("P", true); },
                      [](Animator& a) { a.SetBool("P", false); }},
        ConditionCase{"FloatGreater", "Float", "Greater", 0.5f, [](Animator& a) { a.SetFloat(P, 0.5f); },
                      [](Animator& a) { a.SetFloat(P, 0.51f); }},
        ConditionCase{"FloatLess", "Float", "Less", -1, [](Animator& a) { a.SetFloat(P, -1); },
                      [](Animator& a) { a.SetFloat(P, -1.5f); }},
        ConditionCase{"IntEquals", "Int", "Equals", 3, [](Animator& a) { a.SetInteger(P, 2); },
                      [](Animator& a) { a.SetInteger(P, 3); }},
        ConditionCase{"IntNotEqual", "Int", "NotEqual", 0, [](Animator& a) { a.SetInteger(P, 0); },
                      [](Animator& a) { a.SetInteger(P, 1); }},
        ConditionCase{"IntGreater", "Int", "Greater", 2, [](Animator& a) { a.SetInteger(P, 2); },
                      [](Animator& a) { a.SetInteger(P, 3); }},
        ConditionCase{"Trigger", "Trigger", "If", 0, [](Animator& a) { a.ResetTrigger(P); },
                      [](Animator& a) { a.SetTrigger(P); }}),
    [](const auto& param) { return std::string(param.param.name); });

class AnimatorTransitionTest : public AnimationFixture {
  protected:
    // The object is called Miner because the expected warnings quote that name. The clips are a
    // list of name and JSON, and their names must match those in the states.
    Animator& Make(const std::string& json, std::vector<std::pair<std::string, std::string>> clips = {}) {
        auto& animator = SceneObject::Create("Miner").AddComponent<Animator>();
        animator.runtimeAnimatorController(Controller(json, std::move(clips)));
        return animator;
    }
    static std::string State(Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(AnimatorTransitionTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    auto& a = Make(R"({ "parameters": [ { "name": "Hit", "type": "Trigger" } ],
      "layers": [ { "states": [ { "name": "Idle" }, { "name": "Hurt" } ], "transitions": [
        { "from": "Idle", "to": "Hurt", "conditions": [ { "parameter": "Hit", "mode": "If" } ] },
        { "from": "Hurt", "to": "Idle", "conditions": [ { "parameter": "Hit", "mode": "IfNot" } ] } ] } ] })");
    a.SetTrigger("Hit");
    // Going to Hurt clears the trigger, which makes the IfNot condition for the way back true at
    // once. The state must still be Hurt after this frame, so a layer does not follow both
    // transitions in one frame.
    Frames(1, 0.1);
    EXPECT_EQ(State(a), "Hurt");
    EXPECT_FALSE(a.GetBool("Hit"));
    Frames(1, 0.1);
    EXPECT_EQ(State(a), "Idle");  // and it stays there: the trigger was used up
    Frames(3, 0.1);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTransitionTest, ExitTimeWaitsForTheClipToPlayThatFar) {
    // Attack is never set and so stays false; IfNot holds from the start, and the exit time alone
    // delays the move. Exit time 1 of a 0.5 s clip is reached in frame 5.
    auto& a = Make(R"({ "parameters": [ { "name": "Attack", "type": "Bool" } ],
      "layers": [ { "defaultState": "Swing", "states": [ { "name": "Idle" }, { "name": "Swing", "clip": "Swing" } ],
        "transitions": [ { "from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1,
                           "conditions": [ { "parameter": "Attack", "mode": "IfNot" } ] } ] } ] })",
                   {{"Swing", R"({ "length": 0.5, "loop": true })"}});
    Frames(4, 0.1);
    EXPECT_EQ(State(a), "Swing");
    Frames(1, 0.1);  // 0.5 s: one whole play
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTransitionTest, ExitTimeBelowOneOnALoopIsReachedOncePerLoop) {
    auto& a = Make(R"({ "parameters": [ { "name": "Stop", "type": "Bool" } ],
      "layers": [ { "defaultState": "Run", "states": [ { "name": "Idle" }, { "name": "Run", "clip": "Run" } ],
        "transitions": [ { "from": "Run", "to": "Idle", "hasExitTime": true, "exitTime": 0.5,
                           "conditions": [ { "parameter": "Stop", "mode": "If" } ] } ] } ] })",
                   {{"Run", R"({ "length": 1, "loop": true })"}});
    Frames(7, 0.1);  // 0.7 s: the half-way point of this loop has passed
    a.SetBool("Stop", true);
    // Now at 1.4 s. The 0.5 s mark had gone by before Stop was set, so the transition has to wait
    // for the next one at 1.5 s, even though its condition holds.
    Frames(7, 0.1);
    EXPECT_EQ(State(a), "Run");
    Frames(1, 0.1);  // 1.5 s
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTransitionTest, AnyStateTransitionDoesNotRestartItsOwnDestination) {
    auto& a = Make(R"({ "parameters": [ { "name": "Super", "type": "Bool" } ],
      "layers": [ { "states": [ { "name": "Idle" }, { "name": "BigHit", "clip": "Hit" } ], "transitions": [
        { "from": "Any State", "to": "BigHit", "conditions": [ { "parameter": "Super", "mode": "If" } ] } ] } ] })",
                   {{"Hit", R"({ "length": 1, "loop": true })"}});
    // Super stays true, so the Any State transition could be taken again in each frame. A restart
    // would put the time back to 0 and it would never reach 0.4.
    a.SetBool("Super", true);
    Frames(5, 0.1);
    auto info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("BigHit"));
    EXPECT_NEAR(info.normalizedTime, 0.4f, 1e-5f);  // entered in frame 1, played since
}

TEST_F(AnimatorTransitionTest, StateInfoReportsNameTimeAndLength) {
    auto& a = Make(R"({ "layers": [ { "name": "Base Layer", "states": [
        { "name": "BigHit", "clip": "Hit", "speed": 2 } ] } ] })",
                   {{"Hit", R"({ "length": 0.8, "loop": true })"}});
    a.speed(0.5f);
    // The two speeds multiply to 1, so 0.4 s of the 0.8 s clip are played, a normalised time of
    // 0.5.
    Frames(4, 0.1);  // 0.4 s × 2 × 0.5
    auto info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("BigHit"));
    EXPECT_TRUE(info.IsName("Base Layer.BigHit"));
    // IsName accepts the state's name, alone or with its layer in front, but not the name of the
    // clip it plays.
    EXPECT_FALSE(info.IsName("Hit"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("BigHit"));
    EXPECT_FLOAT_EQ(info.length, 0.8f);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5f);
    EXPECT_TRUE(info.loop);
}

TEST_F(AnimatorTransitionTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    auto& a = Make(OneCondition("Bool", "If", 0));
    a.SetFloat("Missing", 1);
    // The same unknown parameter again, and GetFloat below asks for it a third time: one warning
    // has to cover all three.
    a.SetFloat("Missing", 2);
    a.SetFloat("P", 1);
    EXPECT_EQ(a.GetFloat("Missing"), 0);
    // An undeclared parameter is reported by its hash even though it was set by name; a declared
    // one of the wrong type is reported by name.
    EXPECT_EQ(log_.Warnings(),
              (std::vector<std::string>{"[Animator] Parameter hash " +
                                            std::to_string(Animator::StringToHash("Missing")) +
                                            " does not exist on 'Miner'",
                                        "[Animator] Parameter 'P' of 'Miner' is a Bool, not a Float"}));
    // The controller has a single layer, so index 3 gives an info without a state and adds a
    // warning after the two above.
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(3).name, "");
    EXPECT_EQ(log_.Warnings().back(), "[Animator] Invalid layer index 3 on 'Miner'");
}

TEST_F(AnimatorTransitionTest, WithoutAControllerEverythingIsHarmless) {
    auto& a = SceneObject::Create("Bare").AddComponent<Animator>();
    EXPECT_TRUE(log_.Warnings().empty());  // not reported until used
    // Setting, playing, running frames and asking for the state all lack a controller, yet the
    // list below holds one warning for the lot.
    a.SetBool("Attack", true);
    a.Play("Idle");
    Frames(2, 0.1);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "");
    EXPECT_EQ(log_.Warnings(), (std::vector<std::string>{"[Animator] 'Bare' has no controller to play"}));
}

TEST_F(AnimatorTransitionTest, ReEnablingRestartsStatesAndParametersUnlessKept) {
    // Both rounds run in the same world, each with an animator of its own, so the second does not
    // inherit state from the first.
    for (bool keep : {false, true}) {
        auto& a = Make(OneCondition("Bool", "If", 0));
        a.keepAnimatorStateOnDisable = keep;
        a.SetBool("P", true);
        Frames(1, 0.1);
        a.sceneObject().SetActive(false);
        a.sceneObject().SetActive(true);
        // Read with no frame in between, so the restart, or the keeping, must be done by the time
        // SetActive returns. When not kept, P falls back to false along with the state.
        EXPECT_EQ(State(a), keep ? "Go" : "Idle") << keep;
        EXPECT_EQ(a.GetBool("P"), keep) << keep;
    }
}

TEST_F(AnimatorTransitionTest, PlayJumpsToAStateAtANormalisedTime) {
    auto& a =
        Make(R"({ "layers": [ { "states": [ { "name": "Idle" }, { "name": "Swing", "clip": "S" } ] } ] })",
             {{"S", R"({ "length": 2, "loop": true })"}});
    // Takes effect at once, as no frame is run before the check. The arguments are state, layer
    // and normalised time: 0.25 of a 2 s clip is 0.5 s in.
    a.Play("Swing", 0, 0.25f);
    auto info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Swing"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
}

}  // namespace
}  // namespace velm::test
