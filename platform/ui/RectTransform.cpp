/*
 * Works out an element's rectangle from its anchors, pivot and size delta against its parent's
 * rectangle, and keeps the Transform's local position in step with it. The local position is what
 * is stored; the anchored position is derived by subtracting the anchors' reference point. basis_
 * remembers the parent and the parent rectangle the position was last laid out against, so Sync
 * can shift the element when that rectangle changes. A layout setter therefore syncs first,
 * changes the value, places the element again and then syncs the children.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/math/SameBits.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"

namespace platform {

namespace {

// Layout changes made through the elements themselves; reparenting counts through the scene.
std::uint64_t ownLayoutChanges = 0;

// The bounds in x and y of the rectangle's corners carried into world space.
Rect CornersOnScreen(const Transform& transform, const Rect& local) {
    // All four corners are carried over because a rotation can make a different one the extreme: a
    // 2 by 2 square turned 45 degrees gets bounds about 2.83 wide.
    std::array<Vector3, 4> corners{
        Vector3(local.xMin(), local.yMin(), 0.0f), Vector3(local.xMin(), local.yMax(), 0.0f),
        Vector3(local.xMax(), local.yMax(), 0.0f), Vector3(local.xMax(), local.yMin(), 0.0f)};
    transform.TransformPoints(corners);
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (const Vector3& world : corners) {
        xMin = std::min(xMin, world.x);
        yMin = std::min(yMin, world.y);
        xMax = std::max(xMax, world.x);
        yMax = std::max(yMax, world.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

bool IsRootCanvasObject(const SceneObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->isRootCanvas();
}

// A layout value of the element, read from data as given.
void AddLayoutField(TypeInfo& info, const char* name, Vector2 RectTransform::*member,
                    void (*afterRead)(RectTransform&)) {
    // One member pointer serves reading, writing and copying. Reading and copying raise the layout
    // counter because they bypass ChangeLayout, which would have moved the children at once.
    FieldInfo field;
    field.name = name;
    field.typeName = FieldTraits<Vector2>::TypeName();
    field.read = [member, afterRead](Object& target, const nlohmann::json& value, FieldContext& context) {
        auto& rect = static_cast<RectTransform&>(target);
        FieldTraits<Vector2>::Read(rect.*member, value, context);
        ++ownLayoutChanges;
        afterRead(rect);
    };
    field.write = [member](const Object& source, FieldContext& context) {
        return FieldTraits<Vector2>::Write(static_cast<const RectTransform&>(source).*member, context);
    };
    field.copy = [member](const Object& source, Object& target, FieldContext&) {
        static_cast<RectTransform&>(target).*member = static_cast<const RectTransform&>(source).*member;
        ++ownLayoutChanges;
    };
    info.AddField(std::move(field));
}

}  // namespace

// Fields are registered by hand: values read from data are set as given (not through the setters
// that keep the anchored position), and the position follows from the transform rather than
// being copied.
void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    // AfterDataRead is private, so it is handed to AddLayoutField wrapped in a lambda made inside
    // the class.
    auto after = [](RectTransform& rect) { rect.AfterDataRead(); };
    AddLayoutField(type.info(), "anchorMin", &RectTransform::anchorMin_, after);
    AddLayoutField(type.info(), "anchorMax", &RectTransform::anchorMax_, after);
    AddLayoutField(type.info(), "pivot", &RectTransform::pivot_, after);
    AddLayoutField(type.info(), "sizeDelta", &RectTransform::sizeDelta_, after);

    FieldInfo position;
    position.name = "anchoredPosition";
    position.typeName = FieldTraits<Vector2>::TypeName();
    position.read = [](Object& target, const nlohmann::json& value, FieldContext& context) {
        auto& rect = static_cast<RectTransform&>(target);
        Vector2 read = Vector2::positiveInfinity;  // stays so when the value is malformed
        FieldTraits<Vector2>::Read(read, value, context);
        // A read that leaves x infinite changes nothing: an earlier position from data and the
        // current place both stand.
        if (std::isinf(read.x)) return;
        rect.dataAnchoredPosition_ = read;
        rect.AfterDataRead();
    };
    position.write = [](const Object& source, FieldContext& context) {
        return FieldTraits<Vector2>::Write(static_cast<const RectTransform&>(source).anchoredPosition(),
                                           context);
    };
    // The copy's transform already holds the place; it takes the original's layout basis (its
    // parent mapped into the copy), so a copy whose parent differs in size is re-anchored.
    position.copy = [](const Object& source, Object& target, FieldContext& context) {
        const auto& from = static_cast<const RectTransform&>(source);
        auto& to = static_cast<RectTransform&>(target);
        LayoutBasis basis = from.basis_ ? *from.basis_ : LayoutBasis{from.ParentRef(), from.ParentRect()};
        SceneObject* parent = basis.parent.get();
        Object* mapped = parent != nullptr ? context.Remap(parent) : nullptr;
        // When no parent comes out of the mapping, the basis holds null; the next Sync then finds
        // no match and records the actual parent without moving the element.
        to.basis_ = LayoutBasis{Ref<SceneObject>(dynamic_cast<SceneObject*>(mapped)), basis.parentRect};
    };
    type.info().AddField(std::move(position));
}

VELM_DEFINE_TYPE(RectTransform, "Velm.RectTransform")

RectTransform::RectTransform() {
    ++ownLayoutChanges;
}
RectTransform::~RectTransform() {
    ++ownLayoutChanges;
}

void RectTransform::NoteLayoutChange() {
    ++ownLayoutChanges;
}

std::uint64_t RectTransform::layoutVersion() {
    // Added together so that a caller can keep one number and notice either kind of change.
    return ownLayoutChanges + SceneObject::hierarchyVersion();
}

// Recursive through ParentRect: the climb ends at a root canvas, at an object without a
// RectTransform, or at the top of the hierarchy.
Rect RectTransform::RectOf(const SceneObject& object) {
    // One pass over the components: this runs for every level up to the canvas.
    const detail::ElementParts parts = detail::PartsOf(object);
    const Canvas* canvas = parts.canvas;
    const RectTransform* own = parts.rect;
    // Tested before the RectTransform, since a root canvas offers its screen area from (0,0)
    // whatever anchors and pivot its own RectTransform holds.
    if (canvas != nullptr && canvas->isRootCanvas()) {
        Vector2 size = canvas->size();
        return Rect(0.0f, 0.0f, size.x, size.y);
    }
    // Ends the climb even if a canvas stands higher up, so anchors of the children span nothing
    // here.
    if (own == nullptr) return Rect();
    return own->OwnRect(own->ParentRect());
}

Rect RectTransform::RectIn(const SceneObject& object, const Rect& parentRect) {
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas()) {
        Vector2 size = canvas->size();
        return Rect(0.0f, 0.0f, size.x, size.y);
    }
    const RectTransform* own = object.GetComponent<RectTransform>();
    return own != nullptr ? own->OwnRect(parentRect) : Rect();
}

// The size is the anchors' span of the parent plus the size delta, and the pivot is the origin.
// With a parent 800 wide, anchors 0 and 1, size delta -20 and pivot 0.5, the width is 780 and x
// runs from -390 to 390.
Rect RectTransform::OwnRect(const Rect& parentRect) const {
    Vector2 size = Vector2::Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Rect RectTransform::ScreenRectOf(const SceneObject& object) {
    return ScreenRectOf(object, RectOf(object));
}

Rect RectTransform::ScreenRectOf(const SceneObject& object, const Rect& local) {
    const RectTransform* own = object.GetComponent<RectTransform>();
    return own != nullptr ? own->ScreenRectFrom(local) : CornersOnScreen(object.transform(), local);
}

Rect RectTransform::ScreenRectFrom(const Rect& local) const {
    // The stamp changes with every change of a local value or a parent of this transform and
    // of those above it: with the same stamp and own rectangle, the corners land where they did.
    const std::uint64_t stamp = transform().hierarchyChangeStamp();
    // Both comparisons are needed: a new size or pivot alters the own rectangle without having to
    // touch the transform, and a move alters the stamp but not the rectangle.
    if (screenPlace_ && screenPlace_->stamp == stamp && SameBits(screenPlace_->local, local))
        return screenPlace_->screen;
    const Rect screen = CornersOnScreen(transform(), local);
    screenPlace_ = ScreenPlace{stamp, local, screen};
    return screen;
}

Rect RectTransform::rect() const {
    return RectOf(sceneObject());
}

Rect RectTransform::screenRect() const {
    return ScreenRectOf(sceneObject());
}

// Unlike screenRect, this keeps the tilted shape of a rotated element, and it is worked out anew
// on each call.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect local = rect();
    std::array<Vector3, 4> corners{
        Vector3(local.xMin(), local.yMin(), 0.0f), Vector3(local.xMin(), local.yMax(), 0.0f),
        Vector3(local.xMax(), local.yMax(), 0.0f), Vector3(local.xMax(), local.yMin(), 0.0f)};
    transform().TransformPoints(corners);
    return corners;
}

Rect RectTransform::ParentRect() const {
    const SceneObject* parent = sceneObject().parent();
    // Without a parent the rectangle is empty at the origin, so the anchored position equals the
    // local position.
    return parent != nullptr ? RectOf(*parent) : Rect();
}

Ref<SceneObject> RectTransform::ParentRef() const {
    return Ref<SceneObject>(sceneObject().parent());
}

// The point at the pivot's fraction of the anchors' span, in the parent's space. For a parent from
// -400 to 400, anchors 0 and 1 and pivot 0.25 give -400 + 800 * 0.25 = -200.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.position() + Vector2::Scale(parentRect.size(), anchor);
}

void RectTransform::Sync() const {
    if (IsRootCanvasObject(sceneObject())) return;  // the canvas places itself
    Sync(ParentRect());
}

// Under the same parent, the element moves as far as its reference point did: with both anchors at
// 1, a parent's right side going from 400 to 500 moves it by 100. With no basis yet or a different
// parent, the position is left alone and only the basis is recorded, which is how reparenting
// keeps the place.
void RectTransform::Sync(const Rect& parentRect) const {
    const SceneObject* parent = sceneObject().parent();
    if (basis_ && basis_->parent.get() == parent && parent != nullptr) {
        if (basis_->parentRect == parentRect) return;  // laid out against this already
        Vector2 delta = AnchorReference(parentRect) - AnchorReference(basis_->parentRect);
        // The shift is added to the current position, so a move made through the Transform since
        // the last sync survives.
        Vector3 local = transform().localPosition();
        transform().localPosition(Vector3(local.x + delta.x, local.y + delta.y, local.z));
        basis_->parentRect = parentRect;
        return;
    }
    basis_ = LayoutBasis{ParentRef(), parentRect};
}

void RectTransform::SyncChildren() const {
    SyncChildrenIn(RectOf(sceneObject()));
}

// A child without a RectTransform ends the descent on its branch; elements beneath it sync when
// their own anchored position is read or set.
void RectTransform::SyncChildrenIn(const Rect& own) const {
    for (const auto& child : sceneObject().children())
        if (const RectTransform* rect = child->GetComponent<RectTransform>(); rect != nullptr)
            rect->SyncTree(own);
}

void RectTransform::SyncTree(const Rect& parentRect) const {
    const bool rootCanvas = IsRootCanvasObject(sceneObject());
    if (!rootCanvas) Sync(parentRect);
    // The own rectangle depends on the layout values and parentRect, not on the position, so it
    // can be handed down without climbing again. A root canvas ignores parentRect and hands down
    // its screen area.
    const Rect own = rootCanvas ? RectOf(sceneObject()) : OwnRect(parentRect);
    for (const auto& child : sceneObject().children())
        if (const RectTransform* rect = child->GetComponent<RectTransform>(); rect != nullptr)
            rect->SyncTree(own);
}

void RectTransform::PlaceAnchored(const Vector2& value) {
    if (IsRootCanvasObject(sceneObject())) return;
    PlaceAnchoredIn(value, ParentRect());
}

void RectTransform::PlaceAnchoredIn(const Vector2& value, const Rect& parentRect) {
    Vector2 reference = AnchorReference(parentRect);
    Vector3 local = transform().localPosition();
    transform().localPosition(Vector3(reference.x + value.x, reference.y + value.y, local.z));
    // Recorded with the rectangle just used; an older basis would make the next Sync add a shift
    // this place already includes.
    basis_ = LayoutBasis{ParentRef(), parentRect};
}

// The order matters. Sync must run with the old values, as it measures its shift with the current
// anchors; the position is then taken, the value changed, and the same position applied to the new
// reference point. In a parent from -400 to 400 with all anchors and the pivot at 0.5, an element
// at local x 10 has position 10; setting anchorMin.x to 0 moves the reference from 0 to -200, so
// local x becomes -190.
template <class F>
void RectTransform::ChangeLayout(F&& change) {
    // What anchoredPosition, PlaceAnchored and SyncChildren each worked out: the parent's
    // rectangle does not depend on this element's layout values, so it is found once.
    const bool rootCanvas = IsRootCanvasObject(sceneObject());
    const Rect parentRect = ParentRect();
    if (!rootCanvas) Sync(parentRect);
    const Vector3 local = transform().localPosition();
    const Vector2 position = Vector2(local.x, local.y) - AnchorReference(parentRect);
    change();
    if (!rootCanvas) PlaceAnchoredIn(position, parentRect);
    // RectOf goes by the first RectTransform on the object, so the shortcut gives the same answer
    // only when that is this one.
    const bool ownRectIsThis = !rootCanvas && detail::PartsOf(sceneObject()).rect == this;
    SyncChildrenIn(ownRectIsThis ? OwnRect(parentRect) : RectOf(sceneObject()));
}

// Runs after each value read from data. Once data has given a position, every later anchor or
// pivot places the element by it again, so the order of the fields does not matter. Until then the
// place stands, and the fresh basis keeps the next Sync from shifting it for an earlier parent
// rectangle.
void RectTransform::AfterDataRead() {
    if (dataAnchoredPosition_) {
        PlaceAnchored(*dataAnchoredPosition_);
    } else {
        basis_ = LayoutBasis{ParentRef(), ParentRect()};
    }
}

void RectTransform::anchorMin(const Vector2& value) {
    ChangeLayout([&] { anchorMin_ = value; });
}
void RectTransform::anchorMax(const Vector2& value) {
    ChangeLayout([&] { anchorMax_ = value; });
}
void RectTransform::pivot(const Vector2& value) {
    ChangeLayout([&] { pivot_ = value; });
}
void RectTransform::sizeDelta(const Vector2& value) {
    ChangeLayout([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::anchoredPosition() const {
    const Rect parentRect = ParentRect();
    // Reading can therefore move the element: without the pending shift, an old position would be
    // measured against a new reference point.
    if (!IsRootCanvasObject(sceneObject())) Sync(parentRect);  // the canvas places itself
    Vector3 local = transform().localPosition();
    return Vector2(local.x, local.y) - AnchorReference(parentRect);
}

void RectTransform::anchoredPosition(const Vector2& value) {
    Sync();
    // A move leaves the own rectangle as it was, so the children need no sync.
    PlaceAnchored(value);
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 position = anchoredPosition();
    return Vector3(position.x, position.y, transform().localPosition().z);
}

void RectTransform::anchoredPosition3D(const Vector3& value) {
    anchoredPosition(Vector2(value.x, value.y));
    // Read again because the call above has just changed x and y.
    Vector3 local = transform().localPosition();
    transform().localPosition(Vector3(local.x, local.y, value.z));
}

// Subtracts the part of the size delta that lies before the pivot. Position 10, size delta 100 and
// pivot 0.5 give offsets of -40 here and 60 in offsetMax.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// Moves the lower-left corner while the upper-right one stays. From offsets -40 and 60 with pivot
// 0.5, setting -20 takes 20 off the size delta, leaving 80, and moves the position from 10 to 20,
// so offsetMax is still 60.
void RectTransform::offsetMin(const Vector2& value) {
    Vector2 offset = value - offsetMin();
    Vector2 position = anchoredPosition();
    sizeDelta_ -= offset;
    PlaceAnchored(position + Vector2::Scale(offset, Vector2::one - pivot_));
    SyncChildren();
}

// The mirror case: the lower-left corner stays, so the pivot moves by its own fraction of the
// growth.
void RectTransform::offsetMax(const Vector2& value) {
    Vector2 offset = value - offsetMax();
    Vector2 position = anchoredPosition();
    sizeDelta_ += offset;
    PlaceAnchored(position + Vector2::Scale(offset, pivot_));
    SyncChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    // OwnRect solved for the size delta: for size 500 in a parent 800 wide with anchors 0.25 and
    // 0.75, the anchors span 400 and the delta becomes 100.
    ChangeLayout([&] { sizeDelta_[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]); });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    // Carries the other axis's position through unchanged; the component for axis i is replaced
    // below.
    Vector2 position = anchoredPosition();
    anchorMin_[i] = end ? 1.0f : 0.0f;
    anchorMax_[i] = end ? 1.0f : 0.0f;
    sizeDelta_[i] = size;
    // Both anchors now sit on the edge, so the position is the pivot's distance from it, negative
    // when measured inward from the top or right. Inset 10, size 100 and pivot 0.5 give 60 from
    // the left and -60 from the right.
    position[i] = end ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    PlaceAnchored(position);
    SyncChildren();
}

}  // namespace platform
