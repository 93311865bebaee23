/*
 * Checks the rotation rules of Quaternion: the sense of positive turns, the order of Euler axes,
 * the ways of building a rotation, and blending between two of them. Since q and -q describe the
 * same rotation, and different Euler triples can too, results are compared through SameRotation or
 * by turning a vector, and component by component only where the numbers themselves matter. Much
 * of the input is degenerate, such as zero vectors, opposite directions, gimbal lock and extreme
 * lengths, where a plain formula would divide by zero.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/math/MathExpect.h"

namespace platform {
namespace {

using test::IsFinite;
using test::Near;
using test::SameRotation;

TEST(Quaternion, DefaultIsZeroAndIdentityIsW1) {
    // A default quaternion is all zeros and so not a rotation; code that accumulates turns has to
    // start from Quaternion::identity.
    const Quaternion q;
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.w, 0.0f);
    EXPECT_EQ(Quaternion::identity.w, 1.0f);
    EXPECT_EQ(Quaternion::identity.x, 0.0f);
    const Quaternion stored{1, 2, 3, 4};
    // Index order is x, y, z, w, with the scalar part last.
    EXPECT_EQ(stored[0], 1.0f);
    EXPECT_EQ(stored[3], 4.0f);
}

TEST(Quaternion, PositiveTurnsFollowTheLeftHandedRule) {
    struct Case {
        Quaternion rotation;
        Vector3 in, out;
    };
    const Case cases[] = {
        {Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right},  // +y turns +z towards +x
        {Quaternion::AngleAxis(90, Vector3::up), Vector3::forward, Vector3::right},
        {Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down},  // pitching down
        {Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up},
        {Quaternion::Euler(0, -90, 0), Vector3::forward, Vector3::left},
        {Quaternion::AngleAxis(180, Vector3::up), Vector3::right, Vector3::left},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.rotation * c.in, c.out)) << c.rotation;
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Products apply from right to left, so the roll about z comes first and the turn about y
    // last.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up) *
                                Quaternion::AngleAxis(20, Vector3::right) *
                                Quaternion::AngleAxis(10, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(20, 30, 10), composed));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(Vector3{20, 30, 10}), composed));
    // x before y: forward pitches to down, and the turn about y leaves down alone.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward, Vector3::down));
    // z before y: up rolls to left, then the turn about y carries left to forward.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::up, Vector3::forward));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // At x = 90 only y - z matters: 20 - 30 = -10 reads back as 350. At x = -90 it is the sum, 20
    // + 30 = 50. In both cases z is reported as 0.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},  {{-10, -20, -30}, {350, 340, 330}},
        {{0, 0, 0}, {0, 0, 0}},        {{0, 360, 0}, {0, 0, 0}},
        {{0, 725, 0}, {0, 5, 0}},      {{0, -1e-4f, 0}, {0, 359.9999f, 0}},
        {{100, 0, 0}, {80, 180, 180}},  // x beyond 90 reads as the equivalent turn
        {{90, 20, 30}, {90, 350, 0}},   // gimbal lock: z folded into y
        {{-90, 20, 30}, {270, 50, 0}}, {{45, 180, 270}, {45, 180, 270}},
    };
    for (const Case& c : cases) {
        const Vector3 angles = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_TRUE(Near(angles, c.out, 2e-3f)) << c.in;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f) << c.in;
            // The upper bound is strict. Floats near 360 are about 3e-5 apart, so adding 360 to a
            // tiny negative angle can round to exactly 360, which must not be returned.
            EXPECT_LT(angles[i], 360.0f) << c.in;
        }
        // Different triples can describe one turn, such as {100, 0, 0} and {80, 180, 180}, so the
        // rebuilt rotation is compared as well as the angles.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), Quaternion::Euler(c.in), 2e-3f)) << c.in;
    }
}

TEST(Quaternion, EulerRoundTripHoldsOverAGridIncludingNearGimbalLock) {
    // The x values crowd around 90 and come near 270, the two poles where y and z turn about the
    // same axis. The steps of 37 and 41 degrees keep y and z off the right angles except at 0.
    const float xs[] = {0, 15, 45, 89.9f, 89.999f, 90, 90.001f, 135, 180, 269.99f, 300, 359.9f};
    for (float x : xs) {
        for (float y = 0; y < 360; y += 37) {
            for (float z = 0; z < 360; z += 41) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                // Close to a pole a small error in the sine of x becomes a much larger error in x,
                // so the tolerance is wider than in the table test.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-2f))
                    << x << ", " << y << ", " << z << " -> " << q.eulerAngles();
            }
        }
    }
}

TEST(Quaternion, EulerAnglesOfTheZeroQuaternionIsZero) {
    EXPECT_TRUE(Near(Quaternion().eulerAngles(), Vector3::zero, 0.0f));
    // Scale does not matter.
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Tripling the components keeps the rotation, so the angles must not depend on the quaternion
    // being unit length.
    EXPECT_TRUE(Near(Quaternion(q.x * 3, q.y * 3, q.z * 3, q.w * 3).eulerAngles(), {10, 20, 30}, 1e-3f));
}

TEST(Quaternion, LookRotationMapsForwardAndNeverGivesNaN) {
    // None of these directions is vertical; with one, the cross product with up further down would
    // be zero and give no reference axis.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, 0.5f, -2}, {0, 0, 7}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized())) << d;
        // Up stays in the vertical plane through forward, on the upper side.
        const Vector3 up = q * Vector3::up;
        // The cross product is the horizontal right axis. An up vector perpendicular to it means
        // the rotation adds no roll.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::up, d.normalized()).normalized()), 0.0f, 1e-5f)
            << d;
        EXPECT_GT(up.y, 0.0f) << d;
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::AngleAxis(180, Vector3::up)));
    // FromAxes receives the images of x, y and z. Here the right axis is Cross(up, forward) =
    // Cross(+z, +x) = +y, hence Vector3::up as the first argument.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right, Vector3::forward),
                             Quaternion::FromAxes(Vector3::up, Vector3::forward, Vector3::right)));
}

TEST(Quaternion, LookRotationEdgeCases) {
    // Zero forward: identity.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity, 0.0f));
    // A forward vector this short has no usable direction and counts as zero.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1e-7f, 0, 0}), Quaternion::identity, 0.0f));
    // Forward parallel to up (either way), or a zero up: the shortest turn from +z.
    struct Case {
        Vector3 forward, up;
    };
    // The table covers forward along up, forward against up and a zero up. In the third row
    // forward is also exactly opposite to +z, so a half turn is needed.
    const Case cases[] = {{{0, 5, 0}, Vector3::up},
                          {{0, -1, 0}, Vector3::up},
                          {{0, 0, -1}, Vector3::forward},
                          {{1, 2, 3}, Vector3::zero},
                          {{2, 0, 0}, {-3, 0, 0}}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ASSERT_TRUE(IsFinite(q)) << c.forward;
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << c.forward;
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized())) << c.forward;
        // For a half turn many axes are equally short, so the test checks the size of the turn and
        // where forward ends up, not one particular quaternion.
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity), Vector3::Angle(Vector3::forward, c.forward),
                    1e-3f)
            << c.forward;
    }
}

TEST(Quaternion, FromToRotationIsTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // For exactly opposite vectors the cross product is zero and gives no axis, so another
    // perpendicular has to be found. The last row is only almost opposite, which leaves a tiny,
    // imprecise cross product. Lengths differ on purpose, since only direction counts.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},  {{1, 2, 3}, {-3, 1, 0.5f}}, {{0, 0, 1}, {0, 0, -1}},
                          {{1, 0, 0}, {-2, 0, 0}}, {{0, 3, 0}, {0, 3, 0}},     {{1, 1, 0}, {-1, -1, 1e-7f}}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ASSERT_TRUE(IsFinite(q));
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-5f)) << c.from << " -> " << c.to;
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 2e-3f);
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity, 0.0f));
}

TEST(Quaternion, AngleAxisRoundTrip) {
    float angle = 0;
    Vector3 axis;
    // The axis is passed with length 2 and comes back as a unit vector.
    Quaternion::AngleAxis(70, {0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::up));

    // The angle is reported as positive, so -70 about up reads back as 70 about down, the same
    // turn.
    Quaternion::AngleAxis(-70, Vector3::up).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::down));

    // No turn means no defined axis; +x is returned so that the caller still gets a unit vector.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(Near(axis, Vector3::right, 0.0f));

    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity, 0.0f));
}

TEST(Quaternion, InverseUndoesAndProductComposes) {
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    const Vector3 p{1, -2, 3};
    // The inverse has to multiply from the left to undo a rotation already applied to the point.
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * p), p, 1e-5f));
    const Quaternion r = Quaternion::Euler(-40, 10, 5);
    EXPECT_TRUE(Near((q * r) * p, q * (r * p), 1e-5f));  // r first, then q
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 30, 0)), 30.0f, 1e-4f);
    // For 0.01 degrees the cosine of the half angle differs from 1 by about 4e-9, which a float
    // cannot hold. An angle taken only from acos of the dot product would come out as 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(0.01f, Vector3::up)), 0.01f,
                1e-5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-3f);
    const Quaternion q = Quaternion::Euler(1, 2, 3);
    // Negating all four components gives the same rotation with a dot product of -1, so the sign
    // of the dot product must be ignored.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-3f);
}

TEST(Quaternion, SlerpAndLerpClampTakeTheShortArcAndNormalise) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    // Without the clamp, t = 2 continues at the same rate past b: 2 * 90 = 180 degrees.
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180, Vector3::up)));
    // 270 degrees one way is 90 the other: halfway is -45.
    const Quaternion longWay = Quaternion::AngleAxis(270, Vector3::up);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, longWay, 0.5f), Quaternion::AngleAxis(-45, Vector3::up)));
    // Halfway, a normalised linear blend matches Slerp by symmetry. At other values of t the two
    // differ slightly, as Lerp does not turn at a constant rate.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, longWay, 0.5f), Quaternion::AngleAxis(-45, Vector3::up)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 5.0f), b));
    for (float t : {0.1f, 0.5f, 0.9f}) {
        // Quaternion(0, 3, 0, 3) is the 90 degree turn about y at more than four times unit
        // length; the blend must still come out with length 1.
        const Quaternion s = Quaternion::Slerp(a, Quaternion(0, 3, 0, 3), t);
        EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-5f);
        const Quaternion l = Quaternion::Lerp(a, b, t);
        EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-5f);
    }
    // Nearly equal rotations take the linear path without NaN.
    const Quaternion near = Quaternion::AngleAxis(1e-4f, Vector3::up);
    // The usual slerp weights divide by the sine of the angle between the inputs, which is almost
    // 0 here and exactly 0 in the next check.
    EXPECT_TRUE(IsFinite(Quaternion::Slerp(a, near, 0.5f)));
    EXPECT_TRUE(IsFinite(Quaternion::Slerp(a, a, 0.5f)));
}

TEST(Quaternion, RotateTowardsNeverOvershoots) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 30)), 30.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500), to));
    Quaternion current = from;
    // Steps of 25 reach 25, 50, 75 and then 90. The remaining six calls start at the target and
    // must leave it in place.
    for (int step = 0; step < 10; ++step)
        current = Quaternion::RotateTowards(current, to, 25);
    EXPECT_TRUE(SameRotation(current, to));
}

TEST(Quaternion, NormalizeGivesIdentityForZeroAndHandlesExtremeScales) {
    EXPECT_TRUE(SameRotation(Quaternion::Normalize(Quaternion()), Quaternion::identity, 0.0f));
    // Squaring 1e-30f underflows to 0 and squaring 1e30f further down overflows to infinity, so a
    // float sum of squares cannot give either length.
    const Quaternion tiny = Quaternion::Normalize({0, 1e-30f, 0, 1e-30f});
    EXPECT_TRUE(SameRotation(tiny, Quaternion::AngleAxis(90, Vector3::up)));
    const Quaternion huge = Quaternion::Normalize({0, 1e30f, 0, 1e30f});
    EXPECT_TRUE(SameRotation(huge, Quaternion::AngleAxis(90, Vector3::up)));
    Quaternion q{0, 0, 0, 2};
    // The member form changes the object in place, while the static form used above returns its
    // result.
    q.Normalize();
    EXPECT_EQ(q.w, 1.0f);
}

TEST(Quaternion, EqualityUsesTheDotProduct) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.0001f));
    // One degree apart gives a dot product of cos(0.5 degrees), about 0.99996, which is already
    // too far from 1 to count as equal.
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));  // same rotation, but not equal
}

}  // namespace
}  // namespace platform
