/*
 * Pins down the numeric results of the Mathf scalar helpers, from rounding and int conversion
 * through interpolation, angles and damping to noise and gamma. Each test stands alone, and
 * several run a table of inputs with expected outputs through one loop that prints the failing
 * input. Exact comparison is used where the result is a special value or exactly representable,
 * and a tolerance where rounding enters. SmoothDamp is the one helper here that carries state
 * between calls, through the velocity variable the caller passes in.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mathf, ConstantsAreTheEngineSinglePrecisionValues) {
    EXPECT_EQ(Mathf::PI, 3.14159274f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
    // Epsilon is the smallest subnormal float, about 1.4e-45, and not
    // std::numeric_limits<float>::epsilon(), which is about 1.2e-7.
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
}

TEST(Mathf, SignOfZeroIsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // -0.0f compares equal to 0.0f, so both zeros must land on the positive side. The -1e-30f case
    // below shows that no tolerance around zero is applied.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(2.5f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(Mathf, Approximately) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance grows with the larger magnitude: at 1e6 a gap of 0.5 passes and 2.0 fails.
    // Near zero a floor takes over: 8 * Epsilon is about 1.12e-44, so 1e-44 is inside it and 2e-44
    // is outside.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},     // relative to the magnitude
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false},  //
        {0.0f, 1e-44f, true},       {0.0f, 2e-44f, false},       // floor of 8 * Epsilon near zero
        {-1.0f, 1.0f, false},       {0.0f, -0.0f, true},         //
        {kNaN, kNaN, false},        {Mathf::Infinity, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer, so the tolerance cannot depend on the
        // first one alone.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, RoundTakesHalvesToEven) {
    struct Case {
        float in, out;
    };
    // Adding 0.5 and taking the floor would fail here: 0.49999997f + 0.5f rounds up to 1, and
    // 8388609 lies above 2^23, where floats are 1 apart, so the added half would round to 8388610.
    // Halves go to the even neighbour, so 2.5 gives 2 where std::round gives 3.
    const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},     {3.5f, 4.0f},
                          {-0.5f, -0.0f}, {-1.5f, -2.0f}, {-2.5f, -2.0f},   {2.4f, 2.0f},
                          {2.6f, 3.0f},   {-2.6f, -3.0f}, {0.49999997f, 0}, {8388609.0f, 8388609.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

// Casting an out-of-range float or a NaN to int is undefined behaviour in C++, so the range has to
// be settled before the cast.
TEST(Mathf, IntConversionsClampOutOfRangeAndMapNaNToZero) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        float in;
        int round, floor, ceil;
    };
    // INT_MAX has no exact float: it rounds up to 2147483648.0f, which is already too large and
    // must clamp. Floats just below 2^31 are 128 apart, hence 2147483520 as the last one that
    // converts exactly. INT_MIN is exactly -2^31 and does fit.
    const Case cases[] = {
        {1e10f, kMax, kMax, kMax},
        {-1e10f, kMin, kMin, kMin},
        {Mathf::Infinity, kMax, kMax, kMax},
        {Mathf::NegativeInfinity, kMin, kMin, kMin},
        {kNaN, 0, 0, 0},
        {2147483648.0f, kMax, kMax, kMax},
        {-2147483648.0f, kMin, kMin, kMin},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},  // the largest float below 2^31
        {-1.5f, -2, -2, -1},
        {1.2f, 1, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
}

TEST(Mathf, AbsOfLowestIntSaturates) {
    // Negating INT_MIN overflows int because +2147483648 does not exist, so the result stops at
    // INT_MAX.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
}

TEST(Mathf, MinMaxOfListsAndEmptyList) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, -1, 7}), 7);
    // Empty braces carry no element type, so the list type is spelled out to choose the float or
    // int overload. An empty list yields 0.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
}

TEST(Mathf, LerpClampsAndLerpUnclampedDoesNot) {
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, -1.0f), -10.0f);
}

TEST(Mathf, InverseLerpIsClampedAndZeroForEqualEnds) {
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // The ends may be given in descending order: (12.5 - 20) / (10 - 20) = 0.75. Equal ends, as in
    // the next check, would divide zero by zero without a special case.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(Mathf, AngleHelpersTakeTheShorterArcAcrossZero) {
    struct Case {
        float current, target, delta;
    };
    // Differences are reduced to the range above -180 and up to +180. From 10 to 350 the raw 340
    // becomes -20, while an exact half turn stays +180, also when it arrives as 540.
    const Case deltas[] = {{0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
                           {0, 540, 180}, {720, 0, 0},   {-10, 10, 20}};
    for (const Case& c : deltas)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta);

    // The result is the start plus t times the shortest difference and is not wrapped again: 350 +
    // 0.5 * 20 = 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 270.0f, 0.5f), -45.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 3.0f), 370.0f);  // t clamped to 1
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 0.0f, 10.0f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -1.0f), -1.0f);  // a negative step moves away

    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The remaining arc is 20 degrees, so a step of 30 arrives. The result is the target as the
    // caller wrote it, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // Unlike std::fmod, which gives -1 here, Repeat keeps the result non-negative: -1 + 3 = 2.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // PingPong has a period of twice the length. With length 3, 4 is one past the turn and comes
    // back to 2, and -1 is the same as 5, which gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
}

TEST(Mathf, SmoothStepClampsAndEases) {
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
    // The ease curve 3t^2 - 2t^3 gives 0.028 at t = 0.1, well below the straight line, so a plain
    // Lerp would fail this check.
    EXPECT_LT(Mathf::SmoothStep(0.0f, 1.0f, 0.1f), 0.1f);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershootOrNaN) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        // Velocity is passed by reference and updated by each call, so the same variable has to be
        // handed back every frame. The loop covers 10 seconds of 60 Hz frames.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // Comparisons with NaN are false, so this assertion also stops the loop if the value turns
        // into NaN.
        ASSERT_LE(value, 10.0f) << "frame " << frame;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // A zero step changes nothing and gives no NaN, even when already at the target.
    velocity = 0.0f;
    // A velocity worked out by dividing a distance by the time step would be 0 / 0 here.
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // maxSpeed caps the pull.
    value = 0.0f;
    velocity = 0.0f;
    // Ten steps of 0.1 s at a top speed of 1 allow about 1 unit of travel. The limit of 1.5 leaves
    // some slack, while an uncapped pull would come close to 100.
    for (int frame = 0; frame < 10; ++frame)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 1.0f, 0.1f);
    EXPECT_LE(value, 1.5f);

    float angleVelocity = 0.0f;
    const float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, angleVelocity, 0.1f, Mathf::Infinity, 0.05f);
    EXPECT_GT(angle, 350.0f);  // heads up through 360, not down through 180
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int value;
        bool isPower;
        int next, closest;
    };
    // Zero and negative input give 0. Above 2^30 the answer stays at 2^30, since 2^31 does not fit
    // in an int. Ties in the closest value go up: 6 is 2 away from both 4 and 8 and gives 8.
    // INT_MIN has a single bit set, so a bit test alone would wrongly accept it.
    const Case cases[] = {
        {1, true, 1, 1},
        {2, true, 2, 2},
        {3, false, 4, 4},
        {5, false, 8, 4},
        {6, false, 8, 8},
        {1000, false, 1024, 1024},
        {0, false, 0, 0},
        {-8, false, 0, 0},
        {INT_MIN, false, 0, 0},
        {1 << 30, true, 1 << 30, 1 << 30},
        {INT_MAX, false, 1 << 30, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);  // zero on the lattice
    EXPECT_EQ(Mathf::PerlinNoise(1.37f, 2.71f), Mathf::PerlinNoise(1.37f, 2.71f));
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float x = static_cast<float>(i) * 0.173f - 17.0f;
            const float y = static_cast<float>(j) * 0.219f - 21.0f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            // A step of 1e-3 may change the noise by less than 0.01, so a jump at a cell border
            // would be caught wherever the samples meet one.
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 1e-3f, y) - n), 0.01f) << x << ", " << y;
            lowest = Mathf::Min(lowest, n);
            highest = Mathf::Max(highest, n);
        }
    }
    // A constant 0.5 would pass the range and smoothness checks above, so the sweep must also
    // reach well into both ends.
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    // Huge coordinates stay defined.
    const float far = Mathf::PerlinNoise(3e9f, -3e9f);
    // 3e9 is beyond the int range, so a direct cast of the cell coordinate would be undefined. The
    // two bounds together also rule out NaN.
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 1.0f);
}

TEST(Mathf, GammaCurvesInvertEachOther) {
    // The sRGB curve is linear up to about 0.04045 and a power curve above it, so the values 0.001
    // and 0.04 exercise the first part and 0.2 to 1 the second.
    for (float v : {0.0f, 0.001f, 0.04f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f) << v;
    }
    // This is the sRGB value; a plain power of 2.2 would give about 0.2176.
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
}

}  // namespace
}  // namespace platform
