/*
 * Defines a four-component float vector with inline arithmetic, much of it usable in constant
 * expressions. Normalizing, interpolation, projection and equality are only declared here and are
 * defined out of line. The compound operators change the vector in place, while the free operators
 * return a new one. Conversions to and from Vector2 and Vector3 are named functions, so a change
 * of dimension shows at the call.
 */
#pragma once
// A 4D vector of floats (homogeneous points, matrix rows and columns). Equality is approximate: squared
// distance below 1e-10.

#include <cmath>
#include <iosfwd>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// Keeps no invariant between its fields: nothing here forces unit length or a particular w.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w stays at its default 0, so a homogeneous point has to pass w = 1 through the four-argument
    // constructor.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}

    // Only declared here, because the struct is still incomplete at this point; the constexpr
    // definitions follow it.
    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    // Component 0..3 (x, y, z, w); std::out_of_range otherwise.
    float operator[](int index) const;
    // Returns a reference into this vector, so it is valid only as long as the vector itself.
    float& operator[](int index);

    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // w counts like the other components: (1, 2, 2, 4) gives 1 + 4 + 4 + 16 = 25, so magnitude()
    // is 5.
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // This vector scaled to length 1, or zero when its length is below 1e-5.
    Vector4 normalized() const;
    // Overwrites this vector, which becomes zero when it is too short to normalize; the static
    // overload returns a copy instead.
    void Normalize() { *this = normalized(); }
    void Scale(const Vector4& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
        w *= scale.w;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
    static float Distance(const Vector4& a, const Vector4& b);
    // t is clamped to 0..1 here, unlike in LerpUnclamped, so the result stays between a and b.
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Project(const Vector4& vector, const Vector4& onNormal);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Min(const Vector4& a, const Vector4& b);
    static Vector4 Max(const Vector4& a, const Vector4& b);

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    Vector4& operator+=(const Vector4& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    Vector4& operator-=(const Vector4& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    // d is not checked: dividing by zero leaves infinite or NaN components.
    Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }
};

// Being inline, each constant is one shared object however many files include this header.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, const Vector4& a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
// Approximate: squared distance below 1e-10.
bool operator==(const Vector4& a, const Vector4& b);

// Spelled-out versions of the engine's implicit conversions (missing components are 0).
constexpr Vector4 ToVector4(const Vector3& v) {
    // With w = 0 a 4x4 matrix's translation has no effect on the result, which suits directions; a
    // position needs w set to 1.
    return {v.x, v.y, v.z, 0.0f};
}
constexpr Vector4 ToVector4(const Vector2& v) {
    return {v.x, v.y, 0.0f, 0.0f};
}
// w is dropped, not divided by: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
constexpr Vector3 ToVector3(const Vector4& v) {
    return {v.x, v.y, v.z};
}
constexpr Vector2 ToVector2(const Vector4& v) {
    return {v.x, v.y};
}

// Diagnostic text "(x, y, z, w)" for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Vector4& v);

}  // namespace platform
