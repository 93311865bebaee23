/*
 * Checks a set of math functions against values worked out by hand, against the engine's own
 * rotations, and against properties that must hold for random input. Most functions depend only on
 * their arguments; the approach and easing overloads without a time step read the current frame
 * time, so their tests run in a world fixture that advances a frame. Many cases pin down edge
 * behaviour: NaN, infinity, zero vectors, empty ranges and null pointers. Units differ between
 * functions, with some angles in degrees and others in radians, so the expected values also record
 * which one applies.
 */
#include "framework/util/MathHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::Bounds;
using platform::Matrix4x4;
using platform::Plane;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The expected value comes first. Callers pass a wider tolerance where the numbers are larger.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(MathHelperRounding, RoundToPrecisionGoesAwayFromZeroAndClampsThePlaces) {
    struct Case {
        float n;
        int places;
        float expected;
    };
    // Float ties move away from zero, so 0.5 gives 1 and -0.5 gives -1. The double overload,
    // tested below, treats ties differently.
    const Case cases[] = {
        {2.345f, 2, 2.35f},
        {-2.345f, 2, -2.35f},
        {0.5f, 0, 1.0f},
        {-0.5f, 0, -1.0f},
        {0.0f, 3, 0.0f},
        {1.23456f, 4, 1.2346f},
        {7.0f, 9, 7.0f},
        // Places outside 0..9 are clamped rather than read past the table.
        {2.6f, -3, 3.0f},
        {1.5f, 42, 1.5f},
        // No integer conversion: large values survive.
        {3.0e9f, 0, 3.0e9f},
        {-5.0e12f, 1, -5.0e12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " to " << c.places);
        EXPECT_FLOAT_EQ(c.expected, MathHelper::RoundToPrecision(c.n, c.places));
    }
    // 1.25 is exact in binary, so at one place this is a true tie, and it goes outwards on both
    // sides of zero.
    const Vector3 rounded = MathHelper::RoundVector3ToPrecision(Vector3(1.25f, -1.25f, 0.04f), 1);
    EXPECT_FLOAT_EQ(1.3f, rounded.x);
    EXPECT_FLOAT_EQ(-1.3f, rounded.y);
    EXPECT_FLOAT_EQ(0.0f, rounded.z);
}

TEST(MathHelperRounding, DoubleRoundingGoesToEven) {
    struct Case {
        double n;
        int places;
        double expected;
    };
    // Ties go to the even digit here: 2.5 gives 2 but 3.5 gives 4, and 0.125 at two places is 12.5
    // hundredths, which gives 0.12. Changing an argument from float to double can therefore change
    // a result.
    const Case cases[] = {
        {2.5, 0, 2.0},      {3.5, 0, 4.0},         {-2.5, 0, -2.0}, {0.125, 2, 0.12},
        {-0.375, 2, -0.38}, {1.2345678, 3, 1.235}, {2.6, -1, 3.0},  {1e20, 2, 1e20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " to " << c.places);
        EXPECT_DOUBLE_EQ(c.expected, MathHelper::RoundToPrecision(c.n, c.places));
    }
}

TEST(MathHelperComparison, RangesSidesAndTolerances) {
    // In floats 1.1 - 1.0 comes out slightly above 0.1, so the tolerance needs the small extra.
    EXPECT_TRUE(MathHelper::ApproxEquals(1.0f, 1.1f, 0.1f + 1e-6f));
    EXPECT_FALSE(MathHelper::ApproxEquals(1.0f, 1.2f, 0.1f));
    // Vectors are compared by distance, not by component: (3, 4, 0) is exactly 5 away, and a
    // distance equal to the tolerance still passes.
    EXPECT_TRUE(MathHelper::ApproxEquals(Vector3(0, 0, 0), Vector3(3, 4, 0), 5.0f));
    EXPECT_FALSE(MathHelper::ApproxEquals(Vector2(0, 0), Vector2(3, 4), 4.9f));
    EXPECT_TRUE(MathHelper::SameSideOfZero(-1.0f, -2.0f));
    // Zero lies on neither side, so both side tests are false as soon as one argument is zero.
    EXPECT_FALSE(MathHelper::SameSideOfZero(0.0f, 0.0f));
    EXPECT_TRUE(MathHelper::OppositeSidesOfZero(-1.0f, 2.0f));
    EXPECT_FALSE(MathHelper::OppositeSidesOfZero(0.0f, 2.0f));
    // The open range leaves out its ends and the closed one includes them. IsBetween01 is open at
    // 0.
    EXPECT_FALSE(MathHelper::IsInOpenRange(1.0f, 1.0f, 2.0f));
    EXPECT_TRUE(MathHelper::IsInClosedRange(1.0f, 1.0f, 2.0f));
    EXPECT_FALSE(MathHelper::IsBetween01(0.0f));
    EXPECT_TRUE(MathHelper::IsBetween01(0.5f));
    EXPECT_FLOAT_EQ(6.25f, MathHelper::Square(-2.5f));
}

