#pragma once
// Internal: the Bullet world behind a PhysicsWorld and the bookkeeping that ties it to the
// scene graph. Structural changes (colliders and bodies joining or leaving, shapes, layers,
// which body a collider belongs to) are collected and applied by Flush(), which every step
// and query runs first; removals take effect at once so nothing keeps a freed shape.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Ray.h"
#include "platform/physics/bullet/ContactTracker.h"
#include "platform/physics/bullet/JointLinks.h"
#include "platform/physics/bullet/PairFilter.h"
#include "platform/physics/bullet/PhysicsEntries.h"

namespace platform {
class RaycastHit;
}

namespace platform::detail {

class PhysicsScene {
  public:
    // Friction per object; Bullet multiplies the two, so two default objects get 0.6.
    static constexpr float kFriction = 0.774596669f;

    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ShapeChanged(ColliderEntry& entry);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    void Add(Joint& joint) { joints_.Add(*this, joint); }
    void Remove(Joint& joint) { joints_.Remove(joint, *dynamics_); }
    // Mass, kinematic flag or sleep settings changed: the body is rebuilt (now, if it exists).
    void Rebuild(BodyEntry& entry);
    void ApplyBodySettings(BodyEntry& entry);
    void ApplyGravity();
    void Refilter();

    void Flush();
    // Flush, then objects the game moved are placed where their transforms are.
    void SyncTransforms();
    void Step(float fixedDeltaTime);
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit);

    ColliderEntry* FindCollider(std::uint64_t serial) const;
    // The body's entry while it is in a physics world, else none.
    static BodyEntry* EntryOf(const Rigidbody& rigidbody);
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

    // Teleports a body so its object's origin is at `position` with `rotation`.
    void PlaceBody(BodyEntry& entry, const Vector3& position, const Quaternion& rotation);
    // The object's origin and rotation as the body has them.
    Pose BodyPlacement(const BodyEntry& entry) const;

  private:
    void Resolve(ColliderEntry& entry);
    void Detach(ColliderEntry& entry);
    void RebuildShape(ColliderEntry& entry);
    void AddOwnObject(ColliderEntry& entry);
    void RebuildBody(BodyEntry& entry);
    void RemoveFromWorld(BodyEntry& entry);
    BodyEntry* FindBodyFor(const SceneObject& object) const;
    void DropBodyShape(BodyEntry& entry);

    void Poll();
    void PrepareBodies(float fixedDeltaTime);
    void FollowTransform(BodyEntry& entry);
    bool ParentMoved(BodyEntry& entry);
    void RememberParentPose(BodyEntry& entry);
    const Pose& PlacementOf(BodyEntry& entry);
    void PlaceOwnObjects();
    void MoveCompoundChildren();
    void WriteBack();
    Pose RelativePlacement(const BodyEntry& body, const ColliderEntry& collider) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    PairFilter filter_;
    btEmptyShape emptyShape_;
    ContactTracker contacts_;
    JointLinks joints_;

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::unordered_map<std::uint64_t, ColliderEntry*> bySerial_;
    std::uint64_t nextSerial_ = 1;
    bool dirty_ = false;
    float stepTime_ = 0.02f;
};

}  // namespace platform::detail
