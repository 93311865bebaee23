#pragma once
// Internal: Bullet shapes for collider descriptions under an object's scale.

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/ColliderShape.h"

namespace platform::detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    // The shape's centre from the object's origin, in the object's rotated frame, world units.
    Vector3 centerOffset;
    float volume = 0.0f;
};

// Sizes are taken by magnitude and kept above a tiny minimum, so any input gives a valid shape.
// A sphere's radius scales with the largest axis; a capsule's radius with the larger of the
// two axes across it and its height with the axis along it.
BuiltShape BuildShape(const ColliderShape& description, const Vector3& lossyScale);

}  // namespace platform::detail
