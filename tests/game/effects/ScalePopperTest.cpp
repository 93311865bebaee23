/*
 * Checks a scale effect that grows an object to a factor of its base scale, shrinks it back and
 * then calls end actions. Most tests build the component through `Popper` and step it by hand with
 * `UpdatePop`, which gives exact control over the clock. The last test uses the static `Pop` and
 * lets world frames drive the component, up to the point where it removes itself.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Effects.h"
#include "tests/game/effects/EffectsFixture.h"

namespace velm::test {
namespace {

using Ease = Easing::EaseType;
using platform::SceneObject;
using platform::Vector3;

class ScalePopperTest : public EffectsFixture {
  protected:
    // Linear easing by default, a base scale of 2 and a peak factor of 3 keep the expected values
    // easy to work out by hand.
    ScalePopper& Popper(float popTime, float unpopTime, Ease unpopEasing = Ease::Linear) {
        return Make<ScalePopper>("Coin", [&](ScalePopper& p) {
            p.transform().localScale({2, 2, 2});
            p._popScale = 3;
            p._popTime = popTime;
            p._unpopTime = unpopTime;
            p._popEasing = Ease::Linear;
            p._unpopEasing = unpopEasing;
        });
    }
};

TEST_F(ScalePopperTest, GrowsThenShrinksBackAndCallsTheEndActionOnce) {
    ScalePopper& popper = Popper(0.2f, 0.4f);
    // The base scale is the one set in the callback above, so it is read after that callback has
    // run.
    EXPECT_EQ(popper._baseScale, Vector3(2, 2, 2));
    int ended = 0;
    popper.TriggerPop([&] { ++ended; });
    // Growing takes 0.2 s from 1 to 3, so 0.1 s gives 2. Shrinking takes 0.4 s, so each step loses
    // 0.5. The seventh step goes past the end and would reveal a second call of the end action.
    const float expected[] = {2, 3, 2.5f, 2, 1.5f, 1, 1};  // factors at 0.1 s steps
    for (float factor : expected) {
        popper.UpdatePop(0.1f);
        EXPECT_NEAR(popper._currentScale, factor, 1e-5f);
        EXPECT_NEAR(popper.transform().localScale().x, 2 * factor, 1e-5f);
    }
    EXPECT_FALSE(popper._isPopping);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScalePopperTest, WithNoPopTimeItStartsOnTheShrinkingCurve) {
    // With a pop time of 0 there is no growing phase to divide by. At 0.05 of 0.2 s a quarter of
    // the way from 3 to 1 is done: 2.5. At 0.15 s it is 1.5.
    ScalePopper& popper = Popper(0, 0.2f);
    popper.TriggerPop(nullptr);
    popper.UpdatePop(0.05f);
    EXPECT_FLOAT_EQ(popper._currentScale, 2.5f);
    popper.UpdatePop(0.1f);
    EXPECT_FLOAT_EQ(popper._currentScale, 1.5f);
    popper.UpdatePop(0.1f);
    EXPECT_FALSE(popper._isPopping);
    EXPECT_EQ(popper.transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(ScalePopperTest, CurvesThatNeverComeBackToOneStillEndWhenTheShrinkTimeIsOver) {
    // Past their duration these curves stay short of 1 (the expo) or read NaN (the circle).
    for (Ease easing : {Ease::EaseOutExpo, Ease::EaseOutCircle, Ease::EaseInCircle}) {
        SCOPED_TRACE(static_cast<int>(easing));
        ScalePopper& popper = Popper(0.1f, 0.2f, easing);
        int ended = 0;
        popper.TriggerPop([&] { ++ended; });
        // Seven steps make 0.315 s, just past the 0.3 s of both phases; six would make only 0.27
        // s. The pop therefore ends between steps and not on an exact boundary.
        for (int i = 0; i < 7; ++i)
            popper.UpdatePop(0.045f);
        EXPECT_FALSE(popper._isPopping);
        EXPECT_EQ(ended, 1);
        // Compared exactly: the end puts the base scale back instead of keeping the curve's last
        // value.
        EXPECT_EQ(popper.transform().localScale(), Vector3(2, 2, 2));
        platform::DestroyImmediate(popper.sceneObject());
    }
}

TEST_F(ScalePopperTest, PopsWhileNotPoppingKeepTheBaseScaleAndEveryEndActionRunsInOrder) {
    ScalePopper& popper = Popper(0.1f, 0.1f);
    // An update before any trigger must leave the scale alone.
    popper.UpdatePop(0.1f);
    EXPECT_EQ(popper.transform().localScale(), Vector3(2, 2, 2));
    std::vector<int> order;
    popper.TriggerPop([&] { order.push_back(1); });
    popper.UpdatePop(0.05f);
    // The restart sets the clock back to 0 but keeps the first end action, so both wait for the
    // one end. Triggering mid-pop must not take the enlarged scale as the new base.
    popper.TriggerPop([&] { order.push_back(2); });  // restarts the running pop
    EXPECT_FLOAT_EQ(popper._popClock, 0);
    for (int i = 0; i < 5; ++i)
        popper.UpdatePop(0.05f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ScalePopperTest, PopAddsAPopperThatRemovesItselfAndThenCallsTheEndAction) {
    SceneObject& coin = SceneObject::Create("Coin");
    coin.transform().localScale({1, 2, 1});
    int ended = 0;
    ScalePopper::Pop(coin, 2, 0.05f, 0.1f, Ease::Linear, Ease::Linear, [&] { ++ended; });
    ScalePopper* popper = coin.GetComponent<ScalePopper>();
    ASSERT_NE(popper, nullptr);
    EXPECT_EQ(popper->_baseScale, Vector3(1, 2, 1));
    EXPECT_TRUE(popper->_isPopping);
    Frames(1, 0.05);
    // One frame of 0.05 s is the whole growing time, so the base (1, 2, 1) stands at its full
    // factor of 2.
    EXPECT_EQ(coin.transform().localScale(), Vector3(2, 4, 2));
    Frames(3, 0.05);
    EXPECT_EQ(ended, 1);
    // The component is looked up again because `popper` no longer points to a live object here.
    EXPECT_EQ(coin.GetComponent<ScalePopper>(), nullptr);
    EXPECT_EQ(coin.transform().localScale(), Vector3(1, 2, 1));
    Frames(2, 0.05);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace velm::test
