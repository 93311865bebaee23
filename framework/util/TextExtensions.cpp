/*
 * Escapes markup for display, writes colours as hex text and prepares form posts.
 */
#include "framework/util/TextExtensions.h"

#include <algorithm>
#include <cstdio>

#include "platform/device/Screen.h"

namespace Extensions {

std::string PrintFormatXML(const std::string& xml) {
    if (platform::Application::isEditor()) return xml;
    std::string out;
    out.reserve(xml.size());
    for (char c : xml) {
        // Just the two brackets are replaced: "<a>" becomes "&lt;a&gt;", and "&" passes through.
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

namespace {
// A channel outside 0..1 (or NaN) would give more than two digits or an out-of-range conversion.
int Channel(float value) {
    // NaN fails the comparison and becomes 0; 0.5 gives 127.5, cut to 127.
    const float clamped = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    return static_cast<int>(clamped * 255.0f);
}
}  // namespace

std::string ToRGBHash(const platform::Color& color) {
    // Seven characters and the terminating null; Channel keeps each value within two hex digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b));
    return text;
}

std::unique_ptr<platform::WebRequest> HttpPost(const std::string& url,
                                               const std::vector<std::pair<std::string, std::string>>& post) {
    return platform::WebRequest::PostForm(url, post);
}

}  // namespace Extensions
