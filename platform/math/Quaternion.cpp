#include "platform/math/Quaternion.h"

#include "platform/math/ComponentIndex.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace platform {

namespace {

// Within this of 1, the dot product of two unit quaternions counts as the same rotation.
constexpr float kEqualDot = 1.0f - 1e-6f;
// Below this cosine of the x angle, reading Euler angles treats x as exactly +-90 (gimbal lock). Folding
// z into y there moves the rotation by at most this many radians per radian of z.
constexpr float kGimbalCosine = 1e-5f;
// Below this the angle between two unit quaternions (in radians, on the 4D sphere) is interpolated
// linearly, since sin(theta) in the spherical weights would be all rounding.
constexpr float kSlerpLinearAngle = 1e-3f;

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Quaternion Difference(const Quaternion& a, const Quaternion& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
float Length(const Quaternion& q) {
    return std::sqrt(Quaternion::Dot(q, q));
}

// The angle between two unit quaternions as 4D vectors, accurate near 0 (unlike acos of the dot).
float SphereAngle(const Quaternion& a, const Quaternion& b) {
    return 2.0f * std::atan2(Length(Difference(a, b)), Length(Sum(a, b)));
}

float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees + 0.0f;  // no negative zero
}

}  // namespace

namespace {
constexpr float Quaternion::*kQuaternionFields[] = {&Quaternion::x, &Quaternion::y, &Quaternion::z,
                                                    &Quaternion::w};
}  // namespace

float Quaternion::operator[](int index) const {
    return math_detail::FieldAt(*this, index, kQuaternionFields, "Invalid Quaternion index!");
}

float& Quaternion::operator[](int index) {
    return math_detail::FieldAt(*this, index, kQuaternionFields, "Invalid Quaternion index!");
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float halfX = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float halfY = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float halfZ = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion aboutX{std::sin(halfX), 0.0f, 0.0f, std::cos(halfX)};
    const Quaternion aboutY{0.0f, std::sin(halfY), 0.0f, std::cos(halfY)};
    const Quaternion aboutZ{0.0f, 0.0f, std::sin(halfZ), std::cos(halfZ)};
    return aboutY * aboutX * aboutZ;
}

Quaternion Quaternion::Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 Quaternion::eulerAngles() const {
    const float lengthSquared = Dot(*this, *this);
    if (!(lengthSquared > 0.0f) || !std::isfinite(lengthSquared)) return Vector3::zero;
    // x from the rotation matrix of the normalised quaternion (R = Ry * Rx * Rz):
    //   m12 = -sin x, m10 = cos x sin z, m11 = cos x cos z. x lies in -90..90.
    const float s = 2.0f / lengthSquared;
    const float m10 = s * (x * y + w * z);
    const float m11 = 1.0f - s * (x * x + z * z);
    const float m12 = s * (y * z - w * x);
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    const float angleX = std::atan2(sinX, cosX);
    // y and z from the half-angle sums, which stay well conditioned up to gimbal lock:
    //   w - x = (cos x/2 - sin x/2) cos((y+z)/2),  y + z = (cos x/2 - sin x/2) sin((y+z)/2)
    //   w + x = (cos x/2 + sin x/2) cos((y-z)/2),  y - z = (cos x/2 + sin x/2) sin((y-z)/2)
    const float sum = 2.0f * std::atan2(y + z, w - x);
    const float difference = 2.0f * std::atan2(y - z, w + x);
    float angleY = 0.5f * (sum + difference);
    float angleZ = 0.5f * (sum - difference);
    if (cosX < kGimbalCosine) {
        // x = +-90: only y - z (at +90) or y + z (at -90) is defined. Put it all in y.
        angleY = sinX > 0.0f ? difference : sum;
        angleZ = 0.0f;
    }
    return {WrapDegrees(angleX * Mathf::Rad2Deg), WrapDegrees(angleY * Mathf::Rad2Deg),
            WrapDegrees(angleZ * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
    const Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) return identity;
    const float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const Vector3 v{q.x, q.y, q.z};
    const float sinHalf = v.magnitude();
    angleDegrees = 2.0f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 1e-8f ? v / sinHalf : Vector3::right;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    const Vector3 r = Vector3::Cross(upwards.normalized(), f).normalized();
    if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, f);
    return FromAxes(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    const Vector3 a = fromDirection.normalized();
    const Vector3 b = toDirection.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    const float cosPlusOne = 1.0f + Vector3::Dot(a, b);
    if (cosPlusOne < 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // (a x b, 1 + a.b) is the half-angle rotation scaled by 2 cos(angle / 2).
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize(Quaternion{c.x, c.y, c.z, cosPlusOne});
}

Quaternion Quaternion::FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    // Take the square root of the largest of 4w^2, 4x^2, 4y^2, 4z^2 so nothing divides by a small number.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    const Quaternion conjugate{-rotation.x, -rotation.y, -rotation.z, rotation.w};
    const float lengthSquared = Dot(rotation, rotation);
    if (!(lengthSquared > 0.0f)) return conjugate;
    return Scaled(conjugate, 1.0f / lengthSquared);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion na = Normalize(a);
    Quaternion nb = Normalize(b);
    if (Dot(na, nb) < 0.0f) nb = Scaled(nb, -1.0f);
    // The rotation angle is twice the angle between the quaternions on the 4D sphere.
    return Mathf::Min(2.0f * SphereAngle(na, nb) * Mathf::Rad2Deg, 180.0f);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion na = Normalize(a);
    Quaternion nb = Normalize(b);
    if (Dot(na, nb) < 0.0f) nb = Scaled(nb, -1.0f);  // the short arc
    const float theta = SphereAngle(na, nb);
    if (theta < kSlerpLinearAngle) return Normalize(Sum(na, Scaled(Difference(nb, na), t)));
    const float sinTheta = std::sin(theta);
    const float weightA = std::sin((1.0f - t) * theta) / sinTheta;
    const float weightB = std::sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(na, weightA), Scaled(nb, weightB)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion nearB = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(nearB, t)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    // Divide by the largest component first so tiny or huge quaternions neither underflow nor overflow.
    const float largest = Mathf::Max({std::fabs(q.x), std::fabs(q.y), std::fabs(q.z), std::fabs(q.w)});
    if (!(largest > 0.0f) || !std::isfinite(largest)) return identity;
    const Quaternion scaled = Scaled(q, 1.0f / largest);
    return Scaled(scaled, 1.0f / Length(scaled));
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > kEqualDot;
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace platform
