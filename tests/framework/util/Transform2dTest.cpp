/*
 * Checks a 2D transform built from a position, a rotation in radians and a handedness flag.
 * Directions are only rotated and mirrored, while points are also shifted by the position. The
 * flag is independent of the angle and survives a reset to identity.
 */
#include "framework/util/Transform2d.h"

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"

namespace {

using platform::Vector2;

// Compares with a tolerance because the sine and cosine of a float quarter turn are not exactly 1
// and 0.
void ExpectNear(const Vector2& expected, const Vector2& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-6f);
    EXPECT_NEAR(expected.y, actual.y, 1e-6f);
}

constexpr float kQuarter = platform::Mathf::PI / 2.0f;

TEST(Transform2d, RotatesAndMirrors) {
    Transform2d tm(Vector2(0, 0), kQuarter);
    ExpectNear(Vector2(0, 1), tm.TransformDirection(Vector2(1, 0)));
    ExpectNear(Vector2(-1, 0), tm.TransformDirection(Vector2(0, 1)));
    tm.IsRightHanded(true);
    // Mirroring flips the image of the y axis from (-1, 0) to (1, 0); the image of the x axis
    // stays at (0, 1).
    ExpectNear(Vector2(1, 0), tm.TransformDirection(Vector2(0, 1)));
    // The mirrored x axis points the other way from Right.
    ExpectNear(Vector2(0, 1), tm[0]);
    ExpectNear(Vector2(0, -1), tm.Right());
    ExpectNear(Vector2(0, 1), tm.Left());
    EXPECT_EQ(tm[1], tm.Up());

    tm._setIsRightHanded(false);
    EXPECT_FALSE(tm.IsRightHanded());
    ExpectNear(Vector2(0, 1), tm.Right());
}

TEST(Transform2d, MapsBothWays) {
    for (bool rightHanded : {false, true}) {
        for (float rotation : {0.0f, 0.3f, -2.0f}) {
            SCOPED_TRACE(testing::Message() << rightHanded << " " << rotation);
            Transform2d tm(Vector2(3, -1), rotation);
            tm.IsRightHanded(rightHanded);
            const Vector2 p(2, 5);
            ExpectNear(p, tm.InverseTransformPoint(tm.TransformPoint(p)));
            ExpectNear(p, tm.InverseTransformDirection(tm.TransformDirection(p)));
        }
    }
    // A round trip would also pass if both directions were swapped, so these fix the sign: 2 + 3 =
    // 5 and 5 - 1 = 4 going out, 2 - 3 = -1 and 5 + 1 = 6 coming back.
    const Transform2d unrotated(Vector2(3, -1), 0.0f);
    ExpectNear(Vector2(5, 4), unrotated.TransformPoint(Vector2(2, 5)));
    ExpectNear(Vector2(-1, 6), unrotated.InverseTransformPoint(Vector2(2, 5)));
}

TEST(Transform2d, RotatedFlagAndIdentity) {
    Transform2d tm(Vector2(1, 2), 0.0f);
    // Setting the flag cannot invent an angle, so it stays false at rotation 0; clearing it
    // further down resets the angle to 0.
    tm.IsRotated(true);
    EXPECT_FALSE(tm.IsRotated());
    EXPECT_EQ(0.0f, tm.Rotation());
    tm.Rotation(1.0f);
    EXPECT_TRUE(tm.IsRotated());
    tm.IsRotated(false);
    EXPECT_EQ(0.0f, tm.Rotation());
    ExpectNear(Vector2(1, 0), tm[0]);

    tm.IsRightHanded(true);
    tm.Rotation(1.0f);
    tm.SetIdentity();
    EXPECT_EQ(Vector2::zero, tm.Position());
    EXPECT_EQ(0.0f, tm.Rotation());
    EXPECT_TRUE(tm.IsRightHanded());

    const Transform2d& identity = Transform2d::Identity();
    EXPECT_EQ(Vector2::zero, identity._position);
    EXPECT_FALSE(identity.IsRotated());
    EXPECT_FALSE(identity.IsRightHanded());
    ExpectNear(Vector2(7, 8), identity.TransformPoint(Vector2(7, 8)));
}

TEST(Transform2d, IndexersAndTextForm) {
    Transform2d tm(Vector2(1, 2), kQuarter);
    // An index outside the two axes or two components yields zero instead of failing.
    EXPECT_EQ(Vector2::zero, tm[2]);
    EXPECT_EQ(tm[1].x, tm(1, 0));
    EXPECT_EQ(0.0f, tm(0, 2));
    EXPECT_EQ(0.0f, tm(-1, 0));
    // The transposed x axis collects the x components of both axes.
    EXPECT_EQ(tm._transposedXaxis().y, tm[1].x);
    tm.Rotation(1.5f);
    tm.Position(Vector2(1, 2));
    EXPECT_EQ("[(1, 2),1.5]", tm.ToString());
}

}  // namespace
