/*
 * Lays a decimal number out after a custom pattern in two passes. Analyse counts the placeholders
 * and finds the decimal point, scaling, grouping and exponent; FormatCustomNumber scales and
 * rounds the digits accordingly, then walks the pattern again to write them. Both passes must step
 * over quoted text, escaped characters and exponent zeros alike, or the counts no longer fit the
 * placeholders met while writing. During the second pass digitPos tracks the place value and
 * cursor the next digit to take.
 */
#include "platform/text/CustomNumberFormat.h"

#include <climits>
#include <stdexcept>
#include <vector>

#include "platform/text/NumberLayout.h"

namespace platform {

namespace {

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030 in UTF-8

bool IsPerMilleAt(std::string_view format, std::size_t index) {
    return format.substr(index, 3) == kPerMille;
}

// What the first pass over the pattern finds.
struct Pattern {
    int digitCount = 0;       // digit placeholders
    int decimalPos = -1;      // placeholders before the decimal point
    int firstZero = INT_MAX;  // index of the first "0" placeholder
    int lastZero = 0;         // one past the index of the last "0" placeholder
    int scaleAdjust = 0;      // powers of ten from "%", "‰" and scaling commas
    bool grouping = false;
    bool scientific = false;
};

Pattern Analyse(std::string_view format) {
    Pattern p;
    int commaPos = -1;
    int commaCount = 0;
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '#':
                ++p.digitCount;
                break;
            case '0':
                if (p.firstZero == INT_MAX) p.firstZero = p.digitCount;
                ++p.digitCount;
                p.lastZero = p.digitCount;
                break;
            case '.':
                if (p.decimalPos < 0) p.decimalPos = p.digitCount;
                break;
            // A comma counts only after a digit placeholder and before the point. commaPos holds
            // the placeholder count at the latest run of commas and commaCount the length of that
            // run. When another run follows, the earlier one is taken as grouping.
            case ',':
                if (p.digitCount > 0 && p.decimalPos < 0) {
                    if (commaPos >= 0) {
                        if (commaPos == p.digitCount) {
                            ++commaCount;
                            break;
                        }
                        p.grouping = true;
                    }
                    commaPos = p.digitCount;
                    commaCount = 1;
                }
                break;
            case '%':
                p.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch)
                    ++src;
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case 'E':
            case 'e':
                if ((src < format.size() && format[src] == '0') ||
                    (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                     format[src + 1] == '0')) {
                    // Steps over the exponent's zeros so that they aren't counted as digit
                    // placeholders.
                    while (++src < format.size() && format[src] == '0') {
                    }
                    p.scientific = true;
                }
                break;
            case ';':
                throw std::invalid_argument("Numeric format \"" + std::string(format) +
                                            "\": sections separated by ';' are not supported");
            default:
                if (IsPerMilleAt(format, src - 1)) p.scaleAdjust += 3;
                break;
        }
    }
    if (p.decimalPos < 0) p.decimalPos = p.digitCount;
    // The last run scales if it touches the point or the end, otherwise it groups. In "#,##0,,"
    // the first comma sets grouping and the last two give a scaleAdjust of -6.
    if (commaPos >= 0) {
        if (commaPos == p.decimalPos) {
            p.scaleAdjust -= commaCount * 3;
        } else {
            p.grouping = true;
        }
    }
    return p;
}

}  // namespace

