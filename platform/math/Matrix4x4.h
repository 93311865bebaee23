#pragma once
// A 4x4 float matrix for column vectors (M * v). Elements are named m<row><column>; translation sits in
// m03, m13, m23. Fields are laid out column by column (m00, m10, m20, m30, m01, ...), the order OpenGL
// reads. A default matrix is all zeros; `identity` is the identity.

#include <iosfwd>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w) {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Element by row and column (0..3 each); std::out_of_range otherwise.
    float operator()(int row, int column) const;
    float& operator()(int row, int column);
    // Element by column-major index (row + 4 * column), 0..15.
    float operator[](int index) const;
    float& operator[](int index);

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);

    // Translation, then rotation, then scale applied to a point: M = T * R * S.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    void SetTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        *this = TRS(position, rotation, scale);
    }
    static Matrix4x4 Translate(const Vector3& translation);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);

    // OpenGL clip space: camera looking down -z, depth -1 (near) .. 1 (far). fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    // A placement (not a view matrix): at `from`, +z turned towards `to`, +y as near to `up` as it can.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    float determinant() const;
    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    bool isIdentity() const;

    // The rotation of a TRS matrix (scale divided out of the axes).
    Quaternion rotation() const;
    // The lengths of the first three columns: the scale of a TRS matrix without skew.
    Vector3 lossyScale() const;

    // The point transformed, divided by the resulting w (for projections).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // The point transformed by the affine part only (faster; for TRS matrices).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // The direction transformed by the 3x3 part (no translation).
    Vector3 MultiplyVector(const Vector3& vector) const;
};

inline constexpr Matrix4x4 Matrix4x4::identity{
    {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);
// Approximate, column by column as Vector4.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

// Diagnostic text, one row per line, for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& m);

}  // namespace platform
