#pragma once
// A rotation as a quaternion, stored and constructed as (x, y, z, w). Default-constructed it is
// (0, 0, 0, 0), not a rotation; `identity` is (0, 0, 0, 1). Angles are in degrees; a positive rotation
// about +y turns +z towards +x. Euler angles apply z, then x, then y.

#include <iosfwd>

#include "platform/math/Vector3.h"

namespace platform {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Component 0..3 (x, y, z, w); std::out_of_range otherwise.
    float operator[](int index) const;
    float& operator[](int index);

    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Rotation by z degrees about z, then x about x, then y about y: q = qy * qx * qz.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees);
    // The Euler angles (each in [0, 360)) that Euler() turns back into this rotation. With x at +-90
    // degrees (gimbal lock) z reads 0 and y carries the whole turn about the vertical.
    Vector3 eulerAngles() const;
    void eulerAngles(const Vector3& degrees) { *this = Euler(degrees); }

    // Rotation by angle degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    // The angle in 0..360 and a unit axis; the axis is +x when the angle is 0.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;

    // The rotation that maps +z to forward and keeps +y as near to upwards as it can. Never NaN: a zero
    // forward gives identity; a forward parallel to upwards gives the shortest rotation from +z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up) {
        *this = LookRotation(view, up);
    }
    // The shortest rotation that turns fromDirection to toDirection; identity if either is zero.
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    void SetFromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }
    // The rotation whose matrix columns are these orthonormal axes (the images of +x, +y, +z).
    static Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward);

    static Quaternion Inverse(const Quaternion& rotation);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees (0..180) between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Spherical interpolation along the short arc, t clamped to 0..1; the result is normalised.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the short arc, t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Unit length; identity when the length is (near) zero.
    static Quaternion Normalize(const Quaternion& q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// The rotation b followed by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// A rotation's matrix terms, as rotating a point uses them: made once, they rotate many points
// with the same operations, and so the same results, as `rotation * point` for each.
struct RotationTerms {
    float m00, m01, m02, m10, m11, m12, m20, m21, m22;

    explicit constexpr RotationTerms(const Quaternion& rotation) {
        const float x2 = rotation.x * 2.0f;
        const float y2 = rotation.y * 2.0f;
        const float z2 = rotation.z * 2.0f;
        const float xx = rotation.x * x2, yy = rotation.y * y2, zz = rotation.z * z2;
        const float xy = rotation.x * y2, xz = rotation.x * z2, yz = rotation.y * z2;
        const float wx = rotation.w * x2, wy = rotation.w * y2, wz = rotation.w * z2;
        m00 = 1.0f - (yy + zz), m01 = xy - wz, m02 = xz + wy;
        m10 = xy + wz, m11 = 1.0f - (xx + zz), m12 = yz - wx;
        m20 = xz - wy, m21 = yz + wx, m22 = 1.0f - (xx + yy);
    }
    constexpr Vector3 Rotate(const Vector3& point) const {
        return {m00 * point.x + m01 * point.y + m02 * point.z, m10 * point.x + m11 * point.y + m12 * point.z,
                m20 * point.x + m21 * point.y + m22 * point.z};
    }
};

// The point rotated by a unit quaternion (inline: every transform of a point goes through it).
constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    return RotationTerms(rotation).Rotate(point);
}
// Approximate: true when the dot product exceeds 1 - 1e-6, so q and -q (the same rotation)
// compare unequal.
bool operator==(const Quaternion& a, const Quaternion& b);

// Diagnostic text "(x, y, z, w)" for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace platform
