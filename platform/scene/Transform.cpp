/*
 * Works out world placement on demand: only the local position, rotation and scale are stored, so
 * world getters climb the parent chain and world setters convert into the parent's space before
 * storing. A point going out is scaled, turned and moved at each level; the inverse undoes this
 * from the root down. Changes take a new stamp through MarkChanged(), which caches compare.
 * Hierarchy calls work on the scene objects, which hold the parent links and own the children.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void Transform::Reflect(TypeBuilder<Transform>&) {}
VELM_DEFINE_TYPE(Transform, "Velm.Transform")

namespace {
float SafeInverse(float v) {
    // An axis scaled to zero gives 0 instead of infinity, so inverse transforms stay finite there.
    // A scale of 4 gives 0.25.
    return v == 0.0f ? 0.0f : 1.0f / v;
}
// Never reset: a stamp handed out once stays unique for the process, across worlds.
std::uint64_t lastChangeStamp = 0;

bool IsPositiveZero(float v) {
    return std::bit_cast<std::uint32_t>(v) == 0u;
}
bool IsNegativeZero(float v) {
    // Only the sign bit is set. A float comparison could not tell -0 from +0, since the two
    // compare equal.
    return std::bit_cast<std::uint32_t>(v) == 0x80000000u;
}
bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A level that only scales and moves (most levels of a canvas): its rotation is exactly
// (+0, +0, +0, 1) (compared as bits, which is cheaper than as floats) and no part of its offset
// is -0. There `offset + rotation * v` equals `offset + v` bit for bit for every finite v: the
// rotation's terms are 1 and +0, so it adds only +-0 to each part, which leaves a non-zero part
// as it is and a zero part a zero that the offset's part (non-zero, or +0) absorbs just as it
// absorbs v's. Moves the points and returns true; returns false, with the points untouched,
// when a scaled point is not finite (0 * inf is NaN in the full product).
bool MoveWithoutTurning(std::span<Vector3> points, const Quaternion& rotation, const Vector3& scale,
                        const Vector3& offset) {
    if (!IsPositiveZero(rotation.x) || !IsPositiveZero(rotation.y) || !IsPositiveZero(rotation.z) ||
        rotation.w != 1.0f || IsNegativeZero(offset.x) || IsNegativeZero(offset.y) ||
        IsNegativeZero(offset.z))
        return false;
    // Checks every point before the first one is written. Were the two loops merged, a failure
    // halfway would leave some points moved, and the caller's full product would then move them a
    // second time.
    for (const Vector3& point : points)
        if (!IsFinite(Vector3::Scale(scale, point))) return false;
    for (Vector3& point : points)
        point = offset + Vector3::Scale(scale, point);
    return true;
}
}  // namespace

void Transform::MarkChanged() {
    // Incremented first, so the first stamp is 1 and 0 is left for a transform that has never
    // changed.
    changeStamp_ = ++lastChangeStamp;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::position(const Vector3& value) {
    Transform* p = parent();
    // Where the parent chain has a zero scale on an axis, the inverse stores 0 there, so
    // position() need not read back the value set.
    localPosition_ = p != nullptr ? p->InverseTransformPoint(value) : value;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p != nullptr ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::rotation(const Quaternion& value) {
    Transform* p = parent();
    // Solves parent * local = value for local, so the parent's inverse has to stand on the left.
    localRotation_ = p != nullptr ? Quaternion::Inverse(p->rotation()) * value : value;
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    // The position depends on the parents alone, so the rotation set next does not move it.
    position(p);
    rotation(r);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplied axis by axis, ignoring rotation. Under a parent scaled (2, 1, 1), a child of
    // scale one turned 90 degrees about z still reports (2, 1, 1), though it is the child's y axis
    // that is stretched.
    return p != nullptr ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::forward() const {
    return rotation() * Vector3::forward;
}
Vector3 Transform::right() const {
    return rotation() * Vector3::right;
}
Vector3 Transform::up() const {
    return rotation() * Vector3::up;
}
void Transform::forward(const Vector3& value) {
    rotation(Quaternion::LookRotation(value));
}
void Transform::right(const Vector3& value) {
    // Built from the fixed axis, not from the current rotation, so any earlier turn about that
    // axis is lost.
    rotation(Quaternion::FromToRotation(Vector3::right, value));
}
void Transform::up(const Vector3& value) {
    rotation(Quaternion::FromToRotation(Vector3::up, value));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    // The parent's matrix stands on the left so that the local one is applied to a point first.
    return p != nullptr ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 inParent = point;
    // With scale 2 and offset (10, 0, 0) and no turn, the point (1, 0, 0) becomes (12, 0, 0). When
    // the short way refuses, the full product below starts from the original point.
    if (!MoveWithoutTurning(std::span<Vector3>(&inParent, 1), localRotation_, localScale_, localPosition_))
        inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    Transform* p = parent();
    return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

void Transform::TransformPoints(std::span<Vector3> points) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        // Local copies: a store to a point could otherwise alias the transform's floats, and the
        // rotation's terms would be made again for every point.
        const Vector3 scale = t->localScale_;
        const Vector3 offset = t->localPosition_;
        // Decided afresh for each level, so one turned ancestor costs the full product at that
        // level only.
        if (MoveWithoutTurning(points, t->localRotation_, scale, offset)) continue;
        const RotationTerms rotation(t->localRotation_);
        for (Vector3& point : points)
            point = offset + rotation.Rotate(Vector3::Scale(scale, point));
    }
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    Transform* p = parent();
    // The parents go first, because this level's values are relative to the parent's space. The
    // steps below then run in reverse order: with scale 2 and offset 10, x = 12 becomes (12 - 10)
    // / 2 = 1.
    Vector3 inParent = p != nullptr ? p->InverseTransformPoint(point) : point;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    return Vector3::Scale(unrotated, Vector3(SafeInverse(localScale_.x), SafeInverse(localScale_.y),
                                             SafeInverse(localScale_.z)));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    // Uses rotation only, so neither scale nor position affects a direction; TransformVector()
    // applies scale as well.
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, vector);
    Transform* p = parent();
    return p != nullptr ? p->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    Transform* p = parent();
    Vector3 inParent = p != nullptr ? p->InverseTransformVector(vector) : vector;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * inParent;
    return Vector3::Scale(unrotated, Vector3(SafeInverse(localScale_.x), SafeInverse(localScale_.y),
                                             SafeInverse(localScale_.z)));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World)
        position(position() + translation);
    else
        position(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        localRotation(localRotation_ * delta);
    else
        rotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        localRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        rotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the pivot. From (3, 0, 0), half a turn about y around (1, 0, 0) takes
    // the offset (2, 0, 0) to (-2, 0, 0) and the position to (-1, 0, 0).
    position(point + q * (position() - point));
    rotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    // At zero distance there is no direction to look in, so the rotation stays as it is.
    if (direction.sqrMagnitude() > 0.0f) rotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    // IsChildOf() counts the transform itself, so parenting it to itself is refused too. A cycle
    // would make every walk up the parents endless.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        throw std::logic_error("cannot parent " + sceneObject().name() + " under its own descendant");
    }
    // Read before the move: afterwards parent() names the new parent and these would give
    // different values.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    sceneObject().SetParentObject(newParent != nullptr ? &newParent->sceneObject() : nullptr);
    if (worldPositionStays) {
        position(worldPosition);
        rotation(worldRotation);
        Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::one;
        // Undoes the product in lossyScale(): a world scale of 6 under a parent of 2 needs a local
        // 3. A zero parent axis gives 0.
        localScale(Vector3(worldScale.x * SafeInverse(parentScale.x),
                           worldScale.y * SafeInverse(parentScale.y),
                           worldScale.z * SafeInverse(parentScale.z)));
    }
}

Transform& Transform::root() const {
    const SceneObject* o = &sceneObject();
    while (o->parent() != nullptr)
        o = o->parent();
    return o->transform();
}

int Transform::childCount() const {
    return static_cast<int>(sceneObject().children().size());
}

Transform& Transform::GetChild(int index) const {
    const auto& children = sceneObject().children();
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        throw std::out_of_range("Transform child out of bounds");
    return children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    const SceneObject* current = &sceneObject();
    std::size_t start = 0;
    // The bound includes path.size(), so an empty path or a trailing slash still looks up an empty
    // name instead of returning the object reached so far.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        // Takes the first live child of that name and never backtracks: if a later part of the
        // path is not under it, a sibling of the same name is not tried.
        for (const auto& child : current->children())
            if (!child->destroying() && child->name() == name) {
                next = child.get();
                break;
            }
        if (next == nullptr) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return &current->transform();
}

int Transform::GetSiblingIndex() const {
    const SceneObject& self = sceneObject();
    // With neither parent nor scene there is no sibling list. The object's own children serve only
    // to give the reference something to bind to; the object is not among them, so the result is
    // 0.
    const auto& siblings = self.parent() != nullptr  ? self.parent()->children()
                           : self.scene() != nullptr ? self.scene()->roots()
                                                     : self.children();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &self) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& self = sceneObject();
    SceneObject* p = self.parent();
    if (p == nullptr) {
        Scene* scene = self.scene();
        if (scene == nullptr) return;
        auto owned = scene->DetachRoot(self);
        if (owned) scene->AddRoot(std::move(owned), static_cast<std::size_t>(std::max(index, 0)));
        return;
    }
    // The object is taken out first, so the index applies to the list without it. Ownership passes
    // through this local, and nothing is put back if nothing was detached.
    auto owned = p->DetachChild(self);
    if (owned) p->AdoptChild(std::move(owned), static_cast<std::size_t>(std::max(index, 0)));
}

void Transform::SetAsLastSibling() {
    // A number far beyond any real child count, leaving it to AddRoot() and AdoptChild() to place
    // the object at the end.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at the object itself, so a transform counts as its own child; SetParent() relies on
    // that.
    for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->parent())
        if (o == &other.sceneObject()) return true;
    return false;
}

}  // namespace platform