TEST(MathHelperComparison, CheckNanLogsNaNAndInfinities) {
    velm::test::LogCapture log;
    MathHelper::CheckNan(1.0f, "fine");
    MathHelper::CheckNan(kNaN, "speed");
    // Each component is checked on its own and gets its own line, so this call logs y and z but
    // not x. Infinity is reported under the same word as NaN.
    MathHelper::CheckNan(Vector3(1.0f, kInf, kNaN), "velocity");
    MathHelper::CheckNan(Vector2(-kInf, 0.0f), "uv");
    const std::vector<std::string> expected = {"NaN: speed", "NaN: vec.y: velocity", "NaN: vec.z: velocity",
                                               "NaN: vec.x: uv"};
    EXPECT_EQ(expected, log.Errors());
}

TEST(MathHelperWrapping, FloatsAndAngles) {
    // The range includes its start and excludes its end, so 10 in 0..10 becomes 0. For 25 in
    // 10..20, the offset 15 leaves 5, which gives 15.
    EXPECT_FLOAT_EQ(9.0f, MathHelper::Wrap(-1.0f, 0.0f, 10.0f));
    EXPECT_FLOAT_EQ(0.0f, MathHelper::Wrap(10.0f, 0.0f, 10.0f));
    EXPECT_FLOAT_EQ(15.0f, MathHelper::Wrap(25.0f, 10.0f, 20.0f));
    EXPECT_FLOAT_EQ(0.75f, MathHelper::Wrap01(-0.25f));
    EXPECT_FLOAT_EQ(0.25f, MathHelper::Wrap01(1.25f));
    // Angles wrap into -180 up to but not including 180, so 540 becomes -180.
    const Vector3 wrapped = MathHelper::WrapAngles(Vector3(190.0f, -190.0f, 540.0f));
    EXPECT_FLOAT_EQ(-170.0f, wrapped.x);
    EXPECT_FLOAT_EQ(170.0f, wrapped.y);
    EXPECT_FLOAT_EQ(-180.0f, wrapped.z);
}

TEST(MathHelperWrapping, IntegersWithoutOverflowAndAnEmptyRangeGivesItsStart) {
    struct Case {
        int val, min, max, expected;
    };
    // A negative remainder is moved up by one range: INT_MIN leaves -8 on division by 10, which
    // gives 2. The range from INT_MIN to INT_MAX is wider than an int can hold, so the width must
    // not be computed as an int.
    const Case cases[] = {
        {-1, 0, 10, 9},
        {23, 0, 10, 3},
        {-21, 0, 10, 9},
        {10, 0, 10, 0},
        {INT_MIN, 0, 10, 2},
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN},
        {INT_MIN, INT_MAX - 1, INT_MAX, INT_MAX - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.val << " in " << c.min << ".." << c.max);
        EXPECT_EQ(c.expected, MathHelper::Wrap(c.val, c.min, c.max));
    }
    velm::test::LogCapture log;
    // A width of zero has no remainder, so the start is returned and an error is logged.
    EXPECT_EQ(3, MathHelper::Wrap(5, 3, 3));
    ASSERT_EQ(1u, log.Errors().size());
    EXPECT_EQ("[MathHelper] Wrap: empty range from 3 to 3, returning its start", log.Errors()[0]);
}

