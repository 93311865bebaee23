/*
 * Holds a sphere's local centre and radius and reports changes through ShapeChanged, so the shape
 * can be fetched again from shape(). Non-finite values are ignored.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/physics/FiniteValues.h"

namespace platform {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}
VELM_DEFINE_TYPE(SphereCollider, "Velm.SphereCollider")

void SphereCollider::center(const Vector3& value) {
    if (!detail::IsFinite(value)) return;
    center_ = value;
    ShapeChanged();
}

void SphereCollider::radius(float value) {
    // An unchanged radius returns early and triggers no shape update.
    if (!std::isfinite(value) || value == radius_) return;
    radius_ = value;
    ShapeChanged();
}

// Values go out in local space; the object's scale is not applied here.
ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

}  // namespace platform
