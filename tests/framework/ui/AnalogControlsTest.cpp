/*
 * Checks two opposite conversions: a pad that turns stick axes into press and release edges, and a
 * button that turns held time into a value along curves. The pad is updated by hand after each
 * input snapshot, and its events are written to a journal so that their order can be compared. The
 * button's core is first tested with explicit time steps, then through the component, where world
 * frames supply the time and the parameters must be set before the first frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ui/AnalogButton.h"
#include "framework/ui/AnalogDpad.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::AnimationCurve;

class AnalogDpadTest : public WorldFixture {
  protected:
    void TearDown() override {
        // Input is shared by all tests, so the stick is put back to rest before the world goes
        // down.
        platform::Input::Reset();
        WorldFixture::TearDown();
    }
    // One call stands for one frame. The snapshot must be installed before OnUpdate, or the pad
    // would read the axes of the frame before.
    void Stick(AnalogDpad& dpad, float h, float v) {
        platform::InputSnapshot snapshot;
        snapshot.axes["Horizontal"] = h;
        snapshot.axes["Vertical"] = v;
        platform::Input::Advance(snapshot);
        dpad.OnUpdate();
    }
    void Listen(AnalogDpad& dpad) {
        dpad._pOnJustPressedUp() += [this] { journal_ += "+up;"; };
        dpad._pOnJustReleasedUp() += [this] { journal_ += "-up;"; };
        dpad._pOnJustPressedDown() += [this] { journal_ += "+down;"; };
        dpad._pOnJustReleasedDown() += [this] { journal_ += "-down;"; };
        dpad._pOnJustPressedLeft() += [this] { journal_ += "+left;"; };
        dpad._pOnJustReleasedLeft() += [this] { journal_ += "-left;"; };
        dpad._pOnJustPressedRight() += [this] { journal_ += "+right;"; };
        dpad._pOnJustReleasedRight() += [this] { journal_ += "-right;"; };
    }
    std::string journal_;
};

TEST_F(AnalogDpadTest, ThresholdDecidesPressesAndEdgesComeOnce) {
    AnalogDpad dpad;
    Listen(dpad);
    // The default threshold is 0.9 and counts as pressed itself: 0.89 does nothing, 0.9 presses.
    Stick(dpad, 0, 0.89f);
    EXPECT_FALSE(dpad._pIsPressedUp());
    Stick(dpad, 0, 0.9f);
    EXPECT_TRUE(dpad._pIsJustPressedUp());
    // Still held, so the pressed state stays while the edge flag lasts for one update only.
    Stick(dpad, 0, 0.95f);
    EXPECT_TRUE(dpad._pIsPressedUp());
    EXPECT_FALSE(dpad._pIsJustPressedUp());
    Stick(dpad, 0, 0.5f);
    EXPECT_TRUE(dpad._pIsJustReleasedUp());
    Stick(dpad, 0, 0.5f);
    EXPECT_FALSE(dpad._pIsJustReleasedUp());
    EXPECT_EQ(journal_, "+up;-up;");
}

TEST_F(AnalogDpadTest, EdgesAreRaisedUpDownLeftRight) {
    AnalogDpad zero("Horizontal", "Vertical", 0);  // a resting stick presses all four
    Listen(zero);
    Stick(zero, 0, 0);
    EXPECT_EQ(journal_, "+up;+down;+left;+right;");
    journal_.clear();
    // With threshold 0 a direction is held while its signed axis is at least 0. Here up reads -0.5
    // and left reads -0.5, so both are released; down and right read 0.5, stay held and raise
    // nothing.
    Stick(zero, 0.5f, -0.5f);
    EXPECT_EQ(journal_, "-up;-left;");
    EXPECT_TRUE(zero._pIsPressedDown());
    EXPECT_TRUE(zero._pIsPressedRight());
}

TEST_F(AnalogDpadTest, LateListenersAreNotToldOfAnEarlierPress) {
    AnalogDpad dpad("Horizontal", "Vertical", 0.5f);
    // The press edge is spent on this update, before anyone listens. Holding the stick afterwards
    // makes no new edge, but the release is one and is heard.
    Stick(dpad, -1, 0);
    Listen(dpad);
    Stick(dpad, -1, 0);
    EXPECT_EQ(journal_, "");
    Stick(dpad, 0, 0);
    EXPECT_EQ(journal_, "-left;");
}

// Down curve: value = time (0..1); up curve: value = 2 × time, so the two are told apart.
AnalogButtonParams Params(float downTime, float upTime) {
    AnalogButtonParams params;
    params._pDownTime(downTime);
    params._pUpTime(upTime);
    params._downCurve = AnimationCurve::Linear(0, 0, 1, 1);
    params._upCurve = AnimationCurve::Linear(0, 0, 1, 2);
    return params;
}

TEST(AnalogButtonCoreTest, HoldingAndReleasingMoveAlongTheCurves) {
    AnalogButtonCore core;
    core.SetParams(Params(0.5f, 1.0f));
    // 0.25 s of a 0.5 s down time covers half the range.
    core.Update(true, 0.25f);
    EXPECT_FLOAT_EQ(core._pCurrTime(), 0.5f);
    EXPECT_FLOAT_EQ(core._pValue(), 0.5f);
    core.Update(false, 0.25f);  // up at 1 s for the whole range: 0.25 s takes 0.25
    EXPECT_FLOAT_EQ(core._pCurrTime(), 0.25f);
    EXPECT_FLOAT_EQ(core._pValue(), 0.5f);  // 2 × 0.25 on the up curve
    core.Update(false, 0.25f);
    EXPECT_FLOAT_EQ(core._pCurrTime(), 0.0f);
    core.Update(true, 10);
    EXPECT_FLOAT_EQ(core._pCurrTime(), 1.0f);  // clamped
    core.SetFullyUp();
    EXPECT_FLOAT_EQ(core._pValue(), 0.0f);
}

TEST(AnalogButtonCoreTest, ZeroTimesJump) {
    AnalogButtonCore core;
    core.SetParams(Params(0, 0));
    // A time of 0 means the whole range in one update, however short the step, so it must not end
    // up as a divisor.
    core.Update(true, 0.001f);
    EXPECT_FLOAT_EQ(core._pValue(), 1.0f);
    core.Update(false, 0.001f);
    EXPECT_FLOAT_EQ(core._pCurrTime(), 0.0f);
}

TEST(AnalogButtonParamsTest, CopyKeepsCurvesSeparate) {
    AnalogButtonParams source = Params(0.5f, 1.0f);
    AnalogButtonParams copy;
    copy.CopyFrom(source);
    // Added after the copy was made: the copy must still have its two keys, and its up curve still
    // gives 2 × 0.5 = 1.
    source._downCurve.AddKey(0.5f, 9);
    EXPECT_EQ(copy._pDownTime(), 0.5f);
    EXPECT_EQ(copy._pUpTime(), 1.0f);
    EXPECT_EQ(copy._pDownCurve().length(), 2);
    EXPECT_FLOAT_EQ(copy._pUpCurve().Evaluate(0.5f), 1.0f);
}

class AnalogButtonTest : public WorldFixture {
  protected:
    AnalogButton& MakeButton(const std::string& name, bool toggle = false) {
        auto& object = platform::SceneObject::Create(name);
        // The object is inactive while the button is set up, so the component goes live with these
        // parameters and not with its defaults.
        object.SetActive(false);
        auto& button = object.AddComponent<AnalogButton>();
        button._params = Params(0.5f, 0.5f);
        button._isToggle = toggle;
        object.SetActive(true);
        return button;
    }
};

TEST_F(AnalogButtonTest, OppositeButtonHoldsThisOneFullyUp) {
    AnalogButton& throttle = MakeButton("Throttle");
    AnalogButton& brake = MakeButton("Brake");
    throttle._oppositeButton = platform::Ref<AnalogButton>(brake);
    Frames(1, 0.1);  // parameters copied before the first frame
    throttle.OnPressed();
    // Two frames of 0.125 s make 0.25 s, half of the 0.5 s down time.
    Frames(2, 0.125);
    EXPECT_FLOAT_EQ(throttle._pValue(), 0.5f);
    throttle.OnReleased();
    brake.OnPressed();
    // Without the opposite button, the first 0.05 s would only bring the time from 0.5 to 0.4,
    // worth 0.8 on the up curve. The pressed brake puts the throttle at 0 at once and keeps it
    // there.
    for (int i = 0; i < 3; ++i) {
        Frames(1, 0.05);
        EXPECT_FLOAT_EQ(throttle._pValue(), 0.0f);
    }
    brake.OnReleased();
    throttle.OnPressed();
    // Once the brake is up the throttle starts again from 0, so 0.25 s again gives half.
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(throttle._pValue(), 0.5f);
}

// A toggle changes state on each press; the release in between must leave it down.
TEST_F(AnalogButtonTest, ToggleFlipsOnPressAndIgnoresRelease) {
    AnalogButton& button = MakeButton("Toggle", true);
    Frames(1);
    button.OnPressed();
    button.OnReleased();
    EXPECT_TRUE(button._pIsButtonDown());
    button.OnPressed();
    EXPECT_FALSE(button._pIsButtonDown());
}

TEST_F(AnalogButtonTest, ParamsAreCopiedOnceBeforeTheFirstFrame) {
    AnalogButton& button = MakeButton("Pedal");
    Frames(1);
    button._params._pDownTime(0);  // too late: the core keeps 0.5 s
    button.OnPressed();
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(button._pValue(), 0.5f);
}

}  // namespace
}  // namespace velm::test
