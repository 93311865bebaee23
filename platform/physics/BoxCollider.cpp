/*
 * Supplies a box to the collider base: a setter ignores a vector that is not finite and keeps the
 * old value, otherwise it stores the new one and calls ShapeChanged, and shape() packs the current
 * fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/FiniteValues.h"

namespace platform {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}
VELM_DEFINE_TYPE(BoxCollider, "Velm.BoxCollider")

void BoxCollider::center(const Vector3& value) {
    if (!detail::IsFinite(value)) return;
    center_ = value;
    ShapeChanged();
}

void BoxCollider::size(const Vector3& value) {
    if (!detail::IsFinite(value)) return;
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace platform
