/*
 * Turns each painter call into one record at the end of a single list, so drawing and clipping
 * calls keep the order they were made in. Clips are recorded but not applied: a text drawn under
 * an empty clip is still listed. The text queries scan the same list from the front.
 */
#include "platform/ui/RecordingPainter.h"

namespace platform {

void RecordingPainter::FillRect(const Rect& screenRect, const Color& color) {
    // The values follow the order of Call's members; those a kind has no use for get neutral
    // fillers.
    calls_.push_back({Kind::FillRect, screenRect, color, {}, 0.0f, TextAnchor::UpperLeft, {}});
}

void RecordingPainter::DrawText(const Rect& screenRect, const std::string& utf8, float fontSize,
                                const Color& color, TextAnchor anchor) {
    calls_.push_back({Kind::DrawText, screenRect, color, utf8, fontSize, anchor, {}});
}

void RecordingPainter::DrawSprite(const Rect& screenRect, const Sprite& sprite, const Color& tint) {
    calls_.push_back({Kind::DrawSprite, screenRect, tint, {}, 0.0f, TextAnchor::UpperLeft, sprite});
}

void RecordingPainter::PushClipRect(const Rect& screenRect) {
    calls_.push_back({Kind::PushClipRect, screenRect, {}, {}, 0.0f, TextAnchor::UpperLeft, {}});
}

void RecordingPainter::PopClipRect() {
    calls_.push_back({Kind::PopClipRect, {}, {}, {}, 0.0f, TextAnchor::UpperLeft, {}});
}

std::vector<std::string> RecordingPainter::Texts() const {
    std::vector<std::string> texts;
    for (const Call& call : calls_)
        if (call.kind == Kind::DrawText) texts.push_back(call.text);
    return texts;
}

const RecordingPainter::Call* RecordingPainter::FindText(const std::string& text) const {
    // The whole string must match. The pointer leads into calls_, so recording another call or
    // clearing the list can invalidate it.
    for (const Call& call : calls_)
        if (call.kind == Kind::DrawText && call.text == text) return &call;
    return nullptr;
}

const char* ToString(RecordingPainter::Kind kind) {
    switch (kind) {
        case RecordingPainter::Kind::FillRect:
            return "FillRect";
        case RecordingPainter::Kind::DrawText:
            return "DrawText";
        case RecordingPainter::Kind::DrawSprite:
            return "DrawSprite";
        case RecordingPainter::Kind::PushClipRect:
            return "PushClipRect";
        case RecordingPainter::Kind::PopClipRect:
            return "PopClipRect";
    }
    return "?";
}

}  // namespace platform
