#pragma once
// A painter that keeps every call, for tests and headless checks of what the canvas would draw.

#include <string>
#include <vector>

#include "platform/ui/UiPainter.h"

namespace platform {

class RecordingPainter final : public UiPainter {
  public:
    enum class Kind { FillRect, DrawText, DrawSprite, PushClipRect, PopClipRect };

    struct Call {
        Kind kind;
        Rect rect;
        Color color;  // the fill, text or tint colour
        std::string text;
        float fontSize = 0.0f;
        TextAnchor anchor = TextAnchor::UpperLeft;
        Sprite sprite;
    };

    void FillRect(const Rect& screenRect, const Color& color) override;
    void DrawText(const Rect& screenRect, const std::string& utf8, float fontSize, const Color& color,
                  TextAnchor anchor) override;
    void DrawSprite(const Rect& screenRect, const Sprite& sprite, const Color& tint) override;
    void PushClipRect(const Rect& screenRect) override;
    void PopClipRect() override;

    const std::vector<Call>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // The texts drawn, in order.
    std::vector<std::string> Texts() const;
    // The first text call showing `text`, or null.
    const Call* FindText(const std::string& text) const;

  private:
    std::vector<Call> calls_;
};

const char* ToString(RecordingPainter::Kind kind);

}  // namespace platform
