#pragma once
// Numbers under .NET's numeric format strings, in the invariant culture, locale-independent.
//
// Standard formats (a letter and an optional precision):
//   "G"/"Gn"  general; without a precision (or "G0") the shortest text that reads back
//   "R"       the shortest text that reads back (floating point only)
//   "F"/"Fn"  fixed point, n decimals (2 by default)      "N"/"Nn"  the same with "," groups
//   "E"/"En"  d.ddddddE+ddd, n decimals (6 by default)     "P"/"Pn"  × 100 and " %" (2 decimals)
//   "C"/"Cn"  "¤" currency form of the invariant culture   "D"/"Dn"  integers: at least n digits
//   "X"/"Xn"  integers: hexadecimal, two's complement in the value's own width, at least n digits
// Anything else is a custom pattern (see CustomNumberFormat.h). Floats are formatted from their exact
// value; a custom pattern first takes 7 (float) or 15 (double) significant digits, as the runtime
// does. Rounding is half away from zero. A floating-point value keeps its minus sign when it rounds
// to zero ("-0.00"). NaN and the infinities give "NaN", "Infinity" and "-Infinity" under any format.
// An unknown standard letter, a floating-point "D"/"X", an integer "R" or a precision above 999
// throw std::invalid_argument.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// An integer of any built-in type with its width, as the formatter needs it.
struct IntegerValue {
    bool negative = false;
    std::uint64_t magnitude = 0;
    std::uint64_t bits = 0;  // the value's two's complement bits, for hexadecimal
    int width = 32;          // the type's width in bits

    template <std::integral T>
    static IntegerValue Of(T value) {
        IntegerValue result;
        result.width = static_cast<int>(sizeof(T) * 8);
        const auto raw = static_cast<std::uint64_t>(value);  // sign-extends, modulo 2^64
        result.bits = result.width == 64 ? raw : raw & ((std::uint64_t{1} << result.width) - 1);
        if constexpr (std::is_signed_v<T>) {
            result.negative = value < 0;
            result.magnitude = result.negative ? std::uint64_t{0} - raw : raw;
        } else {
            result.magnitude = raw;
        }
        return result;
    }
};

// Built-in integer types other than bool and the character types.
template <class T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(const IntegerValue& value, std::string_view format);

template <FormattableInteger T>
std::string FormatNumber(T value, std::string_view format) {
    return FormatNumber(IntegerValue::Of(value), format);
}

}  // namespace platform
