/*
 * Owns the physics scene and publishes itself as the current world for the static API.
 * Construction takes in components that are already enabled; later calls are handed straight to
 * the scene. Destruction first leaves the frame loop, then drops the scene and the current
 * pointer.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/PhysicsScene.h"
#include "platform/scene/SceneAccess.h"

namespace platform {

namespace {
PhysicsWorld*& Current() {
    static PhysicsWorld* world = nullptr;
    return world;
}
}  // namespace

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<detail::PhysicsScene>()) {
    Current() = this;
    PhysicsLayers::NameProjectLayers();
    // Components enabled before the world existed join it now.
    World& world = World::Get();
    // Bodies go in first, then colliders, which may belong to a body, then joints, which tie
    // bodies together. Components without an enable call yet are skipped.
    for (Rigidbody* body : world.FindObjectsOfType<Rigidbody>())
        if (SceneAccess::EnableCalled(*body)) scene_->Add(*body);
    for (Collider* collider : world.FindObjectsOfType<Collider>())
        if (SceneAccess::EnableCalled(*collider)) scene_->Add(*collider);
    for (Joint* joint : world.FindObjectsOfType<Joint>())
        if (SceneAccess::EnableCalled(*joint)) scene_->Add(*joint);
}

PhysicsWorld::~PhysicsWorld() {
    // Comes before the scene is destroyed, since PhysicsStep uses scene_ without a null check.
    World::Get().RemoveSystem(*this);
    scene_.reset();
    // A world created later may have taken the slot, and must stay current when this older one
    // goes.
    if (Current() == this) Current() = nullptr;
}

PhysicsWorld* PhysicsWorld::current() {
    return Current();
}

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
    scene_->Step(fixedDeltaTime);
    ++stepCount_;
}

void PhysicsWorld::SyncTransforms() {
    scene_->SyncTransforms();
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers,
                           RaycastHit* hit) {
    return scene_->Raycast(ray, maxDistance, layerMask, hitTriggers, hit);
}

}  // namespace platform
