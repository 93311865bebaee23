/*
 * Compares the easing curves with a second, double precision implementation and with values worked
 * out by hand, then checks what is built on them. Reference gives the expected curve value for a
 * normalised time, and CalculateTime must match it for every curve. Ease uses that value to
 * interpolate numbers, vectors and colours. Wave first folds the time into one rising or falling
 * half cycle and then eases it. Durations that are zero, negative or NaN must still give a defined
 * result.
 */
#include "framework/util/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using EaseType = Easing::EaseType;
using FadeType = Easing::FadeType;

// Pi rounded to float precision. It differs from the double value by about 9e-8, well inside the
// 2e-6 tolerance used with Reference.
constexpr double kPi = 3.14159274;

// The curves written out independently in double precision, t = time / duration, u = 2 t.
double OutBounce(double t) {
    // Four parabolas with the same steepness that meet at height 1. At t = 4/11 the first gives
    // 7.5625 * 16/121 = 1, and the second, centred on 6/11, gives 7.5625 * 4/121 + 0.75 = 1.
    // Changing one constant alone opens a jump at a join.
    if (t < 0.36363637) return 7.5625 * t * t;
    if (t < 0.72727275) return 7.5625 * (t - 0.54545456) * (t - 0.54545456) + 0.75;
    if (t < 0.90909094) return 7.5625 * (t - 0.8181818) * (t - 0.8181818) + 0.9375;
    return 7.5625 * (t - 0.95454544) * (t - 0.95454544) + 0.984375;
}

