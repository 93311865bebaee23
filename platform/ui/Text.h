#pragma once
// A text label: UTF-8 text drawn in its rectangle at a font size (canvas units, scaled with the
// element) and placed by its alignment.

#include <string>

#include "platform/ui/Graphic.h"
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

    void Paint(UiPainter& painter, const Rect& screenRect) const override;

  private:
    std::string text_;
    float fontSize_ = 14.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace platform
