/*
 * Appends UI shapes to an ImGui draw list, with each rectangle first turned upside down by
 * ToImGui. Fills, texts and sprites with a non-finite rectangle are dropped, and a sprite without
 * a texture ends up in FillRect. Clip pushes are counted, so the painter takes back only its own.
 * It holds references to the draw list and font, which must outlive it.
 */
#include "platform/render/ImGuiUiPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/render/SpriteTextures.h"

namespace platform {

namespace {

ImU32 ToImGuiColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

bool Drawable(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

ImGuiUiPainter::ImGuiUiPainter(ImDrawList& drawList, float screenHeight, ImFont& font,
                               SpriteTextures* textures)
    : drawList_(drawList), screenHeight_(screenHeight), font_(font), textures_(textures) {}

ImGuiUiPainter::~ImGuiUiPainter() {
    while (clipDepth_ > 0)
        PopClipRect();
}

void ImGuiUiPainter::ToImGui(const Rect& r, float screenHeight, ImVec2& topLeft, ImVec2& bottomRight) {
    // Taking the smaller and larger edge accepts negative widths and heights. On a screen 600
    // high, a rectangle from y 10 to 60 runs from 540 down to 590.
    const float x0 = std::min(r.xMin(), r.xMax()), x1 = std::max(r.xMin(), r.xMax());
    const float y0 = std::min(r.yMin(), r.yMax()), y1 = std::max(r.yMin(), r.yMax());
    topLeft = ImVec2(x0, screenHeight - y1);
    bottomRight = ImVec2(x1, screenHeight - y0);
}

void ImGuiUiPainter::FillRect(const Rect& screenRect, const Color& color) {
    if (!Drawable(screenRect) || color.a <= 0.0f) return;
    ImVec2 a, b;
    ToImGui(screenRect, screenHeight_, a, b);
    drawList_.AddRectFilled(a, b, ToImGuiColor(color));
}

void ImGuiUiPainter::DrawText(const Rect& screenRect, const std::string& utf8, float fontSize,
                              const Color& color, TextAnchor anchor) {
    if (!Drawable(screenRect) || utf8.empty() || !(fontSize > 0.0f) || !std::isfinite(fontSize)) return;
    const ImU32 col = ToImGuiColor(color);
    // Lines are placed one under the other; each is aligned across the rectangle by itself.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* begin = utf8.data();
    const char* end = begin + utf8.size();
    for (const char* start = begin;;) {
        const char* stop = std::find(start, end, '\n');
        lines.emplace_back(start, stop);
        // Tested after the line is stored, so a text ending in a line break has an empty last
        // line, which counts towards the block's height.
        if (stop == end) break;
        start = stop + 1;
    }
    const float blockHeight = fontSize * static_cast<float>(lines.size());
    ImVec2 topLeft, bottomRight;
    ToImGui(screenRect, screenHeight_, topLeft, bottomRight);
    // Each line is fontSize high: three lines at 20 in a height of 100 leave 40 free, and a share
    // of 0.5 starts the block 20 down. Text too tall gives a negative value and sticks out.
    const float freeHeight = (bottomRight.y - topLeft.y) - blockHeight;
    // The vertical share is measured from the bottom (y up); ImGui's y runs down.
    float y = topLeft.y + freeHeight * (1.0f - VerticalShare(anchor));
    for (const auto& [lineBegin, lineEnd] : lines) {
        const float width = font_.CalcTextSizeA(fontSize, FLT_MAX, 0.0f, lineBegin, lineEnd).x;
        const float x = topLeft.x + ((bottomRight.x - topLeft.x) - width) * HorizontalShare(anchor);
        // An empty line draws nothing but still moves y down.
        if (lineBegin != lineEnd) drawList_.AddText(&font_, fontSize, ImVec2(x, y), col, lineBegin, lineEnd);
        y += fontSize;
    }
}

void ImGuiUiPainter::DrawSprite(const Rect& screenRect, const Sprite& sprite, const Color& tint) {
    if (!Drawable(screenRect) || sprite.IsNone()) return;
    ImVec2 a, b;
    ToImGui(screenRect, screenHeight_, a, b);
    if (textures_ != nullptr && !sprite.file.empty()) {
        if (std::optional<GLuint> texture = textures_->Get(sprite.file)) {
            // Image rows are stored top first, as ImGui's texture coordinates expect.
            const auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(*texture));
            drawList_.AddImage(id, a, b, ImVec2(0, 0), ImVec2(1, 1), ToImGuiColor(tint));
            return;
        }
    }
    FillRect(screenRect, sprite.color * tint);
}

void ImGuiUiPainter::PushClipRect(const Rect& screenRect) {
    ImVec2 a, b;
    ToImGui(screenRect, screenHeight_, a, b);
    // The last argument intersects the new rectangle with the current clip, so a nested clip can
    // only shrink the visible part.
    drawList_.PushClipRect(a, b, true);
    ++clipDepth_;
}

void ImGuiUiPainter::PopClipRect() {
    if (clipDepth_ == 0) return;  // unbalanced pops must not eat ImGui's own clip
    drawList_.PopClipRect();
    --clipDepth_;
}

}  // namespace platform
