/*
 * Scales a byte count's magnitude down to a fitting unit, formats the signed result and appends
 * the padded unit.
 */
#include "framework/util/MemSizeText.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Utf16.h"

namespace VelmEngine {

std::string Utils::MemSizeToString(std::int64_t bytes, const std::string& numberFormat, int minSuffixLength) {
    // Scaling works on the magnitude, so -1536 also shrinks, to 1.5, and gets its minus back after
    // the loop.
    float value = std::fabs(static_cast<float>(bytes));
    std::size_t suffix = 0;
    // The second condition stops at the last suffix, so 2048 TB stays in TB.
    while (value >= 1024 && suffix + 1 < _fileSizeSuffixes.size()) {
        ++suffix;
        value /= 1024;
    }
    const float signedValue = bytes < 0 ? -value : value;
    std::string number;
    try {
        number = platform::FormatNumber(signedValue, numberFormat);
    } catch (const std::invalid_argument& error) {
        platform::Log::Error(LOG_TAG, "Bad number format '" + numberFormat + "': " + error.what());
        number = platform::FormatNumber(signedValue, "");
    }
    std::string unit = _fileSizeSuffixes[suffix];
    // The test keeps a negative length from becoming a huge size_t.
    if (minSuffixLength >= 1) unit = platform::PadRight(unit, static_cast<std::size_t>(minSuffixLength));
    return number + " " + unit;
}

}  // namespace VelmEngine