TEST(MathHelperInterpolation, LinesDecayAndApproach) {
    // The line runs through (0, 10) and (2, 20) and is read at 3. The result 25 lies past the
    // second point, so the input is not clamped.
    EXPECT_FLOAT_EQ(25.0f, MathHelper::Lerp(0.0f, 10.0f, 2.0f, 20.0f, 3.0f));
    ExpectNear(Vector3(2, 4, 6), MathHelper::LerpVector3(0.0f, Vector3(), 1.0f, Vector3(1, 2, 3), 2.0f));
    // 2 is halfway between 1 and 3, so the result is the midpoint.
    const Vector2 v2 = MathHelper::LerpVector2(1.0f, Vector2(0, 0), 3.0f, Vector2(2, -2), 2.0f);
    EXPECT_FLOAT_EQ(1.0f, v2.x);
    EXPECT_FLOAT_EQ(-1.0f, v2.y);

    // The first argument is a half-life and the second the elapsed time. The result is the share
    // of the gap that has closed: one half-life closes 0.5, and two close 0.75.
    EXPECT_FLOAT_EQ(0.5f, MathHelper::LambdaDecay(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(0.75f, MathHelper::LambdaDecay(0.5f, 1.0f));
    // A half-life of zero or less means an immediate jump, which also avoids dividing by zero.
    EXPECT_EQ(1.0f, MathHelper::LambdaDecay(0.0f, 0.1f));
    EXPECT_EQ(1.0f, MathHelper::LambdaDecay(-1.0f, 0.1f));
    // With three arguments the value comes first: over one half-life 4 falls to 2.
    EXPECT_FLOAT_EQ(2.0f, MathHelper::LambdaDecay(4.0f, 0.5f, 0.5f));
    // Over one half-life the approach closes half the gap.
    EXPECT_FLOAT_EQ(5.0f, MathHelper::LambdaApproach(0.0f, 10.0f, 0.5f, 0.5f));
    ExpectNear(Vector3(5, -5, 0), MathHelper::LambdaApproach(Vector3(), Vector3(10, -10, 0), 0.5f, 0.5f));
    const Quaternion quarter = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion half = MathHelper::LambdaApproach(Quaternion::identity, quarter, 0.5f, 0.5f);
    // Half of the 90 degrees are covered after one half-life.
    EXPECT_NEAR(45.0f, Quaternion::Angle(Quaternion::identity, half), 1e-3f);
    // A lambda of 0 or less gives the target exactly, where a lerp by 1 would round.
    EXPECT_EQ(1.0f, MathHelper::LambdaApproach(1e8f, 1.0f, 0.0f, 0.1f));
    EXPECT_EQ(1.0f, MathHelper::LambdaApproach(1e8f, 1.0f, -2.0f, 0.1f));
    EXPECT_EQ(quarter, MathHelper::LambdaApproach(Quaternion::identity, quarter, 0.0f, 0.1f));

    // At 0.5 the approximation gives about 0.657, where the exact power is about 0.707. Easing is
    // built on it, so over half a half-life it closes about 0.343 of the gap, not 0.293.
    EXPECT_FLOAT_EQ(1.0f - 0.68520063f * 0.5f, MathHelper::HalfToPowerApprox(0.5f));
    EXPECT_FLOAT_EQ(10.0f * (0.68520063f * 0.5f), MathHelper::EaseTowards(0.0f, 10.0f, 1.0f, 0.5f));
    // With a half-life of zero the target is returned exactly.
    EXPECT_EQ(10.0f, MathHelper::EaseTowards(3.0f, 10.0f, 0.0f, 0.5f));
    float eased = 0.0f;
    MathHelper::EaseTowards(&eased, 10.0f, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(10.0f * (0.68520063f * 0.5f), eased);
    // A null pointer is accepted and ignored.
    MathHelper::EaseTowards(nullptr, 10.0f, 1.0f, 0.5f);
}

TEST(MathHelperInterpolation, StepSpringIntegratesAndReportsTheEnergyChange) {
    float pos = 1.0f;
    float vel = 0.0f;
    // The pull of 4 changes the velocity by -2 in half a second, and the position moves by the
    // mean of the old and new velocity, -1 * 0.5. The energy goes from 2 to 2 + 0.5, and the
    // returned change is 0.5.
    const float energy = MathHelper::StepSpring(pos, vel, 4.0f, 0.0f, 0.0f, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(0.5f, pos);
    EXPECT_FLOAT_EQ(-2.0f, vel);
    EXPECT_FLOAT_EQ(0.5f, energy);
}

class MathHelperFrameTime : public velm::test::WorldFixture {};

TEST_F(MathHelperFrameTime, OverloadsWithoutDtUseTheFrameTime) {
    // Runs one frame of 0.25 seconds. That equals the half-life passed below, so half of the gap
    // closes.
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(5.0f, MathHelper::LambdaApproach(0.0f, 10.0f, 0.25f));
    ExpectNear(Vector3(5, 0, 0), MathHelper::LambdaApproach(Vector3(), Vector3(10, 0, 0), 0.25f));
    EXPECT_FLOAT_EQ(10.0f * (0.68520063f * 0.25f), MathHelper::EaseTowards(0.0f, 10.0f, 1.0f));
    float eased = 0.0f;
    MathHelper::EaseTowards(&eased, 10.0f, 1.0f);
    EXPECT_FLOAT_EQ(10.0f * (0.68520063f * 0.25f), eased);
}

TEST(MathHelperAngles, SignedAnglesAndAxisAngle) {
    // The angle is in degrees and signed about the third vector, so swapping the first two flips
    // its sign.
    EXPECT_FLOAT_EQ(-90.0f, MathHelper::GetAngle(Vector3::right, Vector3::forward, Vector3::up));
    EXPECT_FLOAT_EQ(90.0f, MathHelper::GetAngle(Vector3::forward, Vector3::right, Vector3::up));

    Vector3 axis;
    // This angle is in radians, unlike the one from GetAngle. The inputs need not have unit
    // length, but the axis comes out with it.
    EXPECT_FLOAT_EQ(platform::Mathf::PI / 2.0f,
                    MathHelper::GetAxisAndAngle(Vector3::right, Vector3(0, 3, 0), axis));
    ExpectNear(Vector3::forward, axis);
    // Parallel vectors span no plane, so there is no axis to compute and right is returned; until
    // now axis held forward.
    EXPECT_EQ(0.0f, MathHelper::GetAxisAndAngle(Vector3(2, 0, 0), Vector3(5, 0, 0), axis));
    ExpectNear(Vector3::right, axis);
    // A zero vector gives no rotation rather than NaN.
    EXPECT_EQ(0.0f, MathHelper::GetAxisAndAngle(Vector3::zero, Vector3::up, axis));
    ExpectNear(Vector3::right, axis);
    // Opposite vectors: half a turn about a perpendicular axis.
    const Vector3 opposites[][2] = {{Vector3(0, 0, 2), Vector3(0, 0, -3)},
                                    {Vector3(1, 0, 0), Vector3(-1, 0, 0)},
                                    {Vector3(0, -1, 0), Vector3(0, 4, 0)},
                                    {Vector3(1, 2, 3), Vector3(-2, -4, -6)}};
    for (const auto& pair : opposites) {
        SCOPED_TRACE(testing::Message() << pair[0]);
        EXPECT_FLOAT_EQ(platform::Mathf::PI, MathHelper::GetAxisAndAngle(pair[0], pair[1], axis));
        // Many axes would do for opposite vectors, so the test asks only for unit length and a
        // right angle to the input. The pairs differ in length, and the last one lies along no
        // coordinate axis.
        EXPECT_NEAR(1.0f, axis.magnitude(), 1e-6f);
        EXPECT_NEAR(0.0f, Vector3::Dot(axis, pair[0]), 1e-6f);
    }
}

TEST(MathHelperAngles, CircleRadiusCentreArcAndSpeeds) {
    const Vector3 origin(0, 0, 0);
    const Vector3 destination(10, 0, 10);
    // Heading +z and turning right to (10, 0, 10): a quarter of the circle of radius 10 about
    // (10, 0, 0).
    EXPECT_NEAR(10.0f, MathHelper::GetCircleRadius(origin, Quaternion::identity, destination), 1e-4f);
    ExpectNear(Vector3(10, 0, 0), MathHelper::GetCircleCenter(origin, Quaternion::identity, destination),
               1e-4f);
    // A quarter of the circumference, 10 * pi / 2, or about 15.7.
    EXPECT_NEAR(10.0 * 3.14159265358979 / 2.0,
                MathHelper::GetArcDistance(origin, Quaternion::identity, destination), 1e-3);
    // Turning left, the centre is on the left.
    ExpectNear(Vector3(-10, 0, 0),
               MathHelper::GetCircleCenter(origin, Quaternion::identity, Vector3(-10, 0, 10)), 1e-4f);

    // Straight ahead the circle is a line: infinite radius and arc.
    const Vector3 ahead(0, 0, 10);
    EXPECT_EQ(kInf, MathHelper::GetArcDistance(origin, Quaternion::identity, ahead));
    // The infinite radius is limited to 10000 before the root is taken, so the speed stays finite
    // at about 313.
    EXPECT_NEAR(std::sqrt(10000.0f * 9.81f),
                MathHelper::GetMaxSpeed(origin, Quaternion::identity, ahead, 2.0f, 1.0f, 0.5f, 9.81f), 1e-3f);
    // Braking distance limits the speed on a tight turn; never below 1.
    const float braking = MathHelper::GetArcDistance(origin, Quaternion::identity, destination) * 0.1f + 2.0f;
    // The grip limit would be sqrt(10 * 10 * 9.81), about 31.3. The braking limit of about 3.57 is
    // lower, so it decides.
    EXPECT_NEAR(braking,
                MathHelper::GetMaxSpeed(origin, Quaternion::identity, destination, 2.0f, 10.0f, 0.1f, 9.81f),
                1e-4f);
    EXPECT_EQ(1.0f,
              MathHelper::GetMaxSpeed(origin, Quaternion::identity, destination, 0.0f, 0.0f, 0.0f, 9.81f));

    // 10 * 10 / (0.5 * 10) = 20, with the sign of gravity ignored. The next call goes the other
    // way and gets the speed of 10 back.
    EXPECT_FLOAT_EQ(20.0f, MathHelper::GetCircleRadius(10.0f, 0.5f, -10.0f));
    EXPECT_FLOAT_EQ(10.0f, MathHelper::GetMaxSpeed(20.0f, 0.5f, 10.0f));
    // A radius that is not finite counts as 10000 here too, and sqrt(10000) is 100.
    EXPECT_FLOAT_EQ(100.0f, MathHelper::GetMaxSpeed(kNaN, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(100.0f, MathHelper::GetMaxSpeed(-kInf, 1.0f, 1.0f));
}

// The circle from a heading must leave the origin along the heading and pass through the
// destination, on the destination's side, in any placement.
TEST(MathHelperAngles, TheCircleFromAHeadingIsTangentAtTheStartAndPassesThroughTheDestination) {
    // A fixed seed makes a failure repeatable, and the trace below names the round it happened in.
    platform::Random::InitState(11);
    int checked = 0;
    for (int i = 0; i < 500; ++i) {
        const Vector3 origin = platform::Random::insideUnitSphere() * 100.0f;
        const Quaternion rotation = platform::Random::rotation();
        const Vector3 destination = origin + platform::Random::insideUnitSphere() * 100.0f;
        const Vector3 heading = rotation * Vector3::forward;
        const Vector3 way = destination - origin;
        // Nearly along the heading's line the circle is too large to check in floats.
        if (Vector3::Cross(heading, way).magnitude() < 0.05f * way.magnitude()) continue;
        // Counted because of the skip above: the final check fails if too few rounds were really
        // tested.
        ++checked;
        SCOPED_TRACE(i);
        const float radius = MathHelper::GetCircleRadius(origin, rotation, destination);
        const Vector3 center = MathHelper::GetCircleCenter(origin, rotation, destination);
        // Rounding errors grow with the size of the circle, so the tolerance does too.
        const float tolerance = 1e-3f * radius;
        EXPECT_NEAR(radius, (center - origin).magnitude(), tolerance);
        EXPECT_NEAR(radius, (center - destination).magnitude(), tolerance);
        EXPECT_NEAR(0.0f, Vector3::Dot(center - origin, heading), tolerance);  // tangent at the start
        EXPECT_GT(Vector3::Dot(center - origin, way), 0.0f);                   // on the destination's side
        EXPECT_NEAR(0.0f, Vector3::Dot(center - origin, Vector3::Cross(heading, way).normalized()),
                    tolerance);  // in the plane of the heading and the way
    }
    EXPECT_GT(checked, 400);
}

TEST(MathHelperAngles, RandomOnUnitCircleLiesOnTheCircle) {
    platform::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        const Vector3 v = MathHelper::RandomOnUnitCircle();
        EXPECT_NEAR(1.0f, v.magnitude(), 1e-6f);
        // The circle lies in the x-y plane, so z is exactly zero.
        EXPECT_EQ(0.0f, v.z);
    }
}

TEST(MathHelperVectors, ProjectionsRotationsAndPerpendiculars) {
    // Projecting keeps the part along the axis and clipping removes it. The two results add up to
    // the input: (0, 2, 0) + (1, 0, 3).
    ExpectNear(Vector3(0, 2, 0), MathHelper::ProjectVector3(Vector3(1, 2, 3), Vector3::up));
    ExpectNear(Vector3(1, 0, 3), MathHelper::ClipVector3(Vector3(1, 2, 3), Vector3::up));
    const Vector2 clipped = MathHelper::ClipVector2(Vector2(1, 2), Vector2(1, 0));
    EXPECT_FLOAT_EQ(0.0f, clipped.x);
    EXPECT_FLOAT_EQ(2.0f, clipped.y);
    EXPECT_FLOAT_EQ(1.0f, MathHelper::ProjectVector2(Vector2(1, 2), Vector2(1, 0)).x);
    // A positive turn about +y takes +x to -z, as the engine's rotations do.
    ExpectNear(Vector3(0, 0, -1),
               MathHelper::RotateVector3(Vector3::right, Vector3::up, platform::Mathf::PI / 2));
    // Compares with the engine's rotation for a general vector. The engine takes degrees, while
    // these functions take radians.
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::up) * Vector3(1, 2, 3),
               MathHelper::RotateVector3(Vector3(1, 2, 3), Vector3::up, platform::Mathf::PI / 2));
    // In 2D a positive turn takes +x to +y.
    const Vector2 turned = MathHelper::RotateVector2(Vector2(1, 0), platform::Mathf::PI / 2);
    EXPECT_NEAR(0.0f, turned.x, 1e-6f);
    EXPECT_NEAR(1.0f, turned.y, 1e-6f);
    // Extents are half sizes and stay positive: a quarter turn swaps 2 and 1 without a sign.
    const Vector2 extents = MathHelper::RotateExtents2(Vector2(2, 1), platform::Mathf::PI / 2);
    EXPECT_NEAR(1.0f, extents.x, 1e-6f);
    EXPECT_NEAR(2.0f, extents.y, 1e-6f);
    EXPECT_FLOAT_EQ(1.0f, MathHelper::Vector2Cross(Vector2(1, 0), Vector2(0, 1)));
    EXPECT_FLOAT_EQ(-2.0f, MathHelper::Vector2Perp(Vector2(1, 2)).x);

    struct Case {
        Vector3 a, expected;
    };
    // Any vector has many perpendiculars, but the choice is fixed: x gives y, y gives z and z
    // gives x. A zero vector gives zero, not NaN.
    const Case perps[] = {{Vector3(1, 0, 0), Vector3(0, 1, 0)},
                          {Vector3(0, 1, 0), Vector3(0, 0, 1)},
                          {Vector3(0, 0, 1), Vector3(1, 0, 0)},
                          {Vector3(1, 0, 1), Vector3(1, 0, -1).normalized()},
                          {Vector3(0, 0, 0), Vector3(0, 0, 0)}};
    for (const Case& c : perps) {
        SCOPED_TRACE(testing::Message() << c.a);
        ExpectNear(c.expected, MathHelper::GeneratePerpVector3(c.a));
    }
    // The grouping is a x (b x c), which gives (0, 1, 0). Grouped as (a x b) x c, the same input
    // would give (-1, 1, 0).
    ExpectNear(Vector3(0, 1, 0),
               MathHelper::TripleProduct(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0)));
    // Takes up, removes its part along the surface normal and normalises the rest: (0, 1, 0) - 0.8
    // * (0.6, 0.8, 0) = (-0.48, 0.36, 0), which has length 0.6. Level ground has no uphill
    // direction and gives zero.
    ExpectNear(Vector3(-0.8f, 0.6f, 0), MathHelper::GetUphillVector(Vector3(0.6f, 0.8f, 0)));
    ExpectNear(Vector3::zero, MathHelper::GetUphillVector(Vector3::up));
    // Adds the absolute products per axis, 1 + 2 + 1.5. The direction is used at its own length,
    // so a direction twice as long doubles the result.
    EXPECT_FLOAT_EQ(4.5f, MathHelper::ExtentInDirection(Vector3(1, 2, 3), Vector3(1, -1, 0.5f)));
    EXPECT_FLOAT_EQ(3.0f, MathHelper::ExtentInDirection(Vector2(1, 2), Vector2(-1, 1)));
}

TEST(MathHelperVectors, QuaternionsAndRigidTransforms) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 5, 70);
    // The order matters: the result is the rotation that, applied on the right of the first, gives
    // the second.
    EXPECT_NEAR(0.0f, Quaternion::Angle(b, MathHelper::GetRelativeQuaternion(a, a * b)), 0.05f);

    Vector3 right, up, forward;
    MathHelper::GetAxesFromQuaternion(a, right, up, forward);
    ExpectNear(a * Vector3::right, right);
    ExpectNear(a * Vector3::up, up);
    ExpectNear(a * Vector3::forward, forward);

    // Gives the signs of the box corner that lies furthest in the given direction, with a
    // component of 0 counted as positive.
    ExpectNear(Vector3(1, -1, 1), MathHelper::GetBoxMaxCorner(Quaternion::identity, Vector3(1, -2, 0)));
    // The signs are in the box's own axes. Undoing the quarter turn makes the direction (-1, 0.5,
    // 1), hence (-1, 1, 1).
    ExpectNear(Vector3(-1, 1, 1),
               MathHelper::GetBoxMaxCorner(Quaternion::AngleAxis(90.0f, Vector3::up), Vector3(1, 0.5f, 1)));

    Vector3 posR;
    Quaternion rotR;
    // The second offset is turned by the first rotation before it is added: (0, 0, 2) becomes (2,
    // 0, 0), and with (1, 0, 0) that makes 3.
    MathHelper::CombineTransforms(Vector3(1, 0, 0), Quaternion::AngleAxis(90.0f, Vector3::up),
                                  Vector3(0, 0, 2), Quaternion::identity, posR, rotR);
    ExpectNear(Vector3(3, 0, 0), posR);
    Vector3 invPos;
    Quaternion invRot;
    // Combining a transform with its inverse must give no move and no turn.
    MathHelper::InvertTransform(Vector3(1, 2, 3), a, invPos, invRot);
    MathHelper::CombineTransforms(Vector3(1, 2, 3), a, invPos, invRot, posR, rotR);
    ExpectNear(Vector3::zero, posR);
    EXPECT_NEAR(0.0f, Quaternion::Angle(Quaternion::identity, rotR), 0.05f);
}

