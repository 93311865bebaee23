#include "platform/ui/CanvasWalk.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace platform::detail {

namespace {

// `parentRect` is the rectangle the parent offers (RectOf), handed down so no element walks up.
void WalkObject(SceneObject& object, bool isRoot, const Rect& parentRect, CanvasVisitor& visitor) {
    if (!object.activeSelf() || object.destroying()) return;
    if (!isRoot) {
        const Canvas* nested = object.GetComponent<Canvas>();
        if (nested != nullptr && !nested->enabled()) return;
    }
    const Rect ownRect = isRoot ? RectTransform::RectOf(object) : RectTransform::RectIn(object, parentRect);
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    const bool clips = mask != nullptr && mask->enabled();
    const bool wanted = visitor.Wants(object);
    if (clips || wanted) {
        const Rect screenRect = RectTransform::ScreenRectOf(object, ownRect);
        if (clips) visitor.PushClip(screenRect);
        if (wanted) visitor.Visit(object, screenRect);
    }
    for (std::size_t i = 0; i < object.children().size(); ++i)
        WalkObject(*object.children()[i], false, ownRect, visitor);
    if (clips) visitor.PopClip();
}

}  // namespace

void WalkCanvas(Canvas& root, CanvasVisitor& visitor) {
    WalkObject(root.sceneObject(), true, Rect(), visitor);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float xMin = std::max(a.xMin(), b.xMin());
    float yMin = std::max(a.yMin(), b.yMin());
    float xMax = std::min(a.xMax(), b.xMax());
    float yMax = std::min(a.yMax(), b.yMax());
    if (xMax < xMin || yMax < yMin) return Rect(a.x, a.y, 0.0f, 0.0f);
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace platform::detail
