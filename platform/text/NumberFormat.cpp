/*
 * Formats numbers in three steps: parse the format, get the decimal digits, then round and lay
 * them out. Formats that are not a letter with digits go to the custom pattern formatter. The
 * floating-point and integer paths handle their own letters first and leave the rest to
 * FormatCommon, whose empty result makes them throw. Rounding must come before the layout, because
 * the Append functions do not round and the scale may change with a carry.
 */
#include "platform/text/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/text/CustomNumberFormat.h"
#include "platform/text/DecimalDigits.h"
#include "platform/text/NumberLayout.h"

namespace platform {

namespace {

constexpr int kMaxPrecision = 999;
constexpr int kDefaultDecimals = 2;                       // "F", "N", "P", "C" of the invariant culture
constexpr int kDefaultExponential = 6;                    // "E"
constexpr std::string_view kCurrencySymbol = "\xC2\xA4";  // "¤", the invariant culture's

struct StandardFormat {
    char letter;    // as written, so its case picks the exponent letter
    int precision;  // -1 when absent
};

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char ExponentLetter(char formatLetter) {
    return formatLetter >= 'a' ? 'e' : 'E';
}

[[noreturn]] void ThrowBadFormat(std::string_view format, std::string_view why) {
    throw std::invalid_argument("Numeric format \"" + std::string(format) + "\": " + std::string(why));
}

// A letter followed only by digits is a standard format; anything else is a custom pattern.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
    if (format.empty()) return StandardFormat{'G', -1};
    if (!IsAsciiLetter(format[0])) return std::nullopt;
    int precision = 0;
    bool tooLarge = false;
    // The scan goes on after the precision grows too large, because a later character that is not
    // a digit makes the text a custom pattern, not an error. Resetting to the limit keeps the next
    // multiplication from overflowing.
    for (std::size_t i = 1; i < format.size(); ++i) {
        const char c = format[i];
        if (c < '0' || c > '9') return std::nullopt;
        precision = precision * 10 + (c - '0');
        if (precision > kMaxPrecision) {
            tooLarge = true;
            precision = kMaxPrecision;
        }
    }
    if (tooLarge) ThrowBadFormat(format, "precision above 999 is not supported");
    // An absent precision stays distinct from zero: "F" gives -1 and later two decimals, while
    // "F0" gives none.
    return StandardFormat{format[0], format.size() == 1 ? -1 : precision};
}

int OrDefault(int precision, int fallback) {
    return precision < 0 ? fallback : precision;
}

void AppendSign(std::string& out, const DecimalDigits& number) {
    if (number.negative) out += '-';
}

// The layouts that integers and floating-point numbers share; `exact` is the exact value.
std::optional<std::string> FormatCommon(DecimalDigits exact, StandardFormat standard) {
    std::string out;
    switch (Upper(standard.letter)) {
        case 'E': {
            // The precision counts digits after the point, so one more is kept for the digit
            // before it: 12345 under "E2" keeps "123" and gives 1.23E+004.
            const int significant = OrDefault(standard.precision, kDefaultExponential) + 1;
            RoundDigits(exact, significant);
            AppendSign(out, exact);
            AppendScientific(out, exact, significant, ExponentLetter(standard.letter));
            return out;
        }
        case 'F':
        case 'N': {
            const int decimals = OrDefault(standard.precision, kDefaultDecimals);
            // The scale is the number of integer digits, so scale plus decimals is how many digits
            // to keep. The double nearest 2.675 is slightly below it, so "F2" keeps three digits
            // and gives 2.67.
            RoundDigits(exact, exact.scale + decimals);
            AppendSign(out, exact);
            AppendFixed(out, exact, decimals, Upper(standard.letter) == 'N');
            return out;
        }
        case 'P': {
            const int decimals = OrDefault(standard.precision, kDefaultDecimals);
            // Raising the scale by 2 multiplies by 100 without touching the digits. Zero must keep
            // scale 0, or AppendFixed would write "00" as its integer part.
            if (!exact.digits.empty()) exact.scale += 2;
            RoundDigits(exact, exact.scale + decimals);
            AppendSign(out, exact);  // invariant patterns "n %" and "-n %"
            AppendFixed(out, exact, decimals, true);
            out += " %";
            return out;
        }
        case 'C': {
            const int decimals = OrDefault(standard.precision, kDefaultDecimals);
            RoundDigits(exact, exact.scale + decimals);
            if (exact.negative) out += '(';  // invariant patterns "¤n" and "(¤n)"
            out += kCurrencySymbol;
            AppendFixed(out, exact, decimals, true);
            if (exact.negative) out += ')';
            return out;
        }
        // The caller decides what an unknown letter means; both callers throw with their own
        // message.
        default:
            return std::nullopt;
    }
}

std::string FormatFloatingPoint(double value, bool single, std::string_view format) {
    // These values return before the format is parsed, so they do not throw even under an invalid
    // format.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    const std::optional<StandardFormat> standard = ParseStandard(format);
    if (!standard) {
        DecimalDigits number = ExactDigits(value);
        // Taking fewer digits hides the binary remainder: 0.1f is exactly 0.10000000149..., and
        // seven digits bring it back to 0.1. The pattern formatter receives the digits already
        // cut.
        RoundDigits(number, single ? 7 : 15);
        return FormatCustomNumber(std::move(number), true, format);
    }

    const char letter = Upper(standard->letter);
    // "R" ignores its precision, and "G0" counts as "G" without one.
    if (letter == 'R' || (letter == 'G' && standard->precision <= 0)) {
        // Shortest round trip; fixed form up to the digits a round trip may need (9 or 17).
        DecimalDigits number = single ? ShortestDigits(static_cast<float>(value)) : ShortestDigits(value);
        // The limit handed to AppendGeneral decides where exponents begin, not how many digits are
        // written. For a double, 1e16 has scale 17 and stays in fixed form, while 1e17 has scale
        // 18 and becomes 1E+17.
        const int length = static_cast<int>(number.digits.size());
        const int roundTripDigits = single ? 9 : 17;
        std::string out;
        AppendSign(out, number);
        AppendGeneral(out, number, length > roundTripDigits ? length : roundTripDigits,
                      ExponentLetter(standard->letter));
        return out;
    }
    DecimalDigits exact = ExactDigits(value);
    if (letter == 'G') {
        // The precision serves twice, as the digits kept and as the limit for fixed form: 1234.5
        // under "G3" keeps "123" with scale 4, so it is written as 1.23E+03.
        RoundDigits(exact, standard->precision);
        std::string out;
        AppendSign(out, exact);
        AppendGeneral(out, exact, standard->precision, ExponentLetter(standard->letter));
        return out;
    }
    if (std::optional<std::string> out = FormatCommon(std::move(exact), *standard)) return *out;
    ThrowBadFormat(format, "not a format for floating-point numbers");
}

std::string Hexadecimal(std::uint64_t bits, int minDigits, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // The loop runs at least once so that zero gives "0". The lowest four bits come out first,
    // which is why each digit goes in at the front.
    do {
        out.insert(out.begin(), digits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    // An absent precision is -1 here and adds no padding.
    if (static_cast<int>(out.size()) < minDigits) {
        out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
    }
    return out;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    return FormatFloatingPoint(value, false, format);
}

std::string FormatNumber(float value, std::string_view format) {
    return FormatFloatingPoint(static_cast<double>(value), true, format);
}

std::string FormatNumber(const IntegerValue& value, std::string_view format) {
    const std::optional<StandardFormat> standard = ParseStandard(format);
    // The digits are made before the format is known to be custom because both paths start from
    // them.
    DecimalDigits exact = IntegerDigits(value.negative, value.magnitude);
    if (!standard) return FormatCustomNumber(std::move(exact), false, format);

    std::string out;
    switch (Upper(standard->letter)) {
        case 'G': {
            int maxDigits = standard->precision;
            if (maxDigits <= 0) {
                // The scale equals the count of integer digits, so the limit is never exceeded:
                // 1200 is "12" with scale 4, and the layout restores the zeros. Zero has scale 0
                // and still prints "0".
                maxDigits = static_cast<int>(exact.scale);  // every digit, never scientific
            } else {
                // A given precision can force an exponent: 1234 under "G2" becomes 1.2E+03.
                RoundDigits(exact, maxDigits);
            }
            AppendSign(out, exact);
            AppendGeneral(out, exact, maxDigits, ExponentLetter(standard->letter));
            return out;
        }
        case 'D': {
            AppendSign(out, exact);
            std::array<char, 24> buffer{};
            // The magnitude is converted afresh because the digit run has lost its trailing zeros.
            // The padding counts digits only and follows the sign, so -5 under "D3" gives -005.
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.magnitude);
            const int length = static_cast<int>(result.ptr - buffer.data());
            if (length < standard->precision)
                out.append(static_cast<std::size_t>(standard->precision - length), '0');
            out.append(buffer.data(), result.ptr);
            return out;
        }
        case 'X':
            // This works on the two's complement bits, already cut to the type's width, so an
            // 8-bit -1 gives FF and no minus sign is written.
            return Hexadecimal(value.bits, standard->precision, standard->letter == 'X');
        default:
            break;
    }
    if (std::optional<std::string> common = FormatCommon(std::move(exact), *standard)) return *common;
    ThrowBadFormat(format, "not a format for integers");
}

}  // namespace platform
