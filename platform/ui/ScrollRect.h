#pragma once
// A scroll view: dragging the pointer over it moves its content along the allowed axes, kept so
// that the content covers the viewport (content smaller than the viewport stays at its top-left).
// Give the viewport a RectMask2D to clip the content to it.

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class ScrollRect final : public Component {
    VELM_OBJECT(ScrollRect, Component)

  public:
    RectTransform* content() const { return content_.get(); }
    void content(RectTransform* value) { content_ = value; }
    // The visible area; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const;
    void viewport(RectTransform* value) { viewport_ = value; }
    bool horizontal() const { return horizontal_; }
    void horizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void vertical(bool value) { vertical_ = value; }

    // A drag of the pointer (the UI system calls these): from where the content was at the start,
    // by the pointer's movement in screen pixels since then.
    void BeginDrag();
    void Drag(const Vector2& pointerDelta);
    void EndDrag() {}

    // Moves the content the least distance that makes it cover the viewport on the allowed axes.
    void ClampContent();

  private:
    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    Vector3 dragStart_;
};

}  // namespace platform
