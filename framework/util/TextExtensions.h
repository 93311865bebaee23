#pragma once
// Small text helpers.

#include <string>

#include "platform/math/Color.h"

namespace Extensions {

// The text unchanged in the editor; elsewhere with "<" and ">" escaped, so a log view that reads
// markup shows the XML as it is.
std::string PrintFormatXML(const std::string& xml);

// "#RRGGBB": each channel, clamped to 0..1, times 255 truncated towards zero; alpha ignored.
std::string ToRGBHash(const platform::Color& color);

}  // namespace Extensions