// Takes t already divided by the duration. d is needed only by the elastic curves, and even there
// it cancels out, since both the period and the phase shift are multiples of it.
double Reference(EaseType type, double t, double d) {
    const double u = 2.0 * t;
    const double twoPi = 2.0 * kPi;
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::EaseIn:
            return t * t;
        case EaseType::EaseOut:
            return -t * (t - 2.0);
        case EaseType::EaseInOut:
            return u < 1.0 ? 0.5 * u * u : -0.5 * ((u - 1.0) * (u - 3.0) - 1.0);
        case EaseType::EaseInSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case EaseType::EaseOutSine:
            return std::sin(t * kPi / 2.0);
        case EaseType::EaseInOutSine:
            return -0.5 * (std::cos(kPi * t) - 1.0);
        case EaseType::EaseInExpo:
            // The exponential never reaches 0 by itself: at t = 0 it would give 2^-10, about
            // 0.001, so the end point is set by hand. EaseOutExpo needs the same at t = 1.
            return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
        case EaseType::EaseOutExpo:
            return t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
        case EaseType::EaseInOutExpo:
            if (t == 0.0) return 0.0;
            if (t == 1.0) return 1.0;
            return u < 1.0 ? 0.5 * std::pow(2.0, 10.0 * (u - 1.0))
                           : 0.5 * (2.0 - std::pow(2.0, -10.0 * (u - 1.0)));
        case EaseType::EaseInCircle:
            return -(std::sqrt(1.0 - t * t) - 1.0);
        case EaseType::EaseOutCircle:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case EaseType::EaseInOutCircle:
            return u < 1.0 ? -0.5 * (std::sqrt(1.0 - u * u) - 1.0)
                           : 0.5 * (std::sqrt(1.0 - (u - 2.0) * (u - 2.0)) + 1.0);
        case EaseType::EaseInElastic: {
            if (t == 0.0) return 0.0;
            if (t == 1.0) return 1.0;
            // s is a quarter period, which puts the sine at -1 when t = 1. The negated product is
            // then exactly 1 there, so the curve arrives without a jump.
            const double p = 0.3 * d, s = p / 4.0;
            return -(std::pow(2.0, 10.0 * (t - 1.0)) * std::sin(((t - 1.0) * d - s) * twoPi / p));
        }
        case EaseType::EaseOutElastic: {
            if (t == 0.0) return 0.0;
            if (t == 1.0) return 1.0;
            const double p = 0.3 * d, s = p / 4.0;
            return std::pow(2.0, -10.0 * t) * std::sin((t * d - s) * twoPi / p) + 1.0;
        }
        case EaseType::EaseInOutElastic: {
            if (t == 0.0) return 0.0;
            if (t == 1.0) return 1.0;
            // v runs from -1 to 1 across the two halves. At v = 0 the wave is sin(-pi/2) = -1, so
            // the first form gives 0.5 and the second -0.5 + 1 = 0.5, and the halves join.
            const double p = 0.45 * d, s = p / 4.0, v = u - 1.0;
            const double wave = std::sin((v * d - s) * twoPi / p);
            return v < 0.0 ? -0.5 * std::pow(2.0, 10.0 * v) * wave
                           : 0.5 * std::pow(2.0, -10.0 * v) * wave + 1.0;
        }
        case EaseType::EaseInBack:
            // The bracket is negative until t is about 0.63, so the curve dips below 0 first. The
            // coefficients differ by exactly 1, which makes the value 1 at t = 1.
            return t * t * (2.70158 * t - 1.70158);
        case EaseType::EaseOutBack:
            return (t - 1.0) * (t - 1.0) * (2.70158 * (t - 1.0) + 1.70158) + 1.0;
        case EaseType::EaseInOutBack:
            return u < 1.0 ? 0.5 * u * u * (3.5949094 * u - 2.5949094)
                           : 0.5 * ((u - 2.0) * (u - 2.0) * (3.5949094 * (u - 2.0) + 2.5949094) + 2.0);
        case EaseType::EaseInBounce:
            // The in form is the out form turned around in both time and value, so the bounces
            // come at the start.
            return 1.0 - OutBounce(1.0 - t);
        case EaseType::EaseOutBounce:
            return OutBounce(t);
        case EaseType::EaseInOutBounce:
            return u < 1.0 ? 0.5 * (1.0 - OutBounce(1.0 - u)) : 0.5 * OutBounce(u - 1.0) + 0.5;
    }
    // Reached only for values that match no case, which are read as linear.
    return t;
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndFollowsItsFormula) {
    const float duration = 2.0f;
    const float times[] = {0.0f, 0.1f, 0.3f, 0.5f, 0.77f, 1.0f, 1.2f, 1.5f, 1.9f, 2.0f};
    // Relies on the 22 curves of Reference being numbered 0 to 21. A curve added beyond that is
    // not tested until this bound and the one in the duration test are raised.
    for (int i = 0; i <= 21; ++i) {
        const auto type = static_cast<EaseType>(i);
        SCOPED_TRACE("curve " + std::to_string(i));
        EXPECT_NEAR(0.0f, Easing::CalculateTime(type, 0.0f, duration), 1e-6f);
        EXPECT_NEAR(1.0f, Easing::CalculateTime(type, duration, duration), 1e-6f);
        for (float time : times) {
            SCOPED_TRACE("time " + std::to_string(time));
            const double expected = Reference(type, static_cast<double>(time) / duration, duration);
            EXPECT_NEAR(expected, Easing::CalculateTime(type, time, duration), 2e-6);
        }
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        EaseType type;
        float time;
        float duration;
        float expected;
    };
    // Expected values follow from time / duration. EaseInOut at 0.5 of 2 has t = 0.25 and u = 0.5,
    // giving 0.5 * 0.25 = 0.125. EaseOutExpo at 0.1 gives 1 - 2^-1 = 0.5.
    const Case cases[] = {
        {EaseType::EaseIn, 1.0f, 2.0f, 0.25f},
        {EaseType::EaseOut, 1.0f, 2.0f, 0.75f},
        {EaseType::EaseInOut, 0.5f, 2.0f, 0.125f},
        {EaseType::EaseInOut, 1.5f, 2.0f, 0.875f},
        {EaseType::EaseInSine, 2.0f, 4.0f, 1.0f - std::cos(0.7853982f)},
        {EaseType::EaseOutExpo, 0.1f, 1.0f, 0.5f},
        {EaseType::EaseInExpo, 0.9f, 1.0f, 0.5f},
        {EaseType::EaseOutBounce, 0.5f, 1.0f, 7.5625f * 0.04545456f * 0.04545456f + 0.75f},
        {EaseType::EaseInBounce, 1.0f, 2.0f, 1.0f - (7.5625f * 0.04545456f * 0.04545456f + 0.75f)},
        // Overshoot of the back curves.
        {EaseType::EaseOutBack, 0.5f, 1.0f, 0.25f * (-1.35079f + 1.70158f) + 1.0f},
        {EaseType::EaseInBack, 0.5f, 1.0f, 0.25f * (1.35079f - 1.70158f)},
        // Types outside the table read as linear.
        {static_cast<EaseType>(99), 1.0f, 4.0f, 0.25f},
        {static_cast<EaseType>(-1), 3.0f, 4.0f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_NEAR(c.expected, Easing::CalculateTime(c.type, c.time, c.duration), 1e-6f);
    }
}

TEST(Easing, ANonPositiveDurationGivesTheEndValueNeverNaN) {
    for (int i = 0; i <= 21; ++i) {
        const auto type = static_cast<EaseType>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(1.0f, Easing::CalculateTime(type, 0.5f, 0.0f));
        EXPECT_EQ(1.0f, Easing::CalculateTime(type, 0.0f, 0.0f));
        EXPECT_EQ(1.0f, Easing::CalculateTime(type, 1.0f, -2.0f));
        // Comparisons with NaN are false, so a guard written as duration <= 0 would let this one
        // through and the result would become NaN.
        EXPECT_EQ(1.0f, Easing::CalculateTime(type, 1.0f, std::numeric_limits<float>::quiet_NaN()));
        EXPECT_EQ(7.0f, Easing::Ease(type, 0.0f, 0.0f, 3.0f, 7.0f));
    }
    EXPECT_EQ(1.0f, Easing::EaseOutBounce(0.0f, 0.0f));
    // Must be handled on its own: mirroring the guarded EaseOutBounce would give 1 - 1 = 0 here.
    EXPECT_EQ(1.0f, Easing::EaseInBounce(0.0f, 0.0f));
}

TEST(Easing, EaseInterpolatesWithoutLimits) {
    EXPECT_FLOAT_EQ(15.0f, Easing::Ease(EaseType::Linear, 1.0f, 2.0f, 10.0f, 20.0f));
    // The factor is not clamped: 3 / 2 = 1.5 gives 10 + 1.5 * 10 = 25, and a negative time runs
    // below the start in the same way.
    EXPECT_FLOAT_EQ(25.0f, Easing::Ease(EaseType::Linear, 3.0f, 2.0f, 10.0f, 20.0f));
    EXPECT_FLOAT_EQ(5.0f, Easing::Ease(EaseType::Linear, -1.0f, 2.0f, 10.0f, 20.0f));
    EXPECT_FLOAT_EQ(12.5f, Easing::Ease(EaseType::EaseIn, 1.0f, 2.0f, 10.0f, 20.0f));
}

TEST(Easing, VectorsEaseUnlimitedAndColoursLimited) {
    using platform::Color;
    using platform::Vector2;
    using platform::Vector3;
    using platform::Vector4;
    // EaseIn at half time gives the factor 0.25, applied to each component: 10 + 0.25 * 10 = 12.5
    // for y.
    const Vector3 v3 = Easing::Ease(EaseType::EaseIn, 1.0f, 2.0f, Vector3(0, 10, -4), Vector3(4, 20, 4));
    EXPECT_FLOAT_EQ(1.0f, v3.x);
    EXPECT_FLOAT_EQ(12.5f, v3.y);
    EXPECT_FLOAT_EQ(-2.0f, v3.z);
    const Vector2 v2 = Easing::Ease(EaseType::Linear, 3.0f, 2.0f, Vector2(0, 1), Vector2(2, 3));
    EXPECT_FLOAT_EQ(3.0f, v2.x);
    EXPECT_FLOAT_EQ(4.0f, v2.y);
    const Vector4 v4 = Easing::Ease(EaseType::Linear, 1.0f, 4.0f, Vector4(0, 0, 0, 4), Vector4(4, 8, -4, 0));
    EXPECT_FLOAT_EQ(1.0f, v4.x);
    EXPECT_FLOAT_EQ(2.0f, v4.y);
    EXPECT_FLOAT_EQ(-1.0f, v4.z);
    EXPECT_FLOAT_EQ(3.0f, v4.w);
    // The back curve overshoots past 1, but a colour stays between its ends.
    const Color black(0, 0, 0, 1);
    const Color white(1, 1, 1, 1);
    // Unclamped, the curve gives about 1.08 here and about -0.05 in the next check, so both
    // results show the limit at work.
    EXPECT_FLOAT_EQ(1.0f, Easing::Ease(EaseType::EaseOutBack, 0.7f, 1.0f, black, white).r);
    EXPECT_FLOAT_EQ(0.0f, Easing::Ease(EaseType::EaseInBack, 0.2f, 1.0f, black, white).g);
    EXPECT_FLOAT_EQ(0.25f, Easing::Ease(EaseType::EaseIn, 0.5f, 1.0f, black, white).b);
    // Waves of every kind share the time transform.
    EXPECT_FLOAT_EQ(
        5.0f, Easing::Wave(EaseType::Linear, 1.5f, 4.0f, Vector3(), Vector3(10, 0, 0), 2, FadeType::None).x);
    EXPECT_FLOAT_EQ(0.5f, Easing::Wave(EaseType::Linear, 2.5f, 4.0f, black, white, 2, FadeType::None).r);
    EXPECT_FLOAT_EQ(
        5.0f, Easing::Wave(EaseType::Linear, 0.5f, 4.0f, Vector2(), Vector2(0, 10), 2, FadeType::None).y);
    EXPECT_FLOAT_EQ(
        5.0f,
        Easing::Wave(EaseType::Linear, 0.5f, 4.0f, Vector4(), Vector4(0, 0, 0, 10), 2, FadeType::None).w);
}

TEST(Easing, FadeMultiplier) {
    EXPECT_FLOAT_EQ(1.0f, Easing::FadeMultiplier(FadeType::None, 1.0f, 4.0f));
    EXPECT_FLOAT_EQ(0.25f, Easing::FadeMultiplier(FadeType::In, 1.0f, 4.0f));
    EXPECT_FLOAT_EQ(0.75f, Easing::FadeMultiplier(FadeType::Out, 1.0f, 4.0f));
    // InOut climbs to 1 at the middle of the duration and falls again, so a quarter and three
    // quarters of the way both give 0.5.
    EXPECT_FLOAT_EQ(0.5f, Easing::FadeMultiplier(FadeType::InOut, 1.0f, 4.0f));
    EXPECT_FLOAT_EQ(1.0f, Easing::FadeMultiplier(FadeType::InOut, 2.0f, 4.0f));
    EXPECT_FLOAT_EQ(0.5f, Easing::FadeMultiplier(FadeType::InOut, 3.0f, 4.0f));
}

TEST(Easing, WaveRunsEachCycleForwardThenBackward) {
    // Two cycles over 4 seconds from 0 to 10: up over 0..1 s, down over 1..2 s, and again.
    struct Case {
        float time;
        FadeType fade;
        float expected;
    };
    // The period is 4 / 2 = 2 s. At 3.75 the remainder is 1.75, past the 1 s half, so the time
    // folds back to 2 - 1.75 = 0.25 and the value is 2.5. With FadeType::In at 3.0 the peak is
    // scaled by 3 / 4 to 7.5.
    const Case cases[] = {
        {0.0f, FadeType::None, 0.0f},
        {0.5f, FadeType::None, 5.0f},
        {1.0f, FadeType::None, 10.0f},
        {1.5f, FadeType::None, 5.0f},
        {2.0f, FadeType::None, 0.0f},
        {2.5f, FadeType::None, 5.0f},
        {3.0f, FadeType::None, 10.0f},
        {3.75f, FadeType::None, 2.5f},
        // The fade scales the curve's time.
        {3.0f, FadeType::In, 7.5f},
        {1.0f, FadeType::Out, 7.5f},
        {1.0f, FadeType::InOut, 5.0f},
        {3.0f, FadeType::InOut, 5.0f},
        // Far beyond the period the time is reduced by a remainder, as repeated subtraction would.
        {7.25f, FadeType::None, 7.5f},
        {1000001.0f, FadeType::None, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(c.expected, Easing::Wave(EaseType::Linear, c.time, 4.0f, 0.0f, 10.0f, 2, c.fade));
    }
    float time = 3.5f;
    float duration = 4.0f;
    // Both arguments are changed in place: 3.5 leaves the remainder 1.5, folded to 0.5, and the
    // duration becomes the length of a half cycle, 1 s.
    Easing::WaveTransformTime(time, duration, 2, FadeType::None);
    EXPECT_FLOAT_EQ(0.5f, time);
    EXPECT_FLOAT_EQ(1.0f, duration);
}

TEST(Easing, WaveWithoutAPositivePeriodGivesTheStartAndEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float time;
        float duration;
        int cycles;
    };
    const Case cases[] = {
        {1.0f, 4.0f, 0}, {1.0f, 4.0f, -2}, {1.0f, 0.0f, 2}, {1.0f, -4.0f, 2}, {1.0f, nan, 2}};
    // A cycle count of zero or less, or a duration that is not positive, leaves no period to
    // divide by, so the start value comes back whatever the fade.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycles);
        for (FadeType fade : {FadeType::None, FadeType::In, FadeType::InOut}) {
            EXPECT_EQ(3.0f,
                      Easing::Wave(EaseType::EaseInOut, c.time, c.duration, 3.0f, 9.0f, c.cycles, fade));
        }
    }
    // A huge time against a tiny period finishes at once.
    const float value = Easing::Wave(EaseType::Linear, 3.0e38f, 1.0e-30f, 0.0f, 1.0f, 1, FadeType::None);
    // Subtracting the period would never change a float this large, and the quotient overflows to
    // infinity. Only the range is checked, but a NaN would fail both comparisons.
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
}

}  // namespace
