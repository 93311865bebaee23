// The physics step: what the scene hands to Bullet before it and takes back after it.

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsScene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform::detail {

namespace {

// Bullet damps as v *= (1 - d)^dt; the engine as v *= max(0, 1 - drag * dt) per step.
float BulletDamping(float drag, float step) {
    // Solving (1 - d)^step = factor for d makes one Bullet step slow the body by the engine's
    // factor. Drag 1 at step 0.02 gives factor 0.98, d = 1 - 0.98^50, about 0.636, and Bullet's
    // 0.364^0.02 is 0.98 again. Once drag * step reaches 1 the factor is 0 and d is 1, a full
    // stop.
    float factor = std::clamp(1.0f - std::max(drag, 0.0f) * step, 0.0f, 1.0f);
    // This must come before the division by step below.
    if (!(step > 0.0f)) return 0.0f;
    return std::clamp(1.0f - std::pow(factor, 1.0f / step), 0.0f, 1.0f);
}

// Shortens the spin to the limit and keeps its axis: a spin of 10 under a limit of 7 is scaled by
// 0.7. A negative maximum counts as 0. The square root is taken only when squared exceeds the
// limit's square, so it is never zero.
void ClampSpin(btRigidBody& body, float maximum) {
    const btVector3& spin = body.getAngularVelocity();
    float limit = std::max(maximum, 0.0f);
    float squared = spin.length2();
    if (squared > limit * limit) body.setAngularVelocity(spin * (limit / std::sqrt(squared)));
}

}  // namespace

// Brings the world in line with the transforms without advancing time. Kinematic bodies are left
// out: PrepareBodies moves them inside a step, where Bullet can derive a velocity from the move.
void PhysicsScene::SyncTransforms() {
    Poll();
    Flush();
    for (auto& entry : bodies_)
        if (entry->inWorld && !entry->rigidbody->isKinematic()) FollowTransform(*entry);
    PlaceOwnObjects();
    MoveCompoundChildren();
}

// The order matters. Poll marks what changed and Flush applies it, so the placing calls work on
// current bodies and shapes. Joints get their turn right before and after the simulation, and
// WriteBack runs before the contact tracker so that transforms already show the result of the
// step.
void PhysicsScene::Step(float fixedDeltaTime) {
    stepTime_ = fixedDeltaTime;
    Poll();
    Flush();
    PrepareBodies(fixedDeltaTime);
    PlaceOwnObjects();
    MoveCompoundChildren();
    joints_.BeforeStep(fixedDeltaTime, *dynamics_);
    // With zero substeps Bullet advances by exactly the time given, in one step, and neither
    // accumulates leftover time nor interpolates.
    dynamics_->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    joints_.AfterStep(*dynamics_);
    WriteBack();
    contacts_.AfterStep(*this);
}

// Changes the game made to the scene graph that the world must follow: a new parent (which
// may change the body a collider belongs to), a new layer, a new scale.
void PhysicsScene::Poll() {
    for (auto& entry : colliders_) {
        SceneObject& owner = entry->collider->sceneObject();
        if (owner.parent() != entry->parent) {
            entry->parent = owner.parent();
            entry->needsResolve = true;
            dirty_ = true;
        }
        // Only a collider with an object of its own is handled here. The object leaves the world
        // because Bullet fixes an object's filtering when it is added; dirty_ leaves the rest to
        // Flush.
        if (entry->object && owner.layer() != entry->layer) {
            entry->layer = owner.layer();
            if (entry->objectInWorld) {
                dynamics_->removeCollisionObject(entry->object.get());
                entry->objectInWorld = false;
            }
            dirty_ = true;
        }
        const Transform& transform = owner.transform();
        const std::uint64_t stamp = transform.hierarchyChangeStamp();
        // The stamp also changes for plain moves, so the scale itself is compared before anything
        // is rebuilt. If it is unchanged, the new stamp is stored and the comparison is skipped
        // until the next change.
        if (stamp != entry->scaleStamp) {
            if (SameBits(owner.parent() == nullptr ? transform.localScale() : transform.lossyScale(),
                         entry->scale))
                entry->scaleStamp = stamp;
            else
                ShapeChanged(*entry);
        }
    }
    for (auto& entry : bodies_) {
        SceneObject& owner = entry->rigidbody->sceneObject();
        if (owner.parent() != entry->parent) {
            entry->parent = owner.parent();
            // Dropping the stamp makes the next ParentMoved compare poses. The reparented flag is
            // needed as well, because the same local position under another parent is a different
            // place in the world although the local values never changed.
            entry->parentPoseStamp = kNoStamp;
            entry->reparented = true;
        }
        if (owner.layer() != entry->layer) {
            entry->layer = owner.layer();
            RemoveFromWorld(*entry);
            entry->dirty = true;
            dirty_ = true;
        }
        // Compounds are handled by MoveCompoundChildren, which can shift a child in place. A body
        // whose only shape is not wrapped in a compound has no child transform to adjust, so it is
        // marked for rebuilding below.
        if (entry->compound || entry->solids.size() != 1) continue;
        // A single collider on a moving child object: the body follows it by rebuilding.
        ColliderEntry& solid = *entry->solids[0];
        if (&solid.collider->sceneObject() == &owner) continue;
        Pose relative = RelativePlacement(*entry, solid);
        if (!SamePlacement(relative, solid.relative)) {
            entry->dirty = true;
            dirty_ = true;
        }
    }
}

// Readies each body in the world for the coming step. Kinematic bodies are given their target
// placement; dynamic ones follow their transform, then take up damping, pending angular
// acceleration and the spin limit, in that order.
void PhysicsScene::PrepareBodies(float fixedDeltaTime) {
    for (auto& owned : bodies_) {
        BodyEntry& entry = *owned;
        if (!entry.inWorld) continue;
        btRigidBody& body = *entry.body;
        Rigidbody& rb = *entry.rigidbody;
        if (rb.isKinematic()) {
            // Kinematic bodies go where the game put them; Bullet derives their velocity.
            Pose target =
                entry.movePosition || entry.moveRotation ? BodyPlacement(entry) : PlacementOf(entry);
            // When just one of the two moves was requested, the other half of the target is what
            // the body already has. With no request at all, the target is the object's transform.
            if (entry.movePosition) target.position = *entry.movePosition;
            if (entry.moveRotation) target.rotation = *entry.moveRotation;
            // Read before the requests are cleared. WriteBack uses it to tell bodies moved by
            // request, whose transforms must be updated, from those that were placed from their
            // transforms.
            entry.movedKinematically = entry.movePosition || entry.moveRotation;
            entry.movePosition.reset();
            entry.moveRotation.reset();
            if (IsFinite(target.position) && IsFinite(target.rotation)) {
                btQuaternion rotation = ToBullet(target.rotation);
                // Bullet places a body by its center of mass, so the offset is rotated and added
                // to the object's origin. An object at (5, 0, 0) turned 90 degrees about z with
                // center (0, 1, 0) puts the body at (4, 0, 0).
                body.setWorldTransform(btTransform(
                    rotation,
                    ToBullet(target.position) + quatRotate(rotation, ToBullet(entry.centerOfMass))));
            }
            entry.velocityBeforeStep = FromBullet(body.getLinearVelocity());
            continue;
        }
        FollowTransform(entry);
        // The damping depends on the step length as well as on both drags. All three are
        // remembered so the powers are computed again only when one of them changes.
        if (entry.dampingStep != fixedDeltaTime || entry.dampingDrag != rb.drag() ||
            entry.dampingAngularDrag != rb.angularDrag()) {
            entry.dampingStep = fixedDeltaTime;
            entry.dampingDrag = rb.drag();
            entry.dampingAngularDrag = rb.angularDrag();
            body.setDamping(BulletDamping(rb.drag(), fixedDeltaTime),
                            BulletDamping(rb.angularDrag(), fixedDeltaTime));
        }
        // The collected acceleration is applied once, over this step, and then cleared: 50 over
        // 0.02 adds 1 to the spin. The angular factor scales it per axis, so an axis with factor 0
        // gains nothing.
        if (entry.angularAcceleration.sqrMagnitude() > 0.0f) {
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ToBullet(entry.angularAcceleration * fixedDeltaTime) *
                                        body.getAngularFactor());
            entry.angularAcceleration = Vector3::zero;
        }
        // Limits what the game or the acceleration above added; WriteBack clamps again because the
        // solver can add spin too.
        ClampSpin(body, rb.maxAngularVelocity());
        entry.velocityBeforeStep = FromBullet(body.getLinearVelocity());
    }
}

