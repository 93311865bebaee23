#include "platform/ui/CanvasWalk.h"

#include <algorithm>
#include <type_traits>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace platform::detail {

namespace {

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

ElementParts PartsOf(const SceneObject& object) {
    // The three are final and register themselves, so a component is one of them exactly when
    // its registered type is that one's (what ComponentAs checks for such types).
    static_assert(std::is_final_v<Canvas> && std::is_final_v<RectTransform> && std::is_final_v<RectMask2D>);
    static const TypeInfo* const canvasType = &Canvas::StaticType();
    static const TypeInfo* const rectType = &RectTransform::StaticType();
    static const TypeInfo* const maskType = &RectMask2D::StaticType();
    ElementParts parts;
    for (const auto& owned : object.components()) {
        const Component* component = owned.get();
        const TypeInfo* type = component->registeredType();
        if (type == nullptr || !component->IsAlive()) continue;
        if (type == canvasType) {
            if (parts.canvas == nullptr) parts.canvas = static_cast<const Canvas*>(component);
        } else if (type == rectType) {
            if (parts.rect == nullptr) parts.rect = static_cast<const RectTransform*>(component);
        } else if (type == maskType) {
            if (parts.mask == nullptr) parts.mask = static_cast<const RectMask2D*>(component);
        }
    }
    return parts;
}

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
