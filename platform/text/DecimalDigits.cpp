/*
 * Turns doubles, floats and integers into a run of significant digits plus a decimal scale, and
 * rounds such runs. std::to_chars produces the text in each conversion; the code then drops the
 * point, moves leading zeros into the scale and strips trailing zeros. RoundDigits works in place
 * on the result, and a carry can raise the scale, so read the scale again after calling it.
 */
#include "platform/text/DecimalDigits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// Trailing zeros carry no value because the scale counts from the front: "1200" with scale 4
// becomes "12", still with scale 4. A run of zeros alone becomes the empty form of zero, whose
// scale must be 0.
void StripTrailingZeros(DecimalDigits& number) {
    const std::size_t last = number.digits.find_last_not_of('0');
    number.digits.resize(last == std::string::npos ? 0 : last + 1);
    if (number.digits.empty()) number.scale = 0;
}

// Reads the "d.ddde+XX" text of std::to_chars in scientific form.
DecimalDigits FromScientificText(std::string_view text, bool negative) {
    DecimalDigits number;
    number.negative = negative;
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') number.digits += c;
    }
    std::string_view exponentText = text.substr(e + 1);
    const bool negativeExponent = exponentText.front() == '-';
    exponentText.remove_prefix(1);  // to_chars always writes the exponent's sign
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The scientific text has one digit before the point, while the scale assumes none, hence the
    // extra 1: 1.5e+02 is 0.15 × 10^3, so the scale is 3.
    number.scale = (negativeExponent ? -exponent : exponent) + 1;
    StripTrailingZeros(number);
    return number;
}

template <class Float>
DecimalDigits Shortest(Float value) {
    const bool negative = std::signbit(value);
    // Zero is answered here because it has no significant digits; the sign bit still tells -0.0
    // from 0.0.
    if (value == 0) return DecimalDigits{{}, 0, negative};
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::scientific);
    return FromScientificText(std::string_view(buffer.data(), result.ptr), negative);
}

}  // namespace

DecimalDigits ExactDigits(double value) {
    const bool negative = std::signbit(value);
    if (value == 0) return DecimalDigits{{}, 0, negative};
    const double magnitude = std::fabs(value);

    // magnitude = mantissa × 2^exponent; the expansion needs one fraction digit per binary place
    // below the lowest set bit, so fixed notation with that many digits is exact, with no rounding.
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    // frexp gives a fraction in [0.5, 1), so scaling by 2^53 yields a whole, nonzero number
    // without loss. For 0.75 it is 3 × 2^51 with exponent 0, so the lowest set bit stands for 2^-2
    // and two fraction digits suffice.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
    const int fractionDigits = lowestBit < 0 ? -lowestBit : 0;

    // The extra 330 characters cover the integer part, at most 309 digits for a double, and the
    // point.
    std::string buffer(static_cast<std::size_t>(fractionDigits) + 330, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, fractionDigits);
    const std::string_view text(buffer.data(), result.ptr);

    DecimalDigits number;
    number.negative = negative;
    const std::size_t point = text.find('.');
    const std::string_view integerPart = text.substr(0, point);
    number.digits.assign(integerPart);
    if (point != std::string_view::npos) number.digits.append(text.substr(point + 1));
    number.scale = static_cast<int>(integerPart.size());
    // Leading zeros move into the scale: 0.0625 arrives as "00625" with scale 1, and dropping two
    // zeros leaves "625" with scale -1. A nonzero digit is sure to exist, since zero returned
    // earlier and the text is exact.
    const std::size_t first = number.digits.find_first_not_of('0');
    number.digits.erase(0, first);
    number.scale -= static_cast<int>(first);
    StripTrailingZeros(number);
    return number;
}

DecimalDigits ShortestDigits(double value) {
    return Shortest(value);
}
DecimalDigits ShortestDigits(float value) {
    return Shortest(value);
}

DecimalDigits IntegerDigits(bool negative, std::uint64_t magnitude) {
    DecimalDigits number;
    // Zero leaves before the sign is copied, so an integer zero is never negative.
    if (magnitude == 0) return number;
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    number.digits.assign(buffer.data(), result.ptr);
    number.scale = static_cast<int>(number.digits.size());
    number.negative = negative;
    StripTrailingZeros(number);
    return number;
}

void RoundDigits(DecimalDigits& number, int count) {
    std::string& digits = number.digits;
    const int length = static_cast<int>(digits.size());
    if (count >= length) return;
    // With a negative count the first digit lies at least one place below the first dropped
    // position, so the value is under a tenth of the last kept unit and rounds to zero. A count of
    // 0 goes on, because the first digit can still round up to 1.
    if (count < 0) {
        digits.clear();
        number.scale = 0;
        return;
    }
    int kept = count;
    if (digits[static_cast<std::size_t>(count)] >= '5') {
        // A carry turns nines into zeros, which are dropped rather than stored: "1996" cut to
        // three digits becomes "2" with the same scale. The digit that takes the carry ends up
        // nonzero, so this path needs no stripping.
        while (kept > 0 && digits[static_cast<std::size_t>(kept - 1)] == '9')
            --kept;
        if (kept > 0) {
            ++digits[static_cast<std::size_t>(kept - 1)];
        } else {
            // All nines (or nothing kept): the value becomes the next power of ten.
            digits = "1";
            kept = 1;
            ++number.scale;
        }
        digits.resize(static_cast<std::size_t>(kept));
        return;
    }
    // Cutting without a carry can expose zeros, as when "1002" cut to three digits leaves "100",
    // so the run is stripped again.
    digits.resize(static_cast<std::size_t>(kept));
    StripTrailingZeros(number);
}

}  // namespace platform
