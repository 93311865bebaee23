#pragma once
// Internal: what the physics scene keeps per collider and per rigid body.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Ref.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/bullet/TransformPose.h"

namespace platform {
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace platform

namespace platform::detail {

class PhysicsScene;
struct BodyEntry;
struct ColliderEntry;

// What the pair filter, the contact scan and queries know about one Bullet collision object.
struct ObjectInfo {
    BodyEntry* body = nullptr;          // the body the object belongs to or follows
    ColliderEntry* collider = nullptr;  // the one collider the object stands for, if exactly one
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;  // part of a body that is not kinematic
    bool solid = true;     // false for a body without solid colliders: it touches nothing
};

// A registered collider. Solid colliders of a body are part of the body's Bullet object; static
// colliders and every trigger have a Bullet object of their own.
// Never a transform's hierarchy stamp: a cache holding it is empty.
inline constexpr std::uint64_t kNoStamp = ~std::uint64_t{0};

struct ColliderEntry {
    PhysicsScene* scene = nullptr;
    Collider* collider = nullptr;  // valid while registered: the component leaves before it dies
    Ref<Collider> ref;
    std::uint64_t serial = 0;  // new on every registration, so contacts restart after a re-enable
    std::size_t slot = 0;
    bool trigger = false;

    bool needsResolve = true;
    bool shapeDirty = true;
    Vector3 scale = Vector3::one;  // the scale the shape was built for
    std::unique_ptr<btCollisionShape> shape;
    Vector3 centerOffset;
    float volume = 0.0f;

    BodyEntry* body = nullptr;

    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    ObjectInfo info;
    Pose placed;  // the transform's placement when the object was last placed
    // The transform's hierarchy stamp when `placed` was read: while it stands, nothing moved.
    std::uint64_t placedStamp = kNoStamp;
    // The hierarchy stamp at which the transform's scale last matched `scale`.
    std::uint64_t scaleStamp = kNoStamp;

    // As a body's solid part: placement relative to the body's object, in world units.
    Pose relative;
    SceneObject* parent = nullptr;
    int layer = 0;
};

struct BodyEntry {
    PhysicsScene* scene = nullptr;
    Rigidbody* rigidbody = nullptr;
    Ref<Rigidbody> ref;
    std::size_t slot = 0;

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    ObjectInfo info;
    std::vector<ColliderEntry*> solids;
    std::vector<ColliderEntry*> triggers;
    bool inWorld = false;
    bool dirty = true;
    bool built = false;
    bool childMoved = false;
    // The centre of mass from the object's origin, in its rotated frame, world units.
    Vector3 centerOfMass;

    // What the scene last wrote to the transform, to notice when the game moves the object.
    btTransform written = btTransform::getIdentity();
    Vector3 writtenLocalPosition;
    Quaternion writtenLocalRotation = Quaternion::identity;
    Pose parentPose;
    // The parent's hierarchy stamp at which its placement last matched `parentPose`.
    std::uint64_t parentPoseStamp = kNoStamp;
    SceneObject* parent = nullptr;
    int layer = 0;
    bool reparented = false;
    // The object's world placement as last read, and the hierarchy stamp it was read at.
    Pose placement;
    std::uint64_t placementStamp = kNoStamp;
    bool reportedBadPlacement = false;

    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    bool movedKinematically = false;
    Vector3 angularAcceleration;
    Vector3 velocityBeforeStep;

    float dampingStep = -1.0f;
    float dampingDrag = -1.0f;
    float dampingAngularDrag = -1.0f;
};

}  // namespace platform::detail