// A dynamic body whose object the game moved (or whose parent moved) jumps to the new place,
// keeping its velocity.
void PhysicsScene::FollowTransform(BodyEntry& entry) {
    // Tells the game's moves from the simulation's by comparing the local values with those noted
    // at the last write or placement. The parent is checked only if they match, since one reason
    // to move is enough.
    Rigidbody& rb = *entry.rigidbody;
    Transform& transform = rb.sceneObject().transform();
    bool moved = !SameBits(transform.localPosition(), entry.writtenLocalPosition) ||
                 !SameBits(transform.localRotation(), entry.writtenLocalRotation);
    if (!moved && entry.parent != nullptr) moved = ParentMoved(entry);
    moved = moved || entry.reparented;
    entry.reparented = false;
    if (moved) {
        Pose placement = WorldPose(transform);
        if (IsFinite(placement.position) && IsFinite(placement.rotation)) {
            PlaceBody(entry, placement.position, placement.rotation);
        } else if (!entry.reportedBadPlacement) {
            entry.reportedBadPlacement = true;
            Log::Error(
                Physics::LOG_TAG,
                rb.sceneObject().name() +
                    " was moved to a position or rotation that is not a number; its body stays where it was.",
                &rb);
        }
        // Noted even when the placement was refused, so the next call compares with what the
        // transform holds now.
        entry.writtenLocalPosition = transform.localPosition();
        entry.writtenLocalRotation = transform.localRotation();
        if (entry.parent != nullptr) RememberParentPose(entry);
    }
}

