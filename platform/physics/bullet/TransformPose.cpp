/*
 * Composes local transforms into a world pose, starting from the object and folding in one
 * ancestor at a time, and compares placements by bits.
 */
#include "platform/physics/bullet/TransformPose.h"

#include "platform/physics/bullet/BulletMath.h"
#include "platform/scene/Transform.h"

namespace platform::detail {

Pose WorldPose(const Transform& transform) {
    Pose pose{transform.localPosition(), transform.localRotation(), transform.localScale()};
    for (const Transform* ancestor = transform.parent(); ancestor != nullptr; ancestor = ancestor->parent()) {
        // Scale, then rotate, then translate: a child at x=2 under a parent at x=10 with scale 3
        // and no rotation lands at 16.
        pose.position = ancestor->localPosition() +
                        ancestor->localRotation() * Vector3::Scale(ancestor->localScale(), pose.position);
        pose.rotation = ancestor->localRotation() * pose.rotation;
        pose.scale = Vector3::Scale(ancestor->localScale(), pose.scale);
    }
    return pose;
}

// Scale is left out, so poses differing just in scale count as equal.
bool SamePlacement(const Pose& a, const Pose& b) {
    return SameBits(a.position, b.position) && SameBits(a.rotation, b.rotation);
}

}  // namespace platform::detail
