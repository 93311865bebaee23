#pragma once
// Small text helpers.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/web/WebRequest.h"

namespace Extensions {

// The text unchanged in the editor; elsewhere with "<" and ">" escaped, so a log view that reads
// markup shows the XML as it is.
std::string PrintFormatXML(const std::string& xml);

// "#RRGGBB": each channel, clamped to 0..1, times 255 truncated towards zero; alpha ignored.
std::string ToRGBHash(const platform::Color& color);

// A request, not yet sent, that posts `post` as form fields, in the given order.
std::unique_ptr<platform::WebRequest> HttpPost(const std::string& url,
                                               const std::vector<std::pair<std::string, std::string>>& post);

}  // namespace Extensions