std::string FormatCustomNumber(DecimalDigits number, bool floatingPoint, std::string_view format) {
    const Pattern p = Analyse(format);

    // Zero has no digits, so it isn't scaled or rounded. Otherwise scaling comes first, because
    // the number of digits to keep depends on it: 1234.56 has scale 4, and "0.0" keeps 4 + 2 - 1 =
    // 5 digits, giving 1234.6.
    if (!number.digits.empty()) {
        number.scale += p.scaleAdjust;
        RoundDigits(number, p.scientific ? p.digitCount : number.scale + p.digitCount - p.decimalPos);
    } else {
        number.scale = 0;
    }
    if (number.digits.empty() && !floatingPoint) number.negative = false;

    // From here on, positions count placeholders from the decimal point (1 = units digit).
    const int firstZero = p.firstZero < p.decimalPos ? p.decimalPos - p.firstZero : 0;
    // For "0.00" this is 1 - 3 = -2: the decimal places sit at positions 0 and -1, both above it,
    // so both are filled with zeros if digits run out.
    const int lastZero = p.lastZero > p.decimalPos ? p.decimalPos - p.lastZero : 0;
    int digitPos = 0;
    int adjust = 0;  // > 0: more integer digits than placeholders; < 0: placeholders to fill or skip
    if (p.scientific) {
        digitPos = p.decimalPos;
    } else {
        // For 1234 under "0", digitPos starts at 4 and adjust is 3, so three digits go out ahead
        // of the placeholder. For 5 under "000", digitPos is 3 and adjust -2, so two placeholders
        // are used up before the digit.
        digitPos = number.scale > p.decimalPos ? number.scale : p.decimalPos;
        adjust = number.scale - p.decimalPos;
    }

    // Integer positions after which a group separator follows (3, 6, 9, ...).
    std::vector<int> separators;
    if (p.grouping) {
        // Counts the integer digits that will appear, filled zeros included, so that no separator
        // precedes a missing digit: 5 gets none under "#,##0" but one under "0,000", as 0,005.
        const int totalDigits = digitPos + (adjust < 0 ? adjust : 0);
        const int shownDigits = firstZero > totalDigits ? firstZero : totalDigits;
        for (int group = 3; shownDigits > group; group += 3)
            separators.push_back(group);
    }
    int separator = static_cast<int>(separators.size()) - 1;

    std::string out;
    std::size_t cursor = 0;
    const std::string& digits = number.digits;
    // Takes digitPos as the place of the digit being written, so it must be lowered after the
    // call. Separators are used from the largest down: 1234567 has 3 and 6, and the digit at place
    // 7 gets the first comma.
    auto appendDigit = [&](char digit) {
        out += digit;
        if (p.grouping && digitPos > 1 && separator >= 0 &&
            digitPos == separators[static_cast<std::size_t>(separator)] + 1) {
            out += ',';
            --separator;
        }
    };

    bool scientific = p.scientific;
    bool decimalWritten = false;
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        // The point triggers this too, so ".00" still shows the integer part and digitPos has
        // reached 0 when the point is handled.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // The integer digits that have no placeholder of their own go before the first one.
            for (; adjust > 0; --adjust, --digitPos)
                appendDigit(cursor < digits.size() ? digits[cursor++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = '\0';
                if (adjust < 0) {
                    ++adjust;
                    digit = digitPos <= firstZero ? '0' : '\0';
                } else if (cursor < digits.size()) {
                    digit = digits[cursor++];
                } else {
                    digit = digitPos > lastZero ? '0' : '\0';
                }
                if (digit != '\0') appendDigit(digit);
                --digitPos;
                break;
            }
            case '.':
                if (digitPos != 0 || decimalWritten) break;  // only the first point counts
                if (lastZero < 0 || (p.decimalPos < p.digitCount && cursor < digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch)
                    out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            case 'E':
            case 'e': {
                // Only the first exponent is worked out. Zeros of a later one are copied here,
                // since the main loop would take them for digit placeholders.
                if (!scientific) {
                    out += ch;
                    if (src < format.size() && (format[src] == '+' || format[src] == '-'))
                        out += format[src++];
                    while (src < format.size() && format[src] == '0')
                        out += format[src++];
                    break;
                }
                bool showPlus = false;
                int minDigits = 0;
                if (src < format.size() && format[src] == '0') {
                    ++minDigits;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    showPlus = true;
                } else if (!(src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0')) {
                    out += ch;
                    break;
                }
                while (++src < format.size() && format[src] == '0')
                    ++minDigits;
                if (minDigits > 10) minDigits = 10;
                // 1234 under "0.0E+0" has scale 4 and one integer placeholder, so the exponent is
                // 3.
                AppendExponent(out, digits.empty() ? 0 : number.scale - p.decimalPos, ch, minDigits,
                               showPlus);
                scientific = false;
                break;
            }
            default:
                out += ch;
                break;
        }
    }

    // A negative value keeps its sign, unless nothing at all was written for a value below one.
    if (number.negative && (number.scale != 0 || !out.empty())) out.insert(0, 1, '-');
    return out;
}

}  // namespace platform
