#pragma once
// Base of the UI elements that draw: a colour, and whether the pointer can hit them. The canvas
// paints each enabled graphic of an active element over its screen rectangle.

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

namespace platform {

class UiPainter;

class Graphic : public Component {
    VELM_OBJECT(Graphic, Component)

  public:
    const Color& color() const { return color_; }
    void color(const Color& value) { color_ = value; }
    // Whether the pointer hits this element (even a fully transparent one, so it can be dragged).
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool value) { raycastTarget_ = value; }

    virtual void Paint(UiPainter& painter, const Rect& screenRect) const = 0;

  protected:
    explicit Graphic(const Color& color) : color_(color) {}

  private:
    Color color_;
    bool raycastTarget_ = true;
};

}  // namespace platform
