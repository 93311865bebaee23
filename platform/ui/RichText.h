#pragma once
// Rich-text link markup for labels and the hit test that finds the link under a screen point.
//
// Markup: <link="id">shown text</link> (the quotes may be left out: <link=id>). The tags take no
// room; an unclosed link runs to the end; any other '<' is shown as it is. The layout is the one
// the painter draws: lines broken at "\n", each line one font size high, the block placed in the
// rectangle by the anchor, each line aligned across it by itself; widths come from TextMeasure.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

struct TextLinkInfo {
    std::string linkId;    // the value in the markup
    std::string linkText;  // what is shown
    size_t first = 0;      // byte offset of the shown text within RichText::visible
    size_t length = 0;     // in bytes
};

struct RichText {
    std::string visible;
    std::vector<TextLinkInfo> links;

    static RichText Parse(const std::string& markup);
};

// The width text takes when drawn at a font size (pixels). The window installs its font's
// measure; without one every code point is half the font size wide, as headless layout assumes.
class TextMeasure {
  public:
    using Measure = std::function<float(std::string_view utf8, float fontSize)>;
    static float Width(std::string_view utf8, float fontSize);
    static void Install(Measure measure);
};

// The index of the link drawn under `screenPoint` (y up), or -1.
int FindLinkAt(const RichText& text, const Rect& screenRect, float fontSize, TextAnchor anchor,
               const Vector2& screenPoint);

}  // namespace platform
