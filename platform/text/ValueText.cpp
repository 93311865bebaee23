/*
 * Writes numbers and booleans as text and reads such text back strictly, giving a value only when
 * the whole text fits. Numbers are written by FormatNumber and read by std::from_chars, which does
 * not depend on the locale, inside one template for floating-point types and one for integers. The
 * two differ on range: an integer that does not fit gives no value, while a floating-point number
 * becomes an infinity or a zero, chosen by IsAboveOne.
 */
#include "platform/text/ValueText.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace platform {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        // Only ASCII letters are folded; other bytes must match exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// For a number text out of the type's range: whether it is too large (rather than too small),
// i.e. whether its first significant digit stands left of the decimal point.
bool IsAboveOne(std::string_view text) {
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    long long order = 0;  // decimal position of the first significant digit, 1 = units
    bool seenPoint = false;
    bool seenSignificant = false;
    long long integerDigits = 0;
    long long leadingFractionZeros = 0;
    // Relies on text that from_chars has already matched to its end, so only digits and a point
    // come before the exponent. "120.5" gives order 3, "0.0012" gives -2.
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.') {
            seenPoint = true;
        } else if (!seenSignificant && c == '0') {
            if (seenPoint) ++leadingFractionZeros;
        } else {
            if (!seenSignificant && seenPoint) order = -leadingFractionZeros;
            seenSignificant = true;
            if (!seenPoint) ++integerDigits;
        }
    }
    if (integerDigits > 0) order = integerDigits;
    long long exponent = 0;
    if (i < text.size()) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        for (; i < text.size(); ++i) {
            // The cap keeps a very long exponent from overflowing; past it the size no longer
            // matters, only the sign.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    // "1E+400" gives 1 + 400, above zero and so too large; "1E-400" gives 1 - 400, so too small.
    return order + exponent > 0;
}

template <class Float>
std::optional<Float> ParseFloatingPoint(std::string_view text) {
    if (text == "NaN") return std::numeric_limits<Float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<Float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<Float>::infinity();

    // std::from_chars also reads "inf", "nan" and the like; only plain decimal numbers go there.
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // Also turns away empty text and a lone "-".
    if (start >= text.size() || !(IsDigit(text[start]) || text[start] == '.')) return std::nullopt;

    Float value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Tested before the range error, because from_chars reports the end of the number in that case
    // too: "1E+999x" is refused, not read as infinity.
    if (result.ptr != end) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        const Float magnitude = IsAboveOne(text) ? std::numeric_limits<Float>::infinity() : Float{0};
        // The sign is kept for zero as well, so a negative number too small for the type reads as
        // -0.
        return start == 1 ? -magnitude : magnitude;
    }
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
    Integer value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // All three tests are needed: "12a" stops early at the "a", and 3000000000 as an int32
    // consumes every digit but reports a range error.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string ToText(double value) {
    return FormatNumber(value, "");
}
std::string ToText(float value) {
    return FormatNumber(value, "");
}
std::string ToText(bool value) {
    return value ? "True" : "False";
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloatingPoint<double>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloatingPoint<float>(text);
}
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoringCase(text, "True")) return true;
    if (EqualsIgnoringCase(text, "False")) return false;
    return std::nullopt;
}

}  // namespace platform
