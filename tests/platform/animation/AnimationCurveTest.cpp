/*
 * Checks curve evaluation and key storage straight on AnimationCurve, with no world or frames.
 * Evaluation is compared with values worked out by hand, inside the keys and beyond them; the last
 * test changes the key list and reads it back.
 */
#include "platform/animation/AnimationCurve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using platform::AnimationCurve;
using platform::Keyframe;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // Linear 0..2 -> 10..30: slope 10, so Hermite with matching tangents is the straight line.
    const AnimationCurve line = AnimationCurve::Linear(0, 10, 2, 30);
    // Flat tangents 0..1 -> 0..1: the smooth step 3s² - 2s³ (0.5 -> 0.5, 0.25 -> 0.15625).
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    // Times -1 and 5 lie outside the line's keys and return the nearest end value, 10 or 30, not
    // an extrapolation.
    const Case cases[] = {
        {&line, -1, 10},          {&line, 0, 10},      {&line, 0.5f, 15},
        {&line, 1, 20},           {&line, 2, 30},      {&line, 5, 30},
        {&ease, 0.25f, 0.15625f}, {&ease, 0.5f, 0.5f}, {&ease, 0.75f, 0.84375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, EmptySingleStepAndNanCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve({Keyframe(1, 7)}).Evaluate(-3), 7);
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite tangent turns the segment into a step: 0.99 still gives 1, and time 1 gives 5.
    const AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5)});
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 5);
    EXPECT_EQ(step.Evaluate(std::nanf("")), 1);
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndAreCopied) {
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0)});
    // AddKey returns the sorted index, here 1 between times 0 and 2; a taken time gives -1.
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    std::vector<Keyframe> keys = curve.keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].time, 0);
    EXPECT_EQ(keys[2].time, 2);
    keys[0].value = 100;  // a copy: the curve keeps its own
    EXPECT_EQ(curve.Evaluate(0), 0);
    AnimationCurve copy;
    copy.keys(curve.keys());
    EXPECT_EQ(copy, curve);
}

}  // namespace
