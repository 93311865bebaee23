/*
 * Stores the impulse as a single number along the normal, from which impulse() rebuilds the
 * vector, and refers to both colliders through Ref handles.
 */
#include "platform/physics/ContactPoint.h"

#include "platform/physics/Collider.h"

namespace platform {

ContactPoint::ContactPoint(const Vector3& point, const Vector3& normal, float separation,
                           Collider* thisCollider, Collider* otherCollider, float impulse)
    : point_(point),
      normal_(normal),
      separation_(separation),
      thisCollider_(thisCollider),
      otherCollider_(otherCollider),
      impulse_(impulse) {}

}  // namespace platform
