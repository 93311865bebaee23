/*
 * Walks canvas trees depth-first, parents before children, and gives a visitor the elements it
 * wants with their screen rectangles, between the clip pushes and pops of the masks around them.
 * Each level works out its rectangle from the one its parent hands down. A walk covers either one
 * canvas in full or a list of roots from a given element onward. PartsOf finds the components the
 * walk needs in a single pass over an object.
 */
#include "platform/ui/CanvasWalk.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace platform::detail {

namespace {

class Walk {
  public:
    // The ancestors are gathered up front, so the walk can tell whether an object leads to `from`
    // without searching its subtree.
    Walk(CanvasVisitor& visitor, const SceneObject* from) : visitor_(visitor), from_(from) {
        for (const SceneObject* o = from != nullptr ? from->parent() : nullptr; o != nullptr; o = o->parent())
            fromAncestors_.push_back(o);
    }

    // `parentRect` is the rectangle the parent offers (RectOf), handed down so no element walks up.
    void Object(SceneObject& object, bool isRoot, const Rect& parentRect) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!object.activeSelf() || object.destroying()) return;
        // Before `from` only the elements above it are looked at, for its rectangle and clips.
        bool above = false;
        // Once set, `reached_` stays set, so everything later in walk order counts. With A holding
        // B, C and E, and C holding D, a walk from D skips B, passes through A and C, and offers D
        // and E to the visitor.
        if (!reached_) {
            if (&object == from_) {
                reached_ = true;
            } else if (std::find(fromAncestors_.begin(), fromAncestors_.end(), &object) !=
                       fromAncestors_.end()) {
                above = true;
            } else {
                return;
            }
        }
        const ElementParts parts = PartsOf(object);
        // A disabled nested canvas hides its subtree. A root's own flag is not tested here;
        // RootCanvases filters on it.
        if (!isRoot && parts.canvas != nullptr && !parts.canvas->enabled()) return;
        // Stays a default Rect for an object with neither a canvas nor a RectTransform, and its
        // children receive that.
        Rect ownRect;
        if (isRoot || parts.canvas != nullptr)
            ownRect = isRoot ? RectTransform::RectOf(object) : RectTransform::RectIn(object, parentRect);
        else if (parts.rect != nullptr)
            ownRect = parts.rect->RectWithin(parentRect);  // what RectIn gives an element without a canvas
        const bool clips = parts.mask != nullptr && parts.mask->enabled();
        const bool wanted = !above && visitor_.Wants(object);
        // The screen rectangle is worked out only when a clip or the visitor uses it. Masks above
        // `from` still push their clips although those elements are not visited.
        if (clips || wanted) {
            const Rect screenRect = parts.rect != nullptr ? parts.rect->ScreenRectFrom(ownRect)
                                                          : RectTransform::ScreenRectOf(object, ownRect);
            // Pushed before the visit, so a mask also clips the graphics on its own object.
            if (clips) visitor_.PushClip(screenRect);
            if (wanted) visitor_.Visit(object, screenRect);
        }
        // Most children of a HUD are pooled popups put away (inactive): passed over here.
        for (std::size_t i = 0; i < object.children().size(); ++i)
            if (SceneObject& child = *object.children()[i]; child.activeSelf() && !child.destroying())
                Object(child, false, ownRect);
        // Uses the value read before the visit, so push and pop stay paired even if the mask is
        // switched meanwhile.
        if (clips) visitor_.PopClip();
    }

  private:
    CanvasVisitor& visitor_;
    const SceneObject* from_;
    std::vector<const SceneObject*> fromAncestors_;
    // With no starting element the walk counts as reached at once. This member must stay declared
    // after `from_`, which its initializer reads.
    bool reached_ = from_ == nullptr;
};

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
        // A component that is no longer alive is skipped, so a later live one of the same type can
        // take its place; among live ones the first wins.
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
    // The empty rectangle is just a placeholder, since a root takes its own from RectOf.
    Walk(visitor, nullptr).Object(root.sceneObject(), true, Rect());
}

void WalkCanvasesFrom(const std::vector<Canvas*>& roots, const SceneObject& from, CanvasVisitor& visitor) {
    // One Walk serves all roots so that `reached_` carries over: canvases before the one holding
    // `from` are skipped, later ones are walked in full.
    Walk walk(visitor, &from);
    for (Canvas* root : roots)
        walk.Object(root->sceneObject(), true, Rect());
}

Rect Intersect(const Rect& a, const Rect& b) {
    float xMin = std::max(a.xMin(), b.xMin());
    float yMin = std::max(a.yMin(), b.yMin());
    float xMax = std::min(a.xMax(), b.xMax());
    float yMax = std::min(a.yMax(), b.yMax());
    // Rectangles that lie apart give an empty one at a's corner instead of a negative size: x
    // ranges 0 to 10 and 20 to 30 give xMin 20 and xMax 10. Touching edges go on to the normal
    // result, with zero width or height.
    if (xMax < xMin || yMax < yMin) return Rect(a.x, a.y, 0.0f, 0.0f);
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace platform::detail
