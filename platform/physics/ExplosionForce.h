#pragma once
// The engine's explosion fall-off, per body: the force an explosion gives a body whose centre
// of mass is at `centerOfMass`.

#include <optional>

#include "platform/math/Vector3.h"

namespace platform {

// Along the line from the explosion centre (lowered by `upwardsModifier`) to the centre of
// mass, scaled by 1 - distance / radius; none (nullopt) at zero distance or beyond the radius.
// A radius of zero (or less) gives the full force at any distance.
std::optional<Vector3> ExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                      float explosionRadius, float upwardsModifier,
                                      const Vector3& centerOfMass);

}  // namespace platform
