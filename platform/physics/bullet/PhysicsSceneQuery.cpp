// Ray queries against the physics scene.

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace platform::detail {

namespace {

// Collects the closest ray hit. Bullet asks needsCollision whether a candidate may be tested at
// all, then reports hits through addSingleResult; Raycast reads the fraction, normal and part
// afterwards.
class NearestHit final : public btCollisionWorld::RayResultCallback {
  public:
    NearestHit(int layerMask, bool hitTriggers) : layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (info == nullptr || !info->solid) return false;
        // The layer is reduced to 0-31 to keep the shift defined, and the shift is done unsigned
        // because a mask with its top bit set is negative. With mask 8 and layer 3, 8 >> 3 leaves
        // 1 and the object is considered.
        if ((static_cast<unsigned>(layerMask_) >> (static_cast<unsigned>(info->layer) & 31u) & 1u) == 0)
            return false;
        return hitTriggers_ || !info->trigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Returning the new fraction makes Bullet ignore anything farther from here on, so the
        // last hit stored is the nearest one.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // For a compound shape Bullet puts the child's index in m_triangleIndex; -1 means the hit
        // named no part.
        part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return result.m_hitFraction;
    }

    btVector3 normal{0, 0, 0};
    int part = -1;

  private:
    int layerMask_;
    bool hitTriggers_;
};

// Turns a hit object into the collider to report. An object made for one collider names it
// directly. For a body the part indexes solids, so solids must keep the order of the compound's
// children. A part outside the list falls back to the first solid.
ColliderEntry* HitCollider(const ObjectInfo& info, int part) {
    if (info.collider != nullptr) return info.collider;
    if (info.body == nullptr) return nullptr;
    const auto& solids = info.body->solids;
    if (part >= 0 && static_cast<std::size_t>(part) < solids.size())
        return solids[static_cast<std::size_t>(part)];
    return solids.empty() ? nullptr : solids.front();
}

}  // namespace

bool PhysicsScene::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers,
                           RaycastHit* hit) {
    Flush();
    const Vector3& direction = ray.direction();
    // The comparisons are written negated so that a NaN direction or distance is refused along
    // with zero and negative ones.
    if (!IsFinite(ray.origin()) || !(direction.sqrMagnitude() > 0.0f) || !(maxDistance > 0.0f)) return false;
    if (colliders_.empty()) return false;
    // An endless ray is cut where it leaves everything in the world, so the hit distance keeps
    // its precision.
    btVector3 low, high;
    broadphase_->getBroadphaseAabb(low, high);
    btVector3 origin = ToBullet(ray.origin());
    float reach = 0.0f;
    // The three low bits of the counter pick low or high on x, y and z, which visits the eight
    // corners of the world box. The farthest corner bounds how far away anything can be hit.
    for (int corner = 0; corner < 8; ++corner) {
        btVector3 point((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                        (corner & 4) ? high.z() : low.z());
        reach = std::max(reach, (point - origin).length());
    }
    // The extra unit carries the ray past the farthest corner. With a reach of 15 and an infinite
    // maxDistance the ray is 16 long, and a hit at fraction 0.25 lies at distance 4.
    float length = std::min(maxDistance, reach + 1.0f);
    if (!std::isfinite(length)) return false;
    btVector3 to = origin + ToBullet(direction) * length;
    NearestHit result(layerMask, hitTriggers);
    dynamics_->rayTest(origin, to, result);
    if (!result.hasHit()) return false;
    const ObjectInfo* info = InfoOf(result.m_collisionObject);
    ColliderEntry* collider = info != nullptr ? HitCollider(*info, result.part) : nullptr;
    if (collider == nullptr) return false;
    // A caller that only needs yes or no passes null. The normal is left alone when its length is
    // zero, since normalizing would divide by zero.
    if (hit != nullptr) {
        float distance = result.m_closestHitFraction * length;
        *hit =
            RaycastHit(ray.origin() + direction * distance,
                       FromBullet(result.normal.length2() > 0 ? result.normal.normalized() : result.normal),
                       distance, collider->collider);
    }
    return true;
}

}  // namespace platform::detail
