/*
 * Translates component calls into operations on Bullet objects and on the scene's entries. Joining
 * goes through the current PhysicsWorld and does nothing without one; later calls use the scene
 * stored in the entry, so they reach the world the component joined. Velocities, forces and sleep
 * go straight to the Bullet body, while placement, rebuilding and removal are left to the scene.
 * Kinematic moves and angular accelerations are only recorded on the entry.
 */
#include "platform/physics/bullet/BodyControl.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace platform::detail {

void BodyControl::Join(Rigidbody& rigidbody) {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->scene().Add(rigidbody);
}

void BodyControl::Leave(Rigidbody& rigidbody) {
    entry_->scene->Remove(rigidbody);
}

void BodyControl::SettingsChanged(bool rebuild) {
    // A rebuild request is passed on whether or not the body is built; plain settings are applied
    // only to a built one.
    if (rebuild)
        entry_->scene->Rebuild(*entry_);
    else if (entry_->built)
        entry_->scene->ApplyBodySettings(*entry_);
}

bool BodyControl::built() const {
    return entry_->built;
}

void BodyControl::StopAndForgetMoves() {
    entry_->body->setLinearVelocity(btVector3(0, 0, 0));
    entry_->body->setAngularVelocity(btVector3(0, 0, 0));
    // Without these resets, a move requested before the switch would still be pending on the
    // entry.
    entry_->movePosition.reset();
    entry_->moveRotation.reset();
}

Vector3 BodyControl::velocity() const {
    return FromBullet(entry_->body->getLinearVelocity());
}

void BodyControl::velocity(const Vector3& value) {
    entry_->body->setLinearVelocity(ToBullet(value));
    // Setting a velocity does not wake a Bullet body, and a sleeping one would not move with it.
    entry_->body->activate(true);
}

Vector3 BodyControl::angularVelocity() const {
    return FromBullet(entry_->body->getAngularVelocity());
}

void BodyControl::angularVelocity(const Vector3& value) {
    entry_->body->setAngularVelocity(ToBullet(value));
    entry_->body->activate(true);
}

Vector3 BodyControl::position() const {
    return entry_->scene->BodyPlacement(*entry_).position;
}

Quaternion BodyControl::rotation() const {
    return entry_->scene->BodyPlacement(*entry_).rotation;
}

void BodyControl::Place(const Vector3& position, const Quaternion& rotation) {
    entry_->scene->PlaceBody(*entry_, position, rotation);
}

Vector3 BodyControl::centerOfMass() const {
    entry_->scene->Flush();
    return entry_->centerOfMass;
}

Vector3 BodyControl::worldCenterOfMass() const {
    entry_->scene->Flush();
    // Bullet places a body's origin at its centre of mass, so the transform's origin is the answer
    // without any offset.
    return FromBullet(entry_->body->getWorldTransform().getOrigin());
}

// Force and Acceleration add to the force Bullet integrates in the step; Impulse and
// VelocityChange alter the velocity at once. For a push of 10 on a mass of 2, Force accelerates by
// 5, Acceleration applies 20 and so accelerates by 10, Impulse adds 5 to the velocity and
// VelocityChange adds 10.
void BodyControl::AddForce(const Vector3& force, ForceMode mode, float mass) {
    btRigidBody& body = *entry_->body;
    body.activate(true);
    btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            // Writing the velocity bypasses Bullet's linear factor, so it is multiplied in by
            // hand; an axis with factor 0 gains no speed.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor() / mass);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
}

void BodyControl::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody& body = *entry_->body;
    body.activate(true);
    btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Bullet's applyTorque would divide by the inertia, so the acceleration is summed on
            // the entry instead, and several calls add up.
            entry_->angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
}

void BodyControl::MoveTo(const Vector3& position) {
    // Position and rotation are recorded separately, and a later request replaces an earlier one
    // of its kind.
    entry_->movePosition = position;
}

void BodyControl::MoveTo(const Quaternion& rotation) {
    entry_->moveRotation = rotation;
}

bool BodyControl::IsSleeping() const {
    return entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void BodyControl::Sleep() {
    // The velocities are cleared first, so a body that is woken later does not resume its old
    // motion.
    entry_->body->setLinearVelocity(btVector3(0, 0, 0));
    entry_->body->setAngularVelocity(btVector3(0, 0, 0));
    entry_->body->setActivationState(ISLAND_SLEEPING);
}

void BodyControl::WakeUp() {
    entry_->body->activate(true);
}

void ColliderControl::Join(Collider& collider) {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->scene().Add(collider);
}

void ColliderControl::Leave(Collider& collider) {
    entry_->scene->Remove(collider);
}

void ColliderControl::Rejoin(Collider& collider) {
    // The scene is fetched before Remove because the entry must not be used after it.
    PhysicsScene& scene = *entry_->scene;
    scene.Remove(collider);
    scene.Add(collider);
}

void ColliderControl::ShapeChanged() {
    entry_->scene->ShapeChanged(*entry_);
}

bool ColliderControl::WorldBounds(Bounds& bounds) const {
    if (!entry_->shape) return false;
    btTransform world;
    // A collider with a Bullet object of its own uses that object's transform; otherwise it is
    // part of a body and is placed relative to it.
    if (entry_->object) {
        if (!entry_->objectInWorld) return false;
        world = entry_->object->getWorldTransform();
    } else if (entry_->body != nullptr && entry_->body->inWorld) {
        const BodyEntry& body = *entry_->body;
        btTransform local(ToBullet(entry_->relative.rotation),
                          ToBullet(entry_->relative.position - body.centerOfMass));
        world = body.body->getWorldTransform() * local;
    } else {
        return false;
    }
    btVector3 low, high;
    entry_->shape->getAabb(world, low, high);
    bounds.SetMinMax(FromBullet(low), FromBullet(high));
    return true;
}

}  // namespace platform::detail
