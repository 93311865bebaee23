/*
 * Describes a capsule to the collider base by centre, radius, height and axis. Each setter checks
 * its value first and leaves the old one in place when it refuses; an accepted value is stored and
 * then announced through ShapeChanged, so a shape() call made from there already sees it.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/FiniteValues.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}
VELM_DEFINE_TYPE(CapsuleCollider, "Velm.CapsuleCollider")

void CapsuleCollider::center(const Vector3& value) {
    if (!detail::IsFinite(value)) return;
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::radius(float value) {
    if (!std::isfinite(value)) return;
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::height(float value) {
    if (!std::isfinite(value)) return;
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::direction(int value) {
    // Unlike the other setters, this one logs what it refuses, with the component as context: 3 is
    // reported and the old axis stays.
    if (value < 0 || value > 2) {
        Log::Error(Physics::LOG_TAG,
                   "A capsule's direction is 0 (x), 1 (y) or 2 (z), not " + std::to_string(value) + ".",
                   this);
        return;
    }
    direction_ = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace platform
