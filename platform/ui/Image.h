#pragma once
// A picture: the sprite stretched over the element's rectangle and tinted by the colour; without
// a sprite, the rectangle filled with the colour.

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

class Image final : public Graphic {
    VELM_OBJECT(Image, Graphic)

  public:
    Image();

    const Sprite& sprite() const { return sprite_; }
    void sprite(const Sprite& value) { sprite_ = value; }

    void Paint(UiPainter& painter, const Rect& screenRect) const override;

  private:
    Sprite sprite_;
};

}  // namespace platform
