#pragma once
// The UI canvas painted on an ImGui draw list: screen pixels with y up become ImGui's
// top-down coordinates, text is drawn with the given font at any pixel size, and sprites are
// textured quads (or their colour where the image is missing).

#include <vector>

#include <imgui.h>

#include "platform/ui/UiPainter.h"

namespace platform {

class SpriteTextures;

class ImGuiUiPainter final : public UiPainter {
  public:
    // `screenHeight` is the height of the screen in pixels; `textures` may be null (every sprite
    // then draws as its colour).
    ImGuiUiPainter(ImDrawList& drawList, float screenHeight, ImFont& font, SpriteTextures* textures);
    // Pops the clip rectangles a canvas left pushed, so ImGui's own stay balanced.
    ~ImGuiUiPainter() override;
    ImGuiUiPainter(const ImGuiUiPainter&) = delete;
    ImGuiUiPainter& operator=(const ImGuiUiPainter&) = delete;

    void FillRect(const Rect& screenRect, const Color& color) override;
    void DrawText(const Rect& screenRect, const std::string& utf8, float fontSize, const Color& color,
                  TextAnchor anchor) override;
    void DrawSprite(const Rect& screenRect, const Sprite& sprite, const Color& tint) override;
    void PushClipRect(const Rect& screenRect) override;
    void PopClipRect() override;

    // The ImGui rectangle (top-left, bottom-right) of a screen rectangle.
    static void ToImGui(const Rect& screenRect, float screenHeight, ImVec2& topLeft, ImVec2& bottomRight);

  private:
    ImDrawList& drawList_;
    float screenHeight_;
    ImFont& font_;
    SpriteTextures* textures_;
    int clipDepth_ = 0;
};

}  // namespace platform
