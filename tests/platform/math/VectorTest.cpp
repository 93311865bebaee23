/*
 * Pins down the numeric behaviour of the two-, three- and four-component vectors, from default
 * values and axis directions to normalizing, angles, projection and damping. Results that may
 * carry rounding go through Near, whose optional last argument is the tolerance; a test passes
 * 0.0f there when the result has to come out exact. Where many inputs share one rule, a local
 * table of cases is looped over and the input is streamed into the failure message. No test leaves
 * state behind for another, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "tests/platform/math/MathExpect.h"

namespace platform {
namespace {

using test::Near;

TEST(Vector, DefaultsAndDirectionsFollowTheLeftHandedYUpFrame) {
    EXPECT_EQ(Vector3().x, 0.0f);
    EXPECT_EQ(Vector4().w, 0.0f);
    EXPECT_EQ(Vector2().y, 0.0f);
    // With right as +x and up as +y the cross product formula gives (0, 0, 1), so this fixes
    // forward as +z. A forward of -z would fail both this check and the next.
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward, 0.0f));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right, 0.0f));
    EXPECT_TRUE(Near(Vector3::back, -Vector3::forward, 0.0f));
    EXPECT_TRUE(Near(Vector3::left, -Vector3::right, 0.0f));
    EXPECT_TRUE(Near(Vector2::down, -Vector2::up, 0.0f));
}

TEST(Vector, EqualityIsApproximate) {
    // Floats near 3 lie about 2.4e-7 apart, so 3.000001f is a different value that still compares
    // equal. A gap of 1e-4 does not, which puts the cut-off between the two.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
    EXPECT_FALSE(Vector4(0, 0, 0, 1) == Vector4(0, 0, 0, 1.001f));
}

TEST(Vector, NormalizeGivesZeroBelowTheThreshold) {
    struct Case {
        Vector3 in, out;
    };
    // Lengths up to 9e-6 give zero and 2e-5 already gives a unit vector, so the threshold lies
    // between them. {3, 4, 0} has length 5 and becomes {0.6, 0.8, 0}.
    const Case cases[] = {
        {{1e-6f, 0, 0}, Vector3::zero}, {{0, 9e-6f, 0}, Vector3::zero}, {Vector3::zero, Vector3::zero},
        {{2e-5f, 0, 0}, {1, 0, 0}},     {{3, 4, 0}, {0.6f, 0.8f, 0}},   {{0, 0, -7}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.in.normalized(), c.out)) << c.in;
        // The in-place form needs a copy, as the case is const. All three ways to normalize must
        // agree on both sides of the threshold.
        Vector3 v = c.in;
        v.Normalize();
        EXPECT_TRUE(Near(v, c.out)) << c.in;
        EXPECT_TRUE(Near(Vector3::Normalize(c.in), c.out)) << c.in;
    }
    EXPECT_TRUE(Near(Vector2(1e-6f, 0).normalized(), Vector2::zero));
    EXPECT_TRUE(Near(Vector2(0, -2).normalized(), Vector2(0, -1)));
    EXPECT_TRUE(Near(Vector4(1e-6f, 0, 0, 0).normalized(), Vector4::zero));
    EXPECT_TRUE(Near(Vector4(0, 0, 0, 5).normalized(), Vector4(0, 0, 0, 1)));
}

TEST(Vector, AngleIsUnsignedDegreesForAnyLength) {
    struct Case {
        Vector3 from, to;
        float degrees, tolerance;
    };
    // A length of 1e-20 still gives 45 degrees against a long vector, while two lengths of 1e-10
    // give 0, so the near-zero rule cannot be a limit on each length alone. The tiny angle is 1e-4
    // radians: its cosine is about 1 - 5e-9, which rounds to 1 in a float.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90.0f, 1e-5f},
        {{1e-3f, 0, 0}, {0, 0, 1e3f}, 90.0f, 1e-5f},
        {{1e20f, 0, 0}, {1e20f, 1e20f, 0}, 45.0f, 1e-4f},  // squares would overflow
        {{1e-20f, 0, 0}, {1e20f, 1e20f, 0}, 45.0f, 1e-4f},
        {{3, 0, 0}, {-1, 0, 0}, 180.0f, 1e-5f},
        {{1, 0, 0}, {1, 1e-4f, 0}, 0.00572958f, 1e-7f},  // acos of the dot would read 0 here
        {{1, 2, 3}, {1, 2, 3}, 0.0f, 0.0f},
        {{1e-10f, 0, 0}, {0, 1e-10f, 0}, 0.0f, 0.0f},  // both (near) zero
        {Vector3::zero, {0, 1, 0}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, c.tolerance) << c.from << " " << c.to;
        // Swapping the arguments must give the same value, because this angle carries no sign.
        EXPECT_NEAR(Vector3::Angle(c.to, c.from), c.degrees, c.tolerance) << c.to << " " << c.from;
    }
    EXPECT_NEAR(Vector2::Angle({1e-3f, 0}, {0, -5e3f}), 90.0f, 1e-5f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
}

TEST(Vector, SignedAngleFollowsTheAxis) {
    // A positive turn about +y takes +z towards +x, so +x to +z is a negative turn.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
    // The same turn seen about the opposite axis changes sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::down), 90.0f, 1e-4f);
    // In two dimensions there is no axis to pass: from +x to +y counts as positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
}

TEST(Vector, LerpClampsAndLerpUnclampedDoesNot) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, -10, 2};
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 1.5f), b));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, -0.5f), a));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.5f), {5, -5, 1}));
    // Without the clamp, 1.5 runs half as far again past b: 10 * 1.5 = 15. The clamped call above
    // stops at b.
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 1.5f), {15, -15, 3}));
    EXPECT_TRUE(Near(Vector2::Lerp({0, 0}, {2, 2}, 3.0f), {2, 2}));
    EXPECT_TRUE(Near(Vector4::Lerp({}, {4, 4, 4, 4}, -1.0f), Vector4::zero));
}

TEST(Vector, MoveTowardsNeverOvershoots) {
    const Vector3 target{3, 4, 0};
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, target, 1.0f), {0.6f, 0.8f, 0}));
    // A step exactly as long as the distance, 5, must land on the target itself and not a rounding
    // error beside it.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, target, 5.0f), target, 0.0f));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, target, 100.0f), target, 0.0f));
    // At distance zero there is no direction to move in, and dividing by the distance would give
    // NaN.
    EXPECT_TRUE(Near(Vector3::MoveTowards(target, target, 1.0f), target, 0.0f));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, target, -1.0f), {-0.6f, -0.8f, 0}));  // moves away
    Vector2 walker{0, 0};
    // Steps of 0.3 reach 0.9 after three rounds and the target on the fourth. The remaining rounds
    // must leave the walker exactly there, without jitter.
    for (int step = 0; step < 20; ++step)
        walker = Vector2::MoveTowards(walker, {1, 0}, 0.3f);
    EXPECT_TRUE(Near(walker, {1, 0}, 0.0f));
}

TEST(Vector, ProjectionsAndReflection) {
    // The axis need not have unit length: the dot product 8 over the squared length 4 is 2, and 2
    // * (0, 2, 0) is (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    // A zero normal describes no plane, so the vector comes back unchanged; projecting onto a zero
    // vector gives zero instead.
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::zero), {3, 4, 5}));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::up), {1, 1}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 10.0f), {3, 4, 0}));
}

TEST(Vector, ComponentWiseHelpers) {
    EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
    EXPECT_TRUE(Near(Vector3::Min({1, 5, 3}, {2, 3, -4}), {1, 3, -4}));
    EXPECT_TRUE(Near(Vector3::Max({1, 5, 3}, {2, 3, -4}), {2, 5, 3}));
    EXPECT_TRUE(Near(Vector2({2, 3}) * Vector2({4, 5}), {8, 15}));
    EXPECT_TRUE(Near(Vector2::Perpendicular({1, 0}), {0, 1}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
}

TEST(Vector, IndexOperatorChecksItsRange) {
    Vector3 v{1, 2, 3};
    // The operator returns a reference on a non-const vector, so this write must show up in z
    // below.
    v[2] = 9;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_THROW(static_cast<void>(v[3]), std::out_of_range);
    EXPECT_THROW(static_cast<void>(v[-1]), std::out_of_range);
    Vector2 w;
    EXPECT_THROW(static_cast<void>(w[2]), std::out_of_range);
    Vector4 u;
    EXPECT_THROW(static_cast<void>(u[4]), std::out_of_range);
}

TEST(Vector, ConversionsDropOrZeroTheMissingComponents) {
    EXPECT_TRUE(Near(ToVector3(Vector2{1, 2}), {1, 2, 0}, 0.0f));
    EXPECT_TRUE(Near(ToVector2(Vector3{1, 2, 3}), {1, 2}, 0.0f));
    // The added w is 0 and not 1, so a caller who wants a point for a 4x4 matrix has to set w.
    EXPECT_TRUE(Near(ToVector4(Vector3{1, 2, 3}), {1, 2, 3, 0}, 0.0f));
    EXPECT_TRUE(Near(ToVector3(Vector4{1, 2, 3, 4}), {1, 2, 3}, 0.0f));
}

TEST(Vector, SmoothDampSettlesOnTheTarget) {
    Vector3 position;
    Vector3 velocity;
    const Vector3 target{5, -2, 1};
    // 600 frames of 1/60 s make 10 s, fifty times the smoothing time of 0.2 s. The velocity is
    // both read and written by each call, so it has to be carried from frame to frame.
    for (int frame = 0; frame < 600; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
    velocity = Vector3::zero;
    // A time step of zero must not lead to a division by zero: position and velocity both stay
    // exactly as they were.
    EXPECT_TRUE(
        Near(Vector3::SmoothDamp(target, target, velocity, 0.2f, Mathf::Infinity, 0.0f), target, 0.0f));
    EXPECT_TRUE(Near(velocity, Vector3::zero, 0.0f));
}

}  // namespace
}  // namespace platform
