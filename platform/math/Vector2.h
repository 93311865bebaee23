#pragma once
// A 2D vector of floats with the engine's conventions. Equality is approximate: two vectors are equal
// when their squared distance is below 1e-10 (so == is not transitive).

#include <cmath>
#include <iosfwd>

#include "platform/math/Mathf.h"

namespace platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Component 0 (x) or 1 (y); std::out_of_range otherwise.
    float operator[](int index) const;
    float& operator[](int index);

    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // This vector scaled to length 1, or zero when its length is below 1e-5.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    void Scale(const Vector2& scale) {
        x *= scale.x;
        y *= scale.y;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
    static float Magnitude(const Vector2& v) { return v.magnitude(); }
    static float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static float Distance(const Vector2& a, const Vector2& b);
    static float SqrDistance(const Vector2& a, const Vector2& b);
    // Unsigned angle in degrees, 0..180, for vectors of any length; 0 when either is (near) zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle with the sign of the turn from `from` to `to` (positive counter-clockwise).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(const Vector2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
// Component-wise product and quotient (2D vectors only).
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator*(const Vector2& a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, const Vector2& a) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator/(const Vector2& a, float d) {
    return {a.x / d, a.y / d};
}
// Approximate: squared distance below 1e-10.
bool operator==(const Vector2& a, const Vector2& b);

// Diagnostic text "(x, y)" for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace platform
