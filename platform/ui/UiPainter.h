#pragma once
// What the canvas needs from whoever draws it. Every rectangle is in screen pixels with the origin
// at the bottom-left and y up; the painter converts to its own coordinates. Calls arrive back to
// front: later calls draw over earlier ones.

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class UiPainter {
  public:
    virtual ~UiPainter() = default;

    virtual void FillRect(const Rect& screenRect, const Color& color) = 0;
    // `fontSize` is the text height in pixels; the text is placed inside the rectangle by `anchor`
    // and may overflow it.
    virtual void DrawText(const Rect& screenRect, const std::string& utf8, float fontSize, const Color& color,
                          TextAnchor anchor) = 0;
    // The sprite's image stretched over the rectangle, multiplied by `tint`. Where the image is not
    // available (no file, or it fails to load) the painter fills the rectangle with
    // sprite.color * tint.
    virtual void DrawSprite(const Rect& screenRect, const Sprite& sprite, const Color& tint) = 0;
    // Clips later calls to the rectangle, intersected with the clip already in force, until the
    // matching PopClipRect (scroll views). A painter that cannot clip may keep these empty: the
    // content then shows outside its viewport.
    virtual void PushClipRect(const Rect& screenRect) { (void)screenRect; }
    virtual void PopClipRect() {}
};

}  // namespace platform
