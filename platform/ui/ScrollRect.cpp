/*
 * Moves a scroll view's content with the pointer and pulls it back so that it covers the viewport
 * where it can. BeginDrag must come first, as it records the position that each Drag measures
 * from; Drag places the content and then has ClampContent correct it, one axis at a time, through
 * CoverShift.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/math/Rect.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// The shift along one axis that brings [contentMin, contentMax] over [viewMin, viewMax]; content
// shorter than the view aligns to `alignToMax` (the top) or the minimum edge (the left).
float CoverShift(float contentMin, float contentMax, float viewMin, float viewMax, bool alignToMax) {
    if (contentMax - contentMin <= viewMax - viewMin)
        return alignToMax ? viewMax - contentMax : viewMin - contentMin;
    // The content is longer than the view from here on, so closing a gap at one edge cannot open
    // one at the other. Content 20..320 over a view 0..100 shifts by -20 to 0..300.
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0.0f;
}

}  // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& type) {
    type.Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_);
}

VELM_DEFINE_TYPE(ScrollRect, "Velm.UI.ScrollRect")

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* set = viewport_.get(); set != nullptr) return set;
    return GetComponent<RectTransform>();
}

void ScrollRect::BeginDrag() {
    if (RectTransform* moved = content_.get(); moved != nullptr) dragStart_ = moved->transform().position();
}

void ScrollRect::Drag(const Vector2& pointerDelta) {
    RectTransform* moved = content_.get();
    if (moved == nullptr) return;
    // Each call starts again from the drag's start, since the delta is the whole movement so far;
    // movement lost to clamping therefore does not build up.
    Vector3 position = dragStart_;
    if (horizontal_) position.x += pointerDelta.x;
    if (vertical_) position.y += pointerDelta.y;
    moved->transform().position(position);
    ClampContent();
}

void ScrollRect::ClampContent() {
    RectTransform* moved = content_.get();
    const RectTransform* view = viewport();
    if (moved == nullptr || view == nullptr) return;
    Rect c = moved->screenRect();
    Rect v = view->screenRect();
    Vector3 position = moved->transform().position();
    if (horizontal_) position.x += CoverShift(c.xMin(), c.xMax(), v.xMin(), v.xMax(), false);
    if (vertical_) position.y += CoverShift(c.yMin(), c.yMax(), v.yMin(), v.yMax(), true);
    moved->transform().position(position);
}

}  // namespace platform
