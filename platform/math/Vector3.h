#pragma once
// A 3D vector of floats: x right, y up, +z forward (left-handed). Equality is approximate: two vectors
// are equal when their squared distance is below 1e-10 (so == is not transitive).

#include <cmath>
#include <iosfwd>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace platform {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // Component 0 (x), 1 (y) or 2 (z); std::out_of_range otherwise.
    float operator[](int index) const;
    float& operator[](int index);

    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // This vector scaled to length 1, or zero when its length is below 1e-5.
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }
    void Scale(const Vector3& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static float Distance(const Vector3& a, const Vector3& b);
    // Unsigned angle in degrees, 0..180, for vectors of any length; 0 when either is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle(from, to), negative when Cross(from, to) points against axis (so +x to +z about +y is -90).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Moves by at most maxDistanceDelta, never past target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    // The part of vector along onNormal (zero for a zero normal).
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    // The part of vector in the plane through the origin with this normal.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(const Vector3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(const Vector3& a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, const Vector3& a) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator/(const Vector3& a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
// Approximate: squared distance below 1e-10.
bool operator==(const Vector3& a, const Vector3& b);

// The engine converts between 2D and 3D vectors implicitly; here the conversions are spelled out.
constexpr Vector3 ToVector3(const Vector2& v) {
    return {v.x, v.y, 0.0f};
}
constexpr Vector2 ToVector2(const Vector3& v) {
    return {v.x, v.y};
}

// Diagnostic text "(x, y, z)" for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Vector3& v);

}  // namespace platform
