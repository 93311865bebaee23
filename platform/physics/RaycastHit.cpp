/*
 * Resolves a hit's body and transform through its collider at the time of the call, so a hit whose
 * collider reference yields null answers null.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace platform {

RaycastHit::RaycastHit(const Vector3& point, const Vector3& normal, float distance, Collider* collider)
    : point_(point), normal_(normal), distance_(distance), collider_(collider) {}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider_.get();
    return c != nullptr ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    // The body comes first because it may sit on an ancestor of the collider's object.
    if (Rigidbody* body = rigidbody()) return &body->transform();
    Collider* c = collider_.get();
    return c != nullptr ? &c->transform() : nullptr;
}

}  // namespace platform
