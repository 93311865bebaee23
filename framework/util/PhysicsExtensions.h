#pragma once
// Bodies joined by joints: finding every body reachable from one, moving them together, and
// keeping their joints whole across the jump.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Routine.h"

namespace Extensions {

// Every body reachable from `targ` through joints on objects in `layerMask`, in discovery
// order, without `targ` itself.
std::vector<platform::Rigidbody*> GetConnectedBodies(platform::Rigidbody& targ, int layerMask = ~0);

// Places `targ` at `position` and `rotation` and takes its connected bodies along, keeping
// their placement relative to it; the joints cannot break for the next two physics steps.
std::vector<platform::Rigidbody*> MoveTo(platform::Rigidbody& targ, const platform::Vector3& position,
                                         const platform::Quaternion& rotation, int layerMask = ~0);

// A routine: the joints on the bodies' objects cannot break for `forFrames` physics steps, then
// get their break force and torque back (those that still exist).
platform::Routine SetJointIndestructible(std::vector<platform::Ref<platform::Rigidbody>> bodies,
                                         int forFrames);

}  // namespace Extensions
