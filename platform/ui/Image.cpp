#include "platform/ui/Image.h"

#include "platform/ui/UiPainter.h"

namespace platform {

void Image::Reflect(TypeBuilder<Image>& type) {
    type.Field("sprite", &Image::sprite_);
}

VELM_DEFINE_TYPE(Image, "Velm.UI.Image")

Image::Image() : Graphic(Color::white) {}

void Image::Paint(UiPainter& painter, const Rect& screenRect) const {
    if (color().a <= 0.0f) return;  // still hit by the pointer, but nothing to see
    if (sprite_)
        painter.DrawSprite(screenRect, sprite_, color());
    else
        painter.FillRect(screenRect, color());
}

}  // namespace platform
