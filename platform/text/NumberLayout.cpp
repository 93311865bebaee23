/*
 * Writes a digit run and its scale as fixed, scientific or general text at the end of the caller's
 * string. A cursor walks the significant digits, and the fixed and scientific layouts fill with
 * zeros once it passes the last one. Signs and rounding are the caller's work and must come first,
 * since digits that do not fit are simply not written.
 */
#include "platform/text/NumberLayout.h"

#include <array>
#include <charconv>
#include <cstddef>

namespace platform {

namespace {

// The next digit, or "0" once the significant digits run out.
char NextDigit(const DecimalDigits& number, std::size_t& cursor) {
    return cursor < number.digits.size() ? number.digits[cursor++] : '0';
}

}  // namespace

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool showPlus) {
    out += letter;
    if (exponent < 0) {
        out += '-';
    } else if (showPlus) {
        out += '+';
    }
    std::array<char, 16> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), exponent < 0 ? -exponent : exponent);
    const int written = static_cast<int>(result.ptr - buffer.data());
    // Padding goes between the sign and the digits: -5 with three digits gives -005 after the
    // letter.
    if (written < minDigits) out.append(static_cast<std::size_t>(minDigits - written), '0');
    out.append(buffer.data(), result.ptr);
}

void AppendFixed(std::string& out, const DecimalDigits& number, int decimals, bool grouped) {
    std::size_t cursor = 0;
    int position = number.scale;  // integer digits still to write
    if (position > 0) {
        while (position > 0) {
            out += NextDigit(number, cursor);
            --position;
            // A comma goes in when a multiple of three digits remains, but not after the last:
            // "12" with scale 4 gets one after the 1, giving 1,200.
            if (grouped && position > 0 && position % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals <= 0) return;
    out += '.';
    // A negative scale means zeros between the point and the first digit: 0.05 has scale -1 and
    // gets one. The count is capped so that it cannot exceed the decimals asked for.
    if (position < 0) {
        const int zeros = -position < decimals ? -position : decimals;
        out.append(static_cast<std::size_t>(zeros), '0');
        decimals -= zeros;
    }
    for (; decimals > 0; --decimals)
        out += NextDigit(number, cursor);
}

void AppendScientific(std::string& out, const DecimalDigits& number, int significant, char letter) {
    std::size_t cursor = 0;
    out += NextDigit(number, cursor);
    if (significant != 1) out += '.';
    for (int i = 1; i < significant; ++i)
        out += NextDigit(number, cursor);
    // The first digit stands before the point, so the exponent is one less than the scale. Zero
    // has no digits and takes exponent 0 instead of -1.
    AppendExponent(out, number.digits.empty() ? 0 : number.scale - 1, letter, 3, true);
}

void AppendGeneral(std::string& out, const DecimalDigits& number, int maxDigits, char letter) {
    int position = number.scale;
    // Scale -3 is the last fixed case: 0.0001 stays as it is, while 0.00001 has scale -4 and
    // becomes 1E-05.
    const bool scientific = position > maxDigits || position < -3;
    // One integer digit is the scientific form; the exponent below therefore uses the untouched
    // scale of the number.
    if (scientific) position = 1;
    std::size_t cursor = 0;
    if (position > 0) {
        for (; position > 0; --position)
            out += NextDigit(number, cursor);
    } else {
        out += '0';
    }
    if (cursor < number.digits.size() || position < 0) {
        out += '.';
        for (; position < 0; ++position)
            out += '0';
        out.append(number.digits, cursor);
    }
    if (scientific) AppendExponent(out, number.scale - 1, letter, 2, true);
}

}  // namespace platform
