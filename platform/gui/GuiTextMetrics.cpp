/*
 * Estimates text sizes from character counts, taking all characters as equally wide, so no font is
 * needed. Gui uses it when no back end is installed.
 */
#include "platform/gui/GuiTextMetrics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Code points per line, "\r" ignored.
std::vector<int> LineLengths(const std::string& text) {
    // Starting with one line gives empty text a height and max_element an element to return.
    std::vector<int> lengths{0};
    for (unsigned char c : text) {
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte "é" counts once.
        if (c == '\n')
            lengths.push_back(0);
        else if (c != '\r' && (c & 0xC0) != 0x80)
            ++lengths.back();
    }
    return lengths;
}

}  // namespace

Vector2 GuiTextMetrics::CalcSize(const GuiStyle& style, const std::string& text) {
    float size = FontSize(style);
    std::vector<int> lengths = LineLengths(text);
    int longest = *std::max_element(lengths.begin(), lengths.end());
    return Vector2(static_cast<float>(longest) * size * CHARACTER_WIDTH,
                   static_cast<float>(lengths.size()) * size * LINE_HEIGHT);
}

float GuiTextMetrics::CalcHeight(const GuiStyle& style, const std::string& text, float width) {
    float size = FontSize(style);
    std::vector<int> lengths = LineLengths(text);
    float charWidth = size * CHARACTER_WIDTH;
    double perLine = std::floor(static_cast<double>(width) / static_cast<double>(charWidth));
    int lines = 0;
    for (int length : lengths) {
        // The negated test also catches NaN and widths below one character, which would otherwise
        // lead to a division by zero or a negative count.
        if (!style.wordWrap || length == 0 || !(perLine >= 1.0) || length <= perLine) {
            ++lines;
        } else {
            // For 25 characters at 10 per line, ceil(2.5) gives 3 lines; word boundaries play no
            // part.
            lines += static_cast<int>(std::ceil(static_cast<double>(length) / perLine));
        }
    }
    return static_cast<float>(lines) * size * LINE_HEIGHT;
}

}  // namespace platform
