/*
 * Evaluates a sum of multiplier-and-power segments and writes it as readable text. Both paths
 * choose between the integer and the float power by the segment's flag. The text path first
 * reorders the caller's segments through sortSegmentByPower, while Run leaves them alone.
 */
#include "framework/util/FunctionOfX.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/ValueText.h"

namespace {

float Power(const FunctionOfX::FunctionSegment& segment) {
    return segment._doUsePowerFloat ? segment._powerFloat : static_cast<float>(segment._powerInt);
}

// Formats the integer itself, not the float from Power, which cannot hold every int beyond 2^24
// exactly.
std::string PowerText(const FunctionOfX::FunctionSegment& segment) {
    return segment._doUsePowerFloat ? platform::ToText(segment._powerFloat)
                                    : platform::ToText(segment._powerInt);
}

// A NaN power sorts below every number, so that the order stays strict.
float SortKey(const FunctionOfX::FunctionSegment& segment) {
    const float power = Power(segment);
    return std::isnan(power) ? -std::numeric_limits<float>::infinity() : power;
}

}  // namespace

float FunctionOfX::Run(float forX) const {
    float returnValue = 0.0f;
    for (const std::optional<FunctionSegment>& segment : _segments) {
        if (!segment) continue;
        float p = 1.0f;
        if (segment->_doUsePowerFloat) {
            if (segment->_powerFloat == 0.0f) {
                p = 1.0f;
            } else if (segment->_powerFloat == 1.0f) {
                p = forX;
            } else {
                p = std::pow(forX, segment->_powerFloat);
            }
        } else {
            for (int i = 0; i < segment->_powerInt; ++i)
                p *= forX;
        }
        returnValue += segment->_multiplier * p;
    }
    return returnValue;
}

int FunctionOfX::sortSegmentByPower(const std::optional<FunctionSegment>& segA,
                                    const std::optional<FunctionSegment>& segB) {
    // Two missing segments compare equal; with only one missing, the present one sorts first.
    if (!segA || !segB) return (segA ? -1 : 0) + (segB ? 1 : 0);
    const float a = SortKey(*segA);
    const float b = SortKey(*segB);
    if (a > b) return -1;
    if (a < b) return 1;
    return 0;
}

std::string FunctionOfX::MakeFunctionDescriptionString(std::span<std::optional<FunctionSegment>> segments) {
    if (segments.empty()) return "0";
    // The stable sort keeps segments of equal power in their given order.
    std::stable_sort(segments.begin(), segments.end(),
                     [](const auto& a, const auto& b) { return sortSegmentByPower(a, b) < 0; });
    std::size_t present = 0;
    for (const auto& segment : segments)
        present += segment ? 1 : 0;
    std::string text;
    std::size_t written = 0;
    for (const auto& segment : segments) {
        if (!segment) continue;
        const float power = Power(*segment);
        // A negative multiplier brings its own minus sign, so only the others need a "+ ".
        if (written > 0 && segment->_multiplier >= 0.0f) text += "+ ";
        // A multiplier of 1 is left out before "x" but kept for a constant: 1 with power 2 gives
        // "x^2", with power 0 "1".
        if (segment->_multiplier != 1.0f || power == 0.0f) text += platform::ToText(segment->_multiplier);
        if (power != 0.0f) {
            text += "x";
            if (power != 1.0f) text += "^" + PowerText(*segment);
        }
        ++written;
        // Comparing with the count of present segments avoids a trailing space when missing ones
        // follow.
        if (written < present) text += " ";
    }
    return text;
}
