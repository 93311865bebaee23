#pragma once
// The shape a collider describes, in its object's own (unscaled) space.

#include "platform/math/Vector3.h"

namespace platform {

struct ColliderShape {
    enum class Type { Box, Sphere, Capsule };

    Type type = Type::Box;
    Vector3 center;
    Vector3 size = Vector3::one;  // box
    float radius = 0.5f;          // sphere and capsule
    float height = 2.0f;          // capsule, both caps included
    int direction = 1;            // capsule axis: 0 x, 1 y, 2 z
};

}  // namespace platform