// The body's object's world placement, read again only after its stamp changed.
const Pose& PhysicsScene::PlacementOf(BodyEntry& entry) {
    const Transform& transform = entry.rigidbody->sceneObject().transform();
    const std::uint64_t stamp = transform.hierarchyChangeStamp();
    if (stamp != entry.placementStamp) {
        entry.placement = WorldPose(transform);
        entry.placementStamp = stamp;
    }
    // This refers to the entry's cache; a caller that wants to alter the pose must work on a copy,
    // as PrepareBodies does.
    return entry.placement;
}

// Whether the parent's placement differs from the one the body was last placed under.
bool PhysicsScene::ParentMoved(BodyEntry& entry) {
    const Transform& parent = entry.parent->transform();
    const std::uint64_t stamp = parent.hierarchyChangeStamp();
    // Needs a parent. An equal stamp settles it without computing a pose. If the stamp changed but
    // the pose did not, the new stamp is kept; if the pose did change, updating is left to
    // RememberParentPose once the body has been placed.
    if (stamp == entry.parentPoseStamp) return false;
    if (!SamePlacement(WorldPose(parent), entry.parentPose)) return true;
    entry.parentPoseStamp = stamp;
    return false;
}

// Notes the parent's placement the body now stands under. While the parent's stamp stands, the
// noted one still matches it; a placement that matches nothing (not a number) keeps no stamp.
void PhysicsScene::RememberParentPose(BodyEntry& entry) {
    const Transform& parent = entry.parent->transform();
    const std::uint64_t stamp = parent.hierarchyChangeStamp();
    if (stamp == entry.parentPoseStamp) return;
    entry.parentPose = WorldPose(parent);
    entry.parentPoseStamp = SamePlacement(entry.parentPose, entry.parentPose) ? stamp : kNoStamp;
}

