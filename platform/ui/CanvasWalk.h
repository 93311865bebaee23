#pragma once
// The one walk over a canvas's elements that painting and pointer hit-testing share, so both
// see the same elements in the same order with the same clipping.

#include <vector>

#include "platform/math/Rect.h"

namespace platform {

class Canvas;
class RectMask2D;
class RectTransform;
class SceneObject;

namespace detail {

class CanvasVisitor {
  public:
    virtual ~CanvasVisitor() = default;
    // The elements up to the matching PopClip are clipped to the rectangle (a rectangular mask).
    virtual void PushClip(const Rect& screenRect) = 0;
    virtual void PopClip() = 0;
    // One active element, back to front (depth-first, parents before children).
    virtual void Visit(SceneObject& element, const Rect& screenRect) = 0;
    // False for an element the visitor has no use for: it is not visited, and its screen
    // rectangle is worked out only when it clips the elements below it.
    virtual bool Wants(const SceneObject& /*element*/) const { return true; }
};

// What layout and the walk need of an element: the first alive component of each of these
// types, as GetComponent finds it, from one pass over the components.
struct ElementParts {
    const Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
    const RectMask2D* mask = nullptr;
};
ElementParts PartsOf(const SceneObject& object);

// Visits the active elements of `root`, skipping inactive objects, objects being destroyed and
// everything below a disabled canvas.
void WalkCanvas(Canvas& root, CanvasVisitor& visitor);
// The same over `roots` in turn, visiting only `from` and what follows it (its own elements,
// then those after it, all drawn over it); the elements before it are skipped but for those
// above it, which still give it its rectangle and clips. Nothing is visited when `from` is not
// reached (not active, or on none of the canvases).
void WalkCanvasesFrom(const std::vector<Canvas*>& roots, const SceneObject& from, CanvasVisitor& visitor);

// The overlap of two rectangles (empty, at the first's corner, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace detail
}  // namespace platform
