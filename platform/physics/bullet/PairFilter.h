#pragma once
// Internal: which Bullet objects may touch. Replaces Bullet's group/mask test, whose defaults
// never pair kinematic with static objects.
//
// Never two parts of one body; never a body without solid colliders; only layers that the
// collision matrix lets collide; a pair with a trigger needs a rigid body (kinematic or not) on
// at least one side; two solid colliders need a dynamic body on at least one side.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace platform::detail {

struct ObjectInfo;

bool ShouldPair(const ObjectInfo& a, const ObjectInfo& b);

class PairFilter final : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// The info a Bullet object carries, or null.
const ObjectInfo* InfoOf(const btCollisionObject* object);

}  // namespace platform::detail
