#pragma once
// The default text form of simple values, as the runtime that the game's data was written with
// prints them (invariant culture), and the parsers that read that text back — also the text that
// save data stores.
//
// Floats and doubles print as the shortest text that reads back to the same value, in fixed form
// unless the exponent is below -4 or at least 9 (float) / 17 (double): "3000", "12.5", "1E-05",
// "1.5E+20", "-0", "NaN", "Infinity", "-Infinity". Booleans print "True" and "False".

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/NumberFormat.h"

namespace platform {

std::string ToText(double value);
std::string ToText(float value);
std::string ToText(bool value);
template <FormattableInteger T>
std::string ToText(T value) {
    return FormatNumber(value, "D");
}

// Parsers for what the functions above write: an optional "-", digits with an optional "." and an
// optional exponent ("E+15", "e-5"), or "NaN", "Infinity", "-Infinity". No spaces, no "+" in front,
// nothing after. A floating-point value too large for the type reads as an infinity and one too
// small as zero, as the runtime does. Anything else gives no value.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// An optional "-" and decimal digits, within the type's range.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
// "True" or "False", in any letter case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace platform
