#pragma once
// Rectangle layout of a UI element: anchors in the parent's rectangle, a pivot, a size and a
// position relative to the anchors. The element's Transform stays the one truth for where it is:
// its world position is the pivot's place in screen pixels (origin bottom-left, y up) once it
// sits on a canvas, so code may move it through the Transform (a camera projection, a move along
// its own up axis) and the anchored position follows.
//
// When the parent's rectangle changes size or pivot (a screen resize, a code change of the
// parent's size), the element keeps its anchored position: it is moved the way its anchors move.
// Reparenting keeps its place (as SetParent does) and anchors it anew from there.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

class RectTransform final : public Component {
    VELM_OBJECT(RectTransform, Component)

  public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // Anchors and pivot are fractions of the parent's rectangle and of the element's own (0,0 is
    // bottom-left). Changing them keeps the anchored position and the size delta (the rectangle
    // moves and resizes with the new anchors).
    const Vector2& anchorMin() const { return anchorMin_; }
    void anchorMin(const Vector2& value);
    const Vector2& anchorMax() const { return anchorMax_; }
    void anchorMax(const Vector2& value);
    const Vector2& pivot() const { return pivot_; }
    void pivot(const Vector2& value);
    // The size beyond the span of the anchors (the whole size when both anchors coincide).
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void sizeDelta(const Vector2& value);

    // The pivot's position relative to the anchors' reference point, in the parent's units.
    Vector2 anchoredPosition() const;
    void anchoredPosition(const Vector2& value);
    Vector3 anchoredPosition3D() const;
    void anchoredPosition3D(const Vector3& value);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void offsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void offsetMax(const Vector2& value);

    // The rectangle in the element's own space, relative to its pivot.
    Rect rect() const;
    // The four corners in world space (screen pixels on a canvas): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen rectangle the element covers: the bounds of its world corners in x and y.
    Rect screenRect() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle an object offers its children: its RectTransform's, a root canvas's screen
    // area, or an empty rectangle at its origin for an object without either.
    // RectOf walks up to the canvas; RectIn is the same rectangle when the parent's is known.
    static Rect RectOf(const SceneObject& object);
    static Rect RectIn(const SceneObject& object, const Rect& parentRect);
    // The screen rectangle an object covers (a zero-size one at its position without a
    // RectTransform); the second form takes the object's own rectangle (RectOf) as known.
    static Rect ScreenRectOf(const SceneObject& object);
    static Rect ScreenRectOf(const SceneObject& object, const Rect& ownRect);
    // The same two for this element's object when it is known not to be a root canvas (a walk
    // down from one, which hands each element its parent's rectangle).
    Rect RectWithin(const Rect& parentRect) const { return OwnRect(parentRect); }
    Rect ScreenRectFrom(const Rect& ownRect) const;

    // Moves the element as its anchors moved since it was last laid out against its parent
    // (whose rectangle is `parentRect`), then does the same for every element below it, handing
    // each its parent's rectangle. The canvas calls this once per frame.
    void SyncTree(const Rect& parentRect) const;

    // Changes with every change that can move or resize a laid-out element other than the
    // screen's size and the layout setters (which place the element and those below it at
    // once): values read from data, elements and canvases made or removed, and reparenting.
    static std::uint64_t layoutVersion();
    // Counts a change of that kind made elsewhere (a canvas made or removed).
    static void NoteLayoutChange();

    RectTransform();
    ~RectTransform() override;

  private:
    struct LayoutBasis {
        Ref<SceneObject> parent;
        Rect parentRect;
    };

    Rect ParentRect() const;
    Ref<SceneObject> ParentRef() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Sync() const;
    void Sync(const Rect& parentRect) const;
    void SyncChildren() const;
    // The same, this element's own rectangle being known.
    void SyncChildrenIn(const Rect& own) const;
    // The rectangle of this element given its parent's.
    Rect OwnRect(const Rect& parentRect) const;
    void PlaceAnchored(const Vector2& value);
    // The same for an element that is not a root canvas, its parent's rectangle being known.
    void PlaceAnchoredIn(const Vector2& value, const Rect& parentRect);
    // A layout value changed: `change` runs with the anchored position held, then the elements
    // below follow.
    template <class F>
    void ChangeLayout(F&& change);
    // Data reads set values as given and re-place a position read from data.
    void AfterDataRead();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // Runtime: what the local position was last laid out against.
    mutable std::optional<LayoutBasis> basis_;
    // Runtime: the anchored position given by data, kept while the data's other values arrive.
    std::optional<Vector2> dataAnchoredPosition_;
    // Runtime: the last screen rectangle worked out, with what it was worked out from: the
    // hierarchy change stamp of the transform and the own rectangle. HUD elements mostly stay
    // put while the pointer and the scripted player ask for their screen places every frame.
    struct ScreenPlace {
        std::uint64_t stamp = 0;
        Rect local;
        Rect screen;
    };
    mutable std::optional<ScreenPlace> screenPlace_;
};

template <>
struct EnumNames<RectTransform::Axis> {
    static constexpr const char* names[] = {"Horizontal", "Vertical"};
};
template <>
struct EnumNames<RectTransform::Edge> {
    static constexpr const char* names[] = {"Left", "Right", "Top", "Bottom"};
};

}  // namespace platform
