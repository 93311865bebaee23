#pragma once
// An RGBA colour of floats (nominally 0..1, not clamped), and its 8-bit form Color32. A default Color is
// (0, 0, 0, 0). Equality is approximate, as for Vector4.

#include <cstdint>
#include <iosfwd>

#include "platform/math/Vector4.h"

namespace platform {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    // The engine's yellow is (1, 235/255, 4/255, 1), not pure (1, 1, 0).
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // Component 0..3 (r, g, b, a); std::out_of_range otherwise.
    float operator[](int index) const;
    float& operator[](int index);

    // Perceived brightness (Rec. 601 weights).
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max({r, g, b}); }
    // The colour converted between the sRGB curve and linear light (alpha kept).
    Color linear() const;
    Color gamma() const;

    static Color Lerp(const Color& from, const Color& to, float t);
    static Color LerpUnclamped(const Color& from, const Color& to, float t);

    Color& operator+=(const Color& c) {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
        return *this;
    }
    Color& operator-=(const Color& c) {
        r -= c.r;
        g -= c.g;
        b -= c.b;
        a -= c.a;
        return *this;
    }
    Color& operator*=(float d) {
        r *= d;
        g *= d;
        b *= d;
        a *= d;
        return *this;
    }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Component-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float d) {
    return {c.r * d, c.g * d, c.b * d, c.a * d};
}
constexpr Color operator*(float d, const Color& c) {
    return {c.r * d, c.g * d, c.b * d, c.a * d};
}
constexpr Color operator/(const Color& c, float d) {
    return {c.r / d, c.g / d, c.b / d, c.a / d};
}
// Approximate: as Vector4, squared distance below 1e-10.
bool operator==(const Color& x, const Color& y);

constexpr Vector4 ToVector4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
constexpr Color ToColor(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

// A colour of four bytes. Converting from Color clamps each component to 0..1 and rounds to 0..255.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    static Color32 FromColor(const Color& c);
    Color ToColor() const;
    static Color32 Lerp(const Color32& from, const Color32& to, float t);
    static Color32 LerpUnclamped(const Color32& from, const Color32& to, float t);
};

constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Diagnostic text "RGBA(r, g, b, a)" for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Color& c);
std::ostream& operator<<(std::ostream& out, const Color32& c);

}  // namespace platform
