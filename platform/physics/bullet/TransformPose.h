#pragma once
// Internal: a transform's world placement read in one walk up the hierarchy.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

namespace platform::detail {

struct Pose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    Vector3 scale = Vector3::one;  // lossy: the product of the local scales
};

// The same composition as Transform::position(), rotation() and lossyScale(), in one pass.
Pose WorldPose(const Transform& transform);

bool SamePlacement(const Pose& a, const Pose& b);

}  // namespace platform::detail
