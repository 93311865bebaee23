/*
 * Builds, reads, combines and inverts 4x4 matrices that act on column vectors. Access by index
 * goes through kElements, a table of member pointers in the order row + 4 * column; CheckedIndex
 * and the matrix product rely on that same order, so they must change together. The transform
 * builders stack up: LookAt calls TRS, and TRS starts from Rotate, while the projection builders
 * fill in single elements of a zero or identity matrix. rotation and lossyScale read the parts of
 * a TRS matrix back from its first three columns.
 */
#include "platform/math/Matrix4x4.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <stdexcept>

namespace platform {

namespace {

// The elements in column-major order, so element access needs no pointer arithmetic across fields.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,  //
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,  //
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,  //
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

int CheckedIndex(int index) {
    if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
    return index;
}

// Row and column are checked separately because the combined index could hide a mistake: (4, 0)
// would give 4, a valid index that belongs to m01. A valid pair such as (1, 3) gives 1 + 3 * 4 =
// 13, the place of m13.
int CheckedIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index!");
    return row + column * 4;
}

// Copies the fields into an array so the matrix product can index them without a range check on
// each read.
std::array<float, 16> Elements(const Matrix4x4& m) {
    std::array<float, 16> elements{};
    for (std::size_t i = 0; i < 16; ++i)
        elements[i] = m.*kElements[i];
    return elements;
}

// Runs ahead of the element accessors, so a bad row or column number is reported as such and not
// as a bad matrix index.
void CheckVectorIndex(int index) {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid column or row index!");
}

}  // namespace

