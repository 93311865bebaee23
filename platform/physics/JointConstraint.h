#pragma once
// What a joint asks the physics world to build between its two bodies, in engine terms.

#include "platform/math/Vector3.h"

namespace platform {

struct JointConstraint {
    enum class Type { Fixed, Hinge, Spring };

    Type type = Type::Fixed;
    Vector3 worldAxis = Vector3::right;  // hinge: the axis it turns about, in world space, unit length
    float spring = 0.0f;                 // spring: stiffness
    float damper = 0.0f;                 // spring: damping
};

}  // namespace platform
