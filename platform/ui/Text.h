#pragma once
// A text label: UTF-8 text drawn in its rectangle at a font size (canvas units, scaled with the
// element) and placed by its alignment. With rich text on, link markup (RichText.h) is read: the
// tags are not shown and the links can be found under a screen point.

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class Text final : public Graphic {
    VELM_OBJECT(Text, Graphic)

  public:
    Text();

    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); }
    float fontSize() const { return fontSize_; }
    void fontSize(float value) { fontSize_ = value; }
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor value) { alignment_ = value; }
    bool richText() const { return richText_; }
    void richText(bool value) { richText_ = value; }

    // The text as parsed for display: the markup read when rich text is on, else as it stands.
    RichText parsedText() const;
    // The index in parsedText().links of the link drawn under the screen point, or -1. Labels on
    // a screen-space canvas need no camera; one passed here is not used.
    int FindIntersectingLink(const Vector2& screenPoint, const class Camera* camera = nullptr) const;

    void Paint(UiPainter& painter, const Rect& screenRect) const override;

  private:
    float PixelSize() const;

    std::string text_;
    float fontSize_ = 14.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = false;
};

}  // namespace platform
