#pragma once
// A number as a run of decimal digits and the position of its decimal point: what every layout of
// a number (fixed, scientific, grouped, custom patterns) starts from.

#include <cstdint>
#include <string>

namespace platform {

struct DecimalDigits {
    std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
    int scale = 0;       // the value is 0.d1d2d3... × 10^scale
    bool negative = false;
};

// The exact decimal value of a finite double; every double has a finite decimal expansion.
DecimalDigits ExactDigits(double value);
// The fewest digits that read back as the same finite double or float.
DecimalDigits ShortestDigits(double value);
DecimalDigits ShortestDigits(float value);
DecimalDigits IntegerDigits(bool negative, std::uint64_t magnitude);

// Keeps the first `count` digits (none when count <= 0), rounding half away from zero on the first
// dropped digit — exact when the digits are. A result of zero gets scale 0; its sign is left alone,
// for the caller to decide (floating-point zero keeps it, integers have no negative zero).
void RoundDigits(DecimalDigits& number, int count);

}  // namespace platform
