/*
 * Fixes the conventions of Matrix4x4: column vectors, translation in the last column, column-major
 * indexing and products that apply the right factor first. Matrices are largely judged by what
 * they do to points and directions, so storage layout and arithmetic are checked together. TRS is
 * compared with the same steps done through Quaternion and Vector3, which ties the three types to
 * one set of rules. The projection tests use a camera looking down -z, while LookAt turns +z
 * towards its target.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/math/MathExpect.h"

namespace platform {
namespace {

using test::Near;
using test::SameRotation;

TEST(Matrix4x4, ElementsAreNamedByRowAndColumnWithTranslationInTheLastColumn) {
    const Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(m.m03, 1.0f);
    EXPECT_EQ(m.m13, 2.0f);
    EXPECT_EQ(m.m23, 3.0f);
    EXPECT_EQ(m(0, 3), 1.0f);
    // The flat index is column * 4 + row, so row 0 of column 3 sits at 3 * 4 + 0 = 12.
    EXPECT_EQ(m[12], 1.0f);  // column-major index
    EXPECT_TRUE(Near(m.GetColumn(3), {1, 2, 3, 1}, 0.0f));
    EXPECT_TRUE(Near(m.GetRow(0), {1, 0, 0, 1}, 0.0f));
    EXPECT_TRUE(Near(m.MultiplyPoint({1, 1, 1}), {2, 3, 4}, 0.0f));
    // A direction has no position, so MultiplyVector leaves the translation out, while
    // MultiplyPoint above adds it.
    EXPECT_TRUE(Near(m.MultiplyVector({1, 1, 1}), {1, 1, 1}, 0.0f));
    EXPECT_TRUE(Near(m * Vector4(1, 1, 1, 1), {2, 3, 4, 1}, 0.0f));
}

TEST(Matrix4x4, DefaultIsZeroAndIdentityIsIdentity) {
    EXPECT_TRUE(Matrix4x4() == Matrix4x4::zero);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_FALSE(Matrix4x4().isIdentity());
}

TEST(Matrix4x4, RowsAndColumnsCanBeSetAndIndexIsChecked) {
    Matrix4x4 m;
    m.SetColumn(1, {1, 2, 3, 4});
    m.SetRow(2, {5, 6, 7, 8});
    EXPECT_EQ(m.m01, 1.0f);
    // Row 2 and column 1 cross at m21: the column write put 3 there and the later row write
    // replaced it with 6.
    EXPECT_EQ(m.m21, 6.0f);  // the row write came last
    EXPECT_EQ(m.m23, 8.0f);
    m(3, 0) = 9;
    EXPECT_EQ(m.m30, 9.0f);
    // Row and column are checked separately. Unchecked, (4, 0) would compute flat index 4, a valid
    // slot that belongs to the next column, so a check on the flat index alone would miss it.
    EXPECT_THROW(static_cast<void>(m(4, 0)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(m(0, -1)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(m[16]), std::out_of_range);
    EXPECT_THROW(static_cast<void>(m.GetColumn(4)), std::out_of_range);
    EXPECT_THROW(m.SetRow(-1, Vector4::zero), std::out_of_range);
}

TEST(Matrix4x4, TrsAgreesWithQuaternionRotationAndScale) {
    const Vector3 position{4, -5, 6};
    const Quaternion rotation = Quaternion::Euler(30, 60, -20);
    // Uneven factors and a negative one make a wrong order of scale and rotation visible; a
    // uniform scale would hide it.
    const Vector3 scale{2, 0.5f, -3};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 2, 3}, {-7, 0.25f, 9}};
    for (const Vector3& p : points) {
        // The order is scale, then rotate, then translate. MultiplyVector is expected to match the
        // same expression without the position.
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-4f)) << p;
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-4f)) << p;
        EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-4f)) << p;
    }
    // The rightmost factor acts first, so this product reads as scale, rotate, translate from
    // right to left.
    const Matrix4x4 composed =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(composed == m);
}

TEST(Matrix4x4, InverseUndoesTrs) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 200, 45), {2, 3, 0.5f});
    const Matrix4x4 inverse = m.inverse();
    // The product is tried in both orders, and the columns checked include the translation one,
    // where an inverse that forgot to rotate and scale the offset would show up.
    EXPECT_TRUE(Near((m * inverse).GetColumn(0), {1, 0, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near((m * inverse).GetColumn(3), {0, 0, 0, 1}, 1e-5f));
    EXPECT_TRUE(Near((inverse * m).GetColumn(1), {0, 1, 0, 0}, 1e-5f));
    const Vector3 p{-3, 8, 0.5f};
    EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
    EXPECT_TRUE(Near(Matrix4x4::Inverse(inverse).GetColumn(3), m.GetColumn(3), 1e-4f));
}

TEST(Matrix4x4, InverseOfAGeneralMatrix) {
    // The bottom row is not {0, 0, 0, 1}, so a shortcut meant for affine matrices would fail here.
    // The determinant is 68, so an inverse exists.
    Matrix4x4 m;
    m.SetRow(0, {2, 0, 1, 3});
    m.SetRow(1, {1, 3, 0, 1});
    m.SetRow(2, {0, 1, 4, 2});
    m.SetRow(3, {1, 0, 2, 5});
    const Matrix4x4 product = m * m.inverse();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(product(row, column), row == column ? 1.0f : 0.0f, 1e-5f) << row << "," << column;
        }
    }
}

// A zero determinant gives the zero matrix, not infinities or an exception, so a caller who needs
// to know must compare the result with zero.
TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero);
    EXPECT_TRUE(Matrix4x4::zero.inverse() == Matrix4x4::zero);
}

TEST(Matrix4x4, DeterminantAndTranspose) {
    // The determinant is the volume factor: 2 * 3 * 4 = 24 for this scale, and 1 for a pure
    // rotation.
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    EXPECT_NEAR(Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)).determinant(), 1.0f, 1e-5f);
    const Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    const Matrix4x4 t = m.transpose();
    // Transposing swaps row and column, so the translation moves from m03, m13 and m23 into the
    // bottom row.
    EXPECT_EQ(t.m30, 1.0f);
    EXPECT_EQ(t.m32, 3.0f);
    EXPECT_EQ(t.m03, 0.0f);
}

TEST(Matrix4x4, RotationAndLossyScaleOfTrs) {
    const Quaternion rotation = Quaternion::Euler(25, -70, 110);
    // The scale factors are positive because signs cannot be recovered uniquely: two negative
    // factors look the same as a half turn.
    const Matrix4x4 m = Matrix4x4::TRS({5, 5, 5}, rotation, {2, 3, 4});
    EXPECT_TRUE(SameRotation(m.rotation(), rotation, 1e-3f));
    EXPECT_TRUE(Near(m.lossyScale(), {2, 3, 4}, 1e-5f));
    EXPECT_TRUE(SameRotation(Matrix4x4::identity.rotation(), Quaternion::identity, 0.0f));
}

TEST(Matrix4x4, PerspectiveUsesOpenGlClipSpace) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
    // The camera looks down -z; near maps to -1, far to +1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
    // Near and far are given as positive distances, although the points they stand for have
    // negative z.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-5f);
    // At 90 degrees the top edge at distance d is at y = d; the aspect widens x.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 10, -10}), {0, 1, p.MultiplyPoint({0, 0, -10}).z}, 1e-5f));
    // With aspect 2 the right edge at distance 10 is x = 20: the x factor is 1/2, and 20 / 2 / 10
    // = 1.
    EXPECT_NEAR(p.MultiplyPoint({20, 0, -10}).x, 1.0f, 1e-5f);
    // These two entries make w equal to -z, so the division by w in MultiplyPoint is a division by
    // the distance from the camera.
    EXPECT_EQ(p.m32, -1.0f);
    EXPECT_EQ(p.m33, 0.0f);
}

TEST(Matrix4x4, OrthoAndFrustumMapTheirBoxToTheClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -2, -0.5f}), {-1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 2, -10}), {1, 1, 1}, 1e-5f));
    // The side limits of a frustum are measured on the near plane, which is why the corner {1, 1}
    // is tested at z = -1.
    const Matrix4x4 f = Matrix4x4::Frustum(-1, 1, -1, 1, 1, 10);
    EXPECT_TRUE(Near(f.MultiplyPoint({1, 1, -1}), {1, 1, -1}, 1e-5f));
    EXPECT_NEAR(f.MultiplyPoint({0, 0, -10}).z, 1.0f, 1e-5f);
    // Column 0 holds the horizontal factor. The half height on the near plane is near * tan(fov /
    // 2), with 30 degrees as half of 60, and the aspect widens it; both sides come to 1 / (1.5 *
    // tan 30), about 1.155.
    EXPECT_TRUE(Near(
        Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000).GetColumn(0),
        Matrix4x4::Frustum(-0.3f * 1.5f * std::tan(30 * Mathf::Deg2Rad),
                           0.3f * 1.5f * std::tan(30 * Mathf::Deg2Rad), -0.3f * std::tan(30 * Mathf::Deg2Rad),
                           0.3f * std::tan(30 * Mathf::Deg2Rad), 0.3f, 1000)
            .GetColumn(0),
        1e-4f));
}

TEST(Matrix4x4, LookAtPlacesAndTurnsTowardsTheTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up);
    // LookAt places an object in the world: its own origin lands on the eye point. A view matrix
    // would be the opposite mapping.
    EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, 0}), {1, 2, 3}));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3::forward));
    const Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero, {5, 0, 0}, Vector3::up);
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward), Vector3::right));
}

TEST(Matrix4x4, ProductAppliesTheRightFactorFirst) {
    const Matrix4x4 a = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    const Matrix4x4 b = Matrix4x4::Translate({0, 0, 1});
    const Vector3 p{0, 0, 0};
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-6f));
    // b moves the origin to {0, 0, 1} and a then turns +z onto +x. In the other order the result
    // would be {0, 0, 1}.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), {1, 0, 0}, 1e-6f));
}

}  // namespace
}  // namespace platform