TEST(MathHelperBounds, MatrixAndSimpleTransform) {
    const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::up);
    const SimpleTransform simple(Vector3(1, 2, 3), quarter);
    const Matrix4x4 matrix = Matrix4x4::TRS(Vector3(1, 2, 3), quarter, Vector3::one);
    // A quarter turn about y swaps the x and z extents. Turning back swaps them in the same way,
    // so the inverse forms expect the same numbers.
    ExpectNear(Vector3(3, 2, 1), MathHelper::TransformExtents(simple, Vector3(1, 2, 3)));
    ExpectNear(Vector3(3, 2, 1), MathHelper::TransformExtents(matrix, Vector3(1, 2, 3)));
    ExpectNear(Vector3(3, 2, 1), MathHelper::InverseTransformExtents(simple, Vector3(1, 2, 3)));
    ExpectNear(Vector3(3, 2, 1), MathHelper::InverseTransformExtents(matrix, Vector3(1, 2, 3)));
    // A 45-degree turn widens the box.
    const float diagonal = std::sqrt(2.0f);
    // Each extent becomes |cos 45| + |sin 45|, which is the square root of 2.
    ExpectNear(Vector3(diagonal, 1, diagonal),
               MathHelper::TransformExtents(
                   SimpleTransform(Vector3(), Quaternion::AngleAxis(45.0f, Vector3::up)), Vector3(1, 1, 1)));

    const Bounds box(Vector3(0, 0, 1), Vector3(2, 4, 6));
    // Both ways of stating the transform must agree. The centre (0, 0, 1) turns to (1, 0, 0) and
    // moves to (2, 2, 3).
    for (const Bounds& moved :
         {MathHelper::TransformBounds(simple, box), MathHelper::TransformBounds(matrix, box)}) {
        ExpectNear(Vector3(2, 2, 3), moved.center);
        ExpectNear(Vector3(3, 2, 1), moved.extents);
    }
    // The box comes back unchanged only because the turn is a quarter. At 45 degrees an extent of
    // 1 would grow to about 1.41 on the way out and to 2 on the way back.
    for (const Bounds& back :
         {MathHelper::InverseTransformBounds(simple, MathHelper::TransformBounds(simple, box)),
          MathHelper::InverseTransformBounds(matrix, MathHelper::TransformBounds(matrix, box))}) {
        ExpectNear(box.center, back.center);
        ExpectNear(box.extents, back.extents);
    }
}

