/*
 * Float and byte colours: indexing, blending, colour space conversion and printing. Blends come in
 * pairs, where the clamped form limits t to 0..1 and passes it to the unclamped one. Byte colours
 * blend each channel in float and then return to a byte.
 */
#include "platform/math/Color.h"

#include "platform/math/ComponentIndex.h"

#include <ostream>
#include <stdexcept>

namespace platform {

namespace {

// Any float (even NaN or out of range) to a byte: clamped to 0..1, then rounded.
std::uint8_t ToByte(float component) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(component) * 255.0f));
}

// From 10 to 20 at t = 0.55 the value is 15.5, stored as 15; from 200 to 250 at t = 2 it is 300,
// stored as 255.
std::uint8_t LerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // Truncates like a cast, but an extrapolated value out of 0..255 is held at the ends.
    return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::ToIntClamped(value), 0, 255));
}

}  // namespace

namespace {
// The order here defines what an index means for both subscript operators: 0 is r and 3 is a.
constexpr float Color::*kColorFields[] = {&Color::r, &Color::g, &Color::b, &Color::a};
}  // namespace

float Color::operator[](int index) const {
    return math_detail::FieldAt(*this, index, kColorFields, "Invalid Color index!");
}

float& Color::operator[](int index) {
    return math_detail::FieldAt(*this, index, kColorFields, "Invalid Color index!");
}

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

// With t outside 0..1 the channels extrapolate and are not limited: 0.5 to 1 at t = 2 gives 1.5.
Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool operator==(const Color& x, const Color& y) {
    return ToVector4(x) == ToVector4(y);
}

Color32 Color32::FromColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Dividing by 255 maps 0 and 255 to exactly 0 and 1, so FromColor restores those ends unchanged.
Color Color32::ToColor() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

Color32 Color32::Lerp(const Color32& from, const Color32& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(const Color32& from, const Color32& to, float t) {
    return {LerpByte(from.r, to.r, t), LerpByte(from.g, to.g, t), LerpByte(from.b, to.b, t),
            LerpByte(from.a, to.a, t)};
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& out, const Color32& c) {
    // The channels are widened to int because a stream prints a std::uint8_t as a character, not
    // as a number.
    return out << "RGBA(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
}

}  // namespace platform
