/*
 * Turns a collider description and a world scale into a Bullet shape, together with its volume and
 * the scaled offset of its center. Scale and dimensions are first cleaned of signs, non-finite
 * values and zeros, so each shape gets positive finite-input dimensions. Boxes scale per axis,
 * while spheres and capsules must stay round and take the largest scale that applies. The offset
 * is not rotated here; whoever places the shape does that.
 */
#include "platform/physics/bullet/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/math/Mathf.h"
#include "platform/physics/bullet/BulletMath.h"

namespace platform::detail {

namespace {

constexpr float kMinimumExtent = 1e-4f;
// Bullet's default margin, reduced for very small boxes so their inner box stays positive.
constexpr float kBoxMargin = 0.04f;

// For scale factors: -2 becomes 2, and a non-finite value becomes 1, meaning unscaled. Zero passes
// through and is caught later by Extent.
float Magnitude(float value) {
    return std::isfinite(value) ? std::fabs(value) : 1.0f;
}
// For finished dimensions: zero or non-finite values end up at the minimum, so no shape is flat.
float Extent(float value) {
    return std::max(std::isfinite(value) ? std::fabs(value) : 0.0f, kMinimumExtent);
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& description, const Vector3& lossyScale) {
    const float scale[3] = {Magnitude(lossyScale.x), Magnitude(lossyScale.y), Magnitude(lossyScale.z)};
    BuiltShape built;
    // The center keeps the sign of the scale, unlike the dimensions. Under scale (-2, 1, 1) a
    // center at (1, 0, 0) moves to (-2, 0, 0), while the size grows by 2.
    Vector3 signedScale(std::isfinite(lossyScale.x) ? lossyScale.x : 1.0f,
                        std::isfinite(lossyScale.y) ? lossyScale.y : 1.0f,
                        std::isfinite(lossyScale.z) ? lossyScale.z : 1.0f);
    built.centerOffset =
        IsFinite(description.center) ? Vector3::Scale(signedScale, description.center) : Vector3::zero;

    switch (description.type) {
        case ColliderShape::Type::Box: {
            btVector3 half(Extent(description.size.x * scale[0] * 0.5f),
                           Extent(description.size.y * scale[1] * 0.5f),
                           Extent(description.size.z * scale[2] * 0.5f));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin shrinks once the smallest half extent is below 0.2: at 0.05 it is 0.01
            // instead of 0.04.
            box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x(), half.y(), half.z()})));
            built.volume = 8.0f * half.x() * half.y() * half.z();
            built.shape = std::move(box);
            break;
        }
        case ColliderShape::Type::Sphere: {
            // Scale (1, 3, 2) turns radius 0.5 into 1.5.
            float radius = Extent(description.radius * std::max({scale[0], scale[1], scale[2]}));
            built.volume = 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
            built.shape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ColliderShape::Type::Capsule: {
            // Directions 0, 1 and 2 are x, y and z, and others are clamped into that range. The
            // remainders below pick the two other axes; for z they give x and y.
            int axis = std::clamp(description.direction, 0, 2);
            float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float radius = Extent(description.radius * across);
            float height = Extent(description.height * scale[axis]);
            // The described height runs from tip to tip, but Bullet wants only the part between
            // the cap centers. Height 2 with radius 0.5 leaves 1; a height below twice the radius
            // leaves 0, which is a sphere.
            float cylinder = std::max(height - 2.0f * radius, 0.0f);
            built.volume =
                Mathf::PI * radius * radius * cylinder + 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
            if (axis == 0)
                built.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (axis == 1)
                built.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            else
                built.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            break;
        }
    }
    return built;
}

}  // namespace platform::detail