class MathHelperEngineTransform : public velm::test::WorldFixture {};

TEST_F(MathHelperEngineTransform, BoundsAndPlanesThroughAnEngineTransform) {
    auto object = platform::SceneObject::CreateDetached("Box");
    // A reference into the object, so the object has to stay alive for as long as it is used.
    platform::Transform& tm = object->transform();
    tm.position(Vector3(1, 2, 3));
    tm.rotation(Quaternion::AngleAxis(90.0f, Vector3::up));
    const Bounds box(Vector3(0, 0, 1), Vector3(2, 4, 6));
    const Bounds moved = MathHelper::TransformBounds(tm, box);
    ExpectNear(Vector3(2, 2, 3), moved.center);
    ExpectNear(Vector3(3, 2, 1), moved.extents);
    const Bounds back = MathHelper::InverseTransformBounds(tm, moved);
    ExpectNear(box.center, back.center);
    ExpectNear(box.extents, back.extents);

    // The inverse forms use the local-to-world matrix transposed: a scale is applied, not undone.
    tm.localScale(Vector3(2, 2, 2));
    ExpectNear(Vector3(6, 4, 2), MathHelper::TransformExtents(tm, Vector3(1, 2, 3)));
    ExpectNear(Vector3(6, 4, 2), MathHelper::InverseTransformExtents(tm, Vector3(1, 2, 3)));
    // Removes the scale again so that the plane checks deal with rotation and position alone.
    tm.localScale(Vector3::one);

    // The plane y = 2, moved by the transform, passes through the moved point (0, 2, 0).
    const Plane floor(Vector3::up, Vector3(0, 2, 0));
    tm.rotation(Quaternion::identity);
    tm.position(Vector3(0, 3, 0));
    // Moved up by 3, the plane lies at y = 5. The x and z of the test point do not matter, since
    // the plane is level.
    Plane movedPlane = MathHelper::TransformPlane(&tm, floor);
    EXPECT_NEAR(0.0f, movedPlane.GetDistanceToPoint(Vector3(7, 5, -4)), 1e-5f);
    ExpectNear(Vector3::up, movedPlane.normal);

    tm.position(Vector3::zero);
    tm.rotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    movedPlane = MathHelper::TransformPlane(&tm, floor);
    ExpectNear(tm.TransformDirection(Vector3::up), movedPlane.normal);
    // (5, 2, 1) lies on the original plane, so its image must lie on the moved one.
    EXPECT_NEAR(0.0f, movedPlane.GetDistanceToPoint(tm.TransformPoint(Vector3(5, 2, 1))), 1e-5f);

    const Plane restored = MathHelper::InverseTransformPlane(&tm, movedPlane);
    ExpectNear(floor.normal, restored.normal);
    EXPECT_NEAR(floor.distance, restored.distance, 1e-5f);

    // With no transform the plane comes back as it was.
    const Plane untouched = MathHelper::TransformPlane(nullptr, floor);
    EXPECT_EQ(floor.distance, untouched.distance);
    EXPECT_EQ(floor.distance, MathHelper::InverseTransformPlane(nullptr, floor).distance);
}