// Static colliders and triggers follow their transforms (a trigger on a body follows the body
// through its transform, which the last step wrote).
void PhysicsScene::PlaceOwnObjects() {
    for (auto& owned : colliders_) {
        ColliderEntry& entry = *owned;
        if (!entry.objectInWorld) continue;
        const Transform& transform = entry.collider->sceneObject().transform();
        const std::uint64_t stamp = transform.hierarchyChangeStamp();
        if (stamp == entry.placedStamp) continue;
        // Stored before the pose is examined, so an unchanged or unusable pose is not computed
        // again until the stamp changes.
        entry.placedStamp = stamp;
        Pose pose = WorldPose(transform);
        if (SamePlacement(pose, entry.placed)) continue;
        // A pose that is not finite is remembered too, while the object stays at its last good
        // place. When the transform returns to a finite pose, that differs from the remembered one
        // and the object is placed again.
        entry.placed = pose;
        if (!IsFinite(pose.position) || !IsFinite(pose.rotation)) continue;
        btQuaternion rotation = ToBullet(pose.rotation);
        entry.object->setWorldTransform(btTransform(
            rotation, ToBullet(pose.position) + quatRotate(rotation, ToBullet(entry.centerOffset))));
        // Setting the transform does not touch the broadphase box. Without this, a ray cast after
        // SyncTransforms with no step between would search the old box.
        dynamics_->updateSingleAabb(entry.object.get());
    }
}

void PhysicsScene::MoveCompoundChildren() {
    for (auto& owned : bodies_) {
        BodyEntry& entry = *owned;
        if (!entry.compound || !entry.inWorld) continue;
        bool changed = false;
        // The index serves both lists, so solids and the compound's children must stay in the same
        // order.
        for (std::size_t i = 0; i < entry.solids.size(); ++i) {
            ColliderEntry& solid = *entry.solids[i];
            if (&solid.collider->sceneObject() == &entry.rigidbody->sceneObject()) continue;
            Pose relative = RelativePlacement(entry, solid);
            if (SamePlacement(relative, solid.relative) || !IsFinite(relative.position)) continue;
            solid.relative = relative;
            // Child transforms are measured from the center of mass, not the object's origin: a
            // child at (0, 2, 0) with center (0, 0.5, 0) goes to (0, 1.5, 0).
            btTransform local(ToBullet(relative.rotation), ToBullet(relative.position - entry.centerOfMass));
            // The false puts off recomputing the compound's bounds, which is done once below
            // however many children moved.
            entry.compound->updateChildTransform(static_cast<int>(i), local, false);
            changed = true;
        }
        if (changed) {
            entry.compound->recalculateLocalAabb();
            dynamics_->updateSingleAabb(entry.body.get());
        }
    }
}

void PhysicsScene::WriteBack() {
    for (auto& owned : bodies_) {
        BodyEntry& entry = *owned;
        if (!entry.inWorld) continue;
        btRigidBody& body = *entry.body;
        Rigidbody& rb = *entry.rigidbody;
        bool kinematic = rb.isKinematic();
        // The transform of such a body was the source of its placement, so there is nothing to
        // write back.
        if (kinematic && !entry.movedKinematically) continue;
        entry.movedKinematically = false;
        if (!kinematic) ClampSpin(body, rb.maxAngularVelocity());
        const btTransform& world = body.getWorldTransform();
        // A body that did not move leaves its transform untouched, which keeps the change stamps
        // still and spares the stamp checks elsewhere any work.
        if (SameBits(world, entry.written)) continue;
        entry.written = world;
        Pose placement = BodyPlacement(entry);
        Transform& transform = rb.sceneObject().transform();
        // Without a parent, local and world placement are the same and both can be set in one
        // call. Under a parent the world setters are used, and the parent's pose is noted so that
        // ParentMoved does not take it for a later move.
        if (entry.parent == nullptr) {
            transform.SetLocalPositionAndRotation(placement.position, placement.rotation);
        } else {
            transform.position(placement.position);
            transform.rotation(placement.rotation);
            RememberParentPose(entry);
        }
        // Read back from the transform instead of taken from placement, because converting to
        // local values can round. FollowTransform compares exactly, and any difference would look
        // like a move by the game.
        entry.writtenLocalPosition = transform.localPosition();
        entry.writtenLocalRotation = transform.localRotation();
    }
}

}  // namespace platform::detail
