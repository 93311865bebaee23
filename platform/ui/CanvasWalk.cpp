#include "platform/ui/CanvasWalk.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace platform::detail {

namespace {

// What the walk needs of an element: the first alive component of each type, as GetComponent
// finds it, from one pass over the components.
struct ElementParts {
    const Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
    const RectMask2D* mask = nullptr;
};

ElementParts PartsOf(const SceneObject& object) {
    ElementParts parts;
    for (const auto& owned : object.components()) {
        Component* component = owned.get();
        if (!component->IsAlive()) continue;
        if (const Canvas* canvas = ComponentAs<Canvas>(component); canvas != nullptr) {
            if (parts.canvas == nullptr) parts.canvas = canvas;
        } else if (const RectTransform* rect = ComponentAs<RectTransform>(component); rect != nullptr) {
            if (parts.rect == nullptr) parts.rect = rect;
        } else if (const RectMask2D* mask = ComponentAs<RectMask2D>(component); mask != nullptr) {
            if (parts.mask == nullptr) parts.mask = mask;
        }
    }
    return parts;
}

// `parentRect` is the rectangle the parent offers (RectOf), handed down so no element walks up.
void WalkObject(SceneObject& object, bool isRoot, const Rect& parentRect, CanvasVisitor& visitor) {
    if (!object.activeSelf() || object.destroying()) return;
    const ElementParts parts = PartsOf(object);
    if (!isRoot && parts.canvas != nullptr && !parts.canvas->enabled()) return;
    Rect ownRect;
    if (isRoot || parts.canvas != nullptr)
        ownRect = isRoot ? RectTransform::RectOf(object) : RectTransform::RectIn(object, parentRect);
    else if (parts.rect != nullptr)
        ownRect = parts.rect->RectWithin(parentRect);  // what RectIn gives an element without a canvas
    const bool clips = parts.mask != nullptr && parts.mask->enabled();
    const bool wanted = visitor.Wants(object);
    if (clips || wanted) {
        const Rect screenRect = parts.rect != nullptr ? parts.rect->ScreenRectFrom(ownRect)
                                                      : RectTransform::ScreenRectOf(object, ownRect);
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