TEST(MathHelperLines, ClosestPointsAndQuadratics) {
    // Starts at values that no check expects, so an output that was never written would show up.
    float coeffA = -1.0f;
    float coeffB = -1.0f;
    // The coefficient counts lengths of the line's vector, not units of distance: the nearest
    // point is at x = 1, half of the vector (2, 0, 0).
    ASSERT_TRUE(MathHelper::ClosestPointOnLine(Vector3(1, 1, 0), Vector3::zero, Vector3(2, 0, 0), coeffB));
    EXPECT_FLOAT_EQ(0.5f, coeffB);
    // A vector of zero length has no direction, so the call fails and sets the coefficient to 0.
    EXPECT_FALSE(MathHelper::ClosestPointOnLine(Vector3(1, 1, 0), Vector3::zero, Vector3::zero, coeffB));
    EXPECT_EQ(0.0f, coeffB);

    // The nearest points are (3, 0, 0) on the first line and (3, -2, 5) + 2 * (0, 1, 0) = (3, 0,
    // 5) on the second.
    ASSERT_TRUE(MathHelper::ClosestPointOnLines(Vector3::zero, Vector3(1, 0, 0), Vector3(3, -2, 5),
                                                Vector3(0, 1, 0), coeffA, coeffB));
    EXPECT_FLOAT_EQ(3.0f, coeffA);
    EXPECT_FLOAT_EQ(2.0f, coeffB);
    // A negative coefficient is allowed: the lines run on in both directions from their start
    // points.
    ASSERT_TRUE(MathHelper::ClosestPointOnLines(Vector3::zero, Vector3(2, 0, 0), Vector3(0, 1, 1),
                                                Vector3(0, 0, 1), coeffA, coeffB));
    EXPECT_FLOAT_EQ(0.0f, coeffA);
    EXPECT_FLOAT_EQ(-1.0f, coeffB);
    // Parallel lines have no single nearest pair, whatever the length of their vectors, so the
    // call fails and clears both coefficients.
    EXPECT_FALSE(MathHelper::ClosestPointOnLines(Vector3::zero, Vector3(1, 0, 0), Vector3(0, 1, 0),
                                                 Vector3(3, 0, 0), coeffA, coeffB));
    EXPECT_EQ(0.0f, coeffA);
    EXPECT_EQ(0.0f, coeffB);

    struct Case {
        float a, b, c;
        bool solvable;
        float r1, r2;
    };
    // With a = 0 the equation is refused, although 2x + 1 has a root. The first root subtracts the
    // square root before dividing by 2a, so the smaller one comes first for a positive a and the
    // larger one for a negative a. A double root is returned twice.
    const Case quadratics[] = {
        {1, 0, 1, false, 0, 0},  {1, -3, 2, true, 1, 2},  {0, 2, 1, false, 0, 0},
        {-1, 0, 4, true, 2, -2}, {1, 2, 1, true, -1, -1}, {kNaN, 1, 1, false, 0, 0},
    };
    for (const Case& q : quadratics) {
        SCOPED_TRACE(testing::Message() << q.a << " " << q.b << " " << q.c);
        // Both outputs start at -7, so the expected zeros show that failure clears them.
        float r1 = -7.0f;
        float r2 = -7.0f;
        EXPECT_EQ(q.solvable, MathHelper::SolveQuadratic(q.a, q.b, q.c, r1, r2));
        EXPECT_FLOAT_EQ(q.r1, r1);
        EXPECT_FLOAT_EQ(q.r2, r2);
    }
}

}  // namespace
