/*
 * Decides which overlapping objects Bullet's broadphase keeps as pairs, from the ObjectInfo behind
 * each object's user pointer; objects without one are not paired.
 */
#include "platform/physics/bullet/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/bullet/PhysicsEntries.h"

namespace platform::detail {

const ObjectInfo* InfoOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<const ObjectInfo*>(object->getUserPointer()) : nullptr;
}

bool ShouldPair(const ObjectInfo& a, const ObjectInfo& b) {
    if (a.body != nullptr && a.body == b.body) return false;
    if (!a.solid || !b.solid) return false;
    if (!CollisionMatrix::Collides(a.layer, b.layer)) return false;
    // A trigger's info names the body it follows, so a trigger under a body can meet a static
    // collider, while two objects without bodies stay unpaired.
    if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
    return a.dynamic || b.dynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectInfo* a = InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectInfo* b = InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    return a != nullptr && b != nullptr && ShouldPair(*a, *b);
}

}  // namespace platform::detail