float Matrix4x4::operator()(int row, int column) const {
    return this->*kElements[CheckedIndex(row, column)];
}
// The reference points into this matrix and lasts no longer than it does.
float& Matrix4x4::operator()(int row, int column) {
    return this->*kElements[CheckedIndex(row, column)];
}
float Matrix4x4::operator[](int index) const {
    return this->*kElements[CheckedIndex(index)];
}
float& Matrix4x4::operator[](int index) {
    return this->*kElements[CheckedIndex(index)];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckVectorIndex(index);
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckVectorIndex(index);
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckVectorIndex(index);
    for (int row = 0; row < 4; ++row)
        (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckVectorIndex(index);
    for (int column = 0; column < 4; ++column)
        (*this)(index, column) = row[column];
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = Rotate(rotation);
    // Scaling the columns equals multiplying by a scale matrix on the right, so the scale acts
    // along the local axes before the rotation. Multiplying rows instead would scale after
    // rotating.
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& translation) {
    Matrix4x4 m = identity;
    m.m03 = translation.x;
    m.m13 = translation.y;
    m.m23 = translation.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // The columns are the images of the unit axes, so this agrees with quaternion * vector.
    const Vector3 right = q * Vector3::right;
    const Vector3 up = q * Vector3::up;
    const Vector3 forward = q * Vector3::forward;
    return {ToVector4(right), ToVector4(up), ToVector4(forward), {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 m = identity;
    m.m00 = scale.x;
    m.m11 = scale.y;
    m.m22 = scale.z;
    return m;
}

// Needs a non-zero aspect and zNear different from zFar, since both end up in divisors. Depth
// check with near 1 and far 3: m22 = -2 and m23 = -3, so z = -1 gives clip z -1 over w 1, which is
// -1, and z = -3 gives 3 over 3, which is 1.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float cotangent = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zFar * zNear / depth;
    // Makes clip w equal to -z, the distance in front of the camera; m33 has to stay 0 for that.
    m.m32 = -1.0f;
    return m;
}

// Maps each range linearly and leaves w at 1. With left 0 and right 4, m00 = 0.5 and m03 = -1, so
// x = 0 lands on -1 and x = 4 on 1. Opposite bounds must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f * zNear / (right - left);
    m.m11 = 2.0f * zNear / (top - bottom);
    // The off-centre shift sits in the z column, not in the translation, because it is later
    // divided by w = -z. With left 0, right 2 and near 1, m00 and m02 are both 1, so x = 0 at z =
    // -1 gives -1.
    m.m02 = (right + left) / (right - left);
    m.m12 = (top + bottom) / (top - bottom);
    m.m22 = -(zFar + zNear) / (zFar - zNear);
    m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

float Matrix4x4::determinant() const {
    // Laplace expansion over the 2x2 minors of the top two and bottom two rows.
    const float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    const float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    // Each c minor covers the two columns its s partner leaves out: s0 uses columns 0 and 1, c5
    // uses 2 and 3.
    const float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    const float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

// Divides the adjugate by the determinant, building both from the same twelve minors as
// determinant().
Matrix4x4 Matrix4x4::inverse() const {
    const float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    const float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    const float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    const float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The test is for exactly zero, so a small but usable determinant, such as 0.001 for a uniform
    // scale of 0.1, still inverts. NaN compares unequal to zero, hence the separate isfinite
    // check.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    const float k = 1.0f / det;
    Matrix4x4 r;
    r.m00 = (m11 * c5 - m12 * c4 + m13 * c3) * k;
    r.m01 = (-m01 * c5 + m02 * c4 - m03 * c3) * k;
    r.m02 = (m31 * s5 - m32 * s4 + m33 * s3) * k;
    r.m03 = (-m21 * s5 + m22 * s4 - m23 * s3) * k;
    r.m10 = (-m10 * c5 + m12 * c2 - m13 * c1) * k;
    r.m11 = (m00 * c5 - m02 * c2 + m03 * c1) * k;
    r.m12 = (-m30 * s5 + m32 * s2 - m33 * s1) * k;
    r.m13 = (m20 * s5 - m22 * s2 + m23 * s1) * k;
    r.m20 = (m10 * c4 - m11 * c2 + m13 * c0) * k;
    r.m21 = (-m00 * c4 + m01 * c2 - m03 * c0) * k;
    r.m22 = (m30 * s4 - m31 * s2 + m33 * s0) * k;
    r.m23 = (-m20 * s4 + m21 * s2 - m23 * s0) * k;
    r.m30 = (-m10 * c3 + m11 * c1 - m12 * c0) * k;
    r.m31 = (m00 * c3 - m01 * c1 + m02 * c0) * k;
    r.m32 = (-m30 * s3 + m31 * s1 - m32 * s0) * k;
    r.m33 = (m20 * s3 - m21 * s1 + m22 * s0) * k;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    // The constructor takes columns, so handing it the rows swaps the two.
    return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

// Compares exactly, unlike operator==, so a product that is off by rounding does not count as
// identity.
bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i) {
        if ((*this)[i] != identity[i]) return false;
    }
    return true;
}

// The sign of a scale cannot be traced to its axis. Scale(1, 1, -1) therefore yields a half turn
// about y, because x is flipped to match the reversed z.
Quaternion Matrix4x4::rotation() const {
    Vector3 right = ToVector3(GetColumn(0)).normalized();
    const Vector3 up = ToVector3(GetColumn(1)).normalized();
    const Vector3 forward = ToVector3(GetColumn(2)).normalized();
    // A mirrored basis (negative scale) is no rotation: take the mirror out of the x axis.
    if (Vector3::Dot(Vector3::Cross(right, up), forward) < 0.0f) right = -right;
    return Quaternion::FromAxes(right, up, forward);
}

// Lengths carry no sign, so a mirrored matrix is not restored by TRS from rotation() and
// lossyScale().
Vector3 Matrix4x4::lossyScale() const {
    return {ToVector3(GetColumn(0)).magnitude(), ToVector3(GetColumn(1)).magnitude(),
            ToVector3(GetColumn(2)).magnitude()};
}

// Needs a non-zero w. Under a Perspective matrix w is -p.z, so points in the camera's own plane
// have no image.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    return MultiplyPoint3x4(p) / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

// The result applies b first, then a: each of its columns is a times the matching column of b.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    const std::array<float, 16> x = Elements(a);
    const std::array<float, 16> y = Elements(b);
    std::array<float, 16> product{};
    for (std::size_t column = 0; column < 4; ++column) {
        for (std::size_t row = 0; row < 4; ++row) {
            product[row + 4 * column] = x[row] * y[4 * column] + x[row + 4] * y[4 * column + 1] +
                                        x[row + 8] * y[4 * column + 2] + x[row + 12] * y[4 * column + 3];
        }
    }
    Matrix4x4 result;
    for (std::size_t i = 0; i < 16; ++i)
        result.*kElements[i] = product[i];
    return result;
}

// Keeps w undivided, so clip-space coordinates come out as they are; v.w = 1 includes the
// translation and v.w = 0 drops it.
Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column) {
        if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row) {
        out << m(row, 0) << '\t' << m(row, 1) << '\t' << m(row, 2) << '\t' << m(row, 3) << '\n';
    }
    return out;
}

}  // namespace platform
