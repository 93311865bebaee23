/*
 * Draws a label and finds the link under a screen point. Paint and FindIntersectingLink both parse
 * the markup afresh and use the same pixel size and alignment, which the hit test needs to match
 * what is drawn.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace platform {

void Text::Reflect(TypeBuilder<Text>& type) {
    type.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_)
        .Field("richText", &Text::richText_);
}

VELM_DEFINE_TYPE(Text, "Velm.UI.Text")

Text::Text() : Graphic(Color(0.196f, 0.196f, 0.196f, 1.0f)) {}

// Takes the vertical scale without its sign, so a flipped element keeps a positive size: 14 at a
// scale of -2 gives 28.
float Text::PixelSize() const {
    // The font grows with the element's scale (a canvas scale, a pop animation).
    return fontSize_ * std::fabs(transform().lossyScale().y);
}

RichText Text::parsedText() const {
    if (richText_) return RichText::Parse(text_);
    RichText plain;
    plain.visible = text_;
    return plain;
}

int Text::FindIntersectingLink(const Vector2& screenPoint, const Camera* camera) const {
    (void)camera;
    const float pixels = PixelSize();
    // Written as !(pixels > 0) so that NaN is turned away along with zero and negative sizes;
    // isfinite stops infinity.
    if (!richText_ || !(pixels > 0.0f) || !std::isfinite(pixels)) return -1;
    return FindLinkAt(RichText::Parse(text_), RectTransform::ScreenRectOf(sceneObject()), pixels, alignment_,
                      screenPoint);
}

void Text::Paint(UiPainter& painter, const Rect& screenRect) const {
    if (text_.empty() || color().a <= 0.0f) return;
    const float pixels = PixelSize();
    if (!(pixels > 0.0f) || !std::isfinite(pixels)) return;
    painter.DrawText(screenRect, richText_ ? RichText::Parse(text_).visible : text_, pixels, color(),
                     alignment_);
}

}  // namespace platform
