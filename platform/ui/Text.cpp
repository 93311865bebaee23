#include "platform/ui/Text.h"

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/UiPainter.h"

namespace platform {

void Text::Reflect(TypeBuilder<Text>& type) {
    type.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_);
}

VELM_DEFINE_TYPE(Text, "Velm.UI.Text")

Text::Text() : Graphic(Color(0.196f, 0.196f, 0.196f, 1.0f)) {}

void Text::Paint(UiPainter& painter, const Rect& screenRect) const {
    if (text_.empty() || color().a <= 0.0f) return;
    // The font grows with the element's scale (a canvas scale, a pop animation).
    float pixels = fontSize_ * std::fabs(transform().lossyScale().y);
    if (!(pixels > 0.0f) || !std::isfinite(pixels)) return;
    painter.DrawText(screenRect, text_, pixels, color(), alignment_);
}

}  // namespace platform
