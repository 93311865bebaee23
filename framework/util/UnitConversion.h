/*
 * Gives compile-time factors for length and angle, each the ratio of two units measured in the
 * same base unit.
 */
#pragma once
// Single-precision unit factors, built from base units.

namespace UnitConversion {

namespace detail {
inline constexpr float Pi = 3.14159274f;
inline constexpr float Metre = 1.0f;
inline constexpr float Kilometre = 1000.0f;
inline constexpr float Mile = 1609.344f;
inline constexpr float Second = 1.0f;
inline constexpr float Minute = 60.0f;
inline constexpr float Hour = 3600.0f;
inline constexpr float Kilogram = 1.0f;
inline constexpr float Radian = 1.0f;
inline constexpr float Degree = Pi / 180.0f;
inline constexpr float Revolution = 2.0f * Pi;
}  // namespace detail

// The source unit is divided by the target unit: 2 miles times 1609.344 is 3218.688 metres.
inline constexpr float MilesToMetres = detail::Mile / detail::Metre;
inline constexpr float MetresToMiles = detail::Metre / detail::Mile;
inline constexpr float RadToDeg = detail::Radian / detail::Degree;
// 90 degrees come to about 1.5708 radians.
inline constexpr float DegToRad = detail::Degree / detail::Radian;

}  // namespace UnitConversion
