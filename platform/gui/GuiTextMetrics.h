#pragma once
// A fixed, font-free estimate of text size: every code point is half the font size wide and a
// line is 1.25 font sizes high. The recording back end measures with it (so headless layout is
// deterministic), and the GUI falls back to it when no back end is installed.

#include <string>

#include "platform/gui/GuiStyle.h"
#include "platform/math/Vector2.h"

namespace platform {

class GuiTextMetrics {
  public:
    static constexpr int DEFAULT_FONT_SIZE = 13;
    static constexpr float CHARACTER_WIDTH = 0.5f;
    static constexpr float LINE_HEIGHT = 1.25f;

    static float FontSize(const GuiStyle& style) {
        return static_cast<float>(style.fontSize > 0 ? style.fontSize : DEFAULT_FONT_SIZE);
    }
    // Lines break at "\n" ("\r" takes no room); the width is the longest line's.
    static Vector2 CalcSize(const GuiStyle& style, const std::string& text);
    // With word wrap, a line longer than `width` continues on the next line, breaking between code
    // points.
    static float CalcHeight(const GuiStyle& style, const std::string& text, float width);
};

}  // namespace platform
