/*
 * Keeps the global physics settings and forwards queries to the current PhysicsWorld. Settings
 * outlive any world: setters store the value first, then tell the world if one exists. The Raycast
 * overloads all end in the world's single Raycast, with the trigger choice already reduced to a
 * bool. Without a world, queries return false and SyncTransforms does nothing.
 */
#include "platform/physics/Physics.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/FiniteValues.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace platform {

namespace {

struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
};

// A function-local static is built on first use, so it is ready even when another file's static
// initialiser asks for it.
Settings& settings() {
    static Settings values;
    return values;
}

[[maybe_unused]] const bool registered = StaticReset::Register([] { settings() = Settings{}; });

// Must run before CollisionMatrix is used, since its Index keeps only the low five bits: layer 32
// would silently act on layer 0.
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error(Physics::LOG_TAG,
               "Layer numbers must be between 0 and 31, not " + std::to_string(layer) + ".");
    return false;
}

// Collide always includes triggers, UseGlobal follows the setting at the time of the query, and
// any other value leaves them out.
bool HitsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && settings().queriesHitTriggers);
}

}  // namespace

Vector3 Physics::gravity() {
    return settings().gravity;
}

void Physics::gravity(const Vector3& value) {
    if (!detail::IsFinite(value)) {
        Log::Error(LOG_TAG, "Gravity must be a finite vector.");
        return;
    }
    settings().gravity = value;
    // The scene is told at once; a world is not required, as the stored value remains for later.
    if (PhysicsWorld* world = PhysicsWorld::current()) world->scene().ApplyGravity();
}

bool Physics::queriesHitTriggers() {
    return settings().queriesHitTriggers;
}
void Physics::queriesHitTriggers(bool value) {
    settings().queriesHitTriggers = value;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    // Collides is the opposite of ignore, so equality with !ignore means the pair is already as
    // asked. Returning here spares the scene a needless Refilter.
    if (CollisionMatrix::Collides(layer1, layer2) == !ignore) return;
    CollisionMatrix::Set(layer1, layer2, !ignore);
    if (PhysicsWorld* world = PhysicsWorld::current()) world->scene().Refilter();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A refused layer reads as not ignored, so false alone does not prove that the pair collides.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return !CollisionMatrix::Collides(layer1, layer2);
}

int Physics::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) return 0;
    // The bits are kept but the sign may change: with the defaults, layer 0 has every bit except
    // bit 8, which reads as -257. Test bits rather than comparing sizes.
    return static_cast<int>(CollisionMatrix::Mask(layer));
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world != nullptr &&
           world->Raycast(Ray(origin, direction), maxDistance, layerMask, HitsTriggers(triggers), nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hitInfo, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Cleared before the world is looked up, so a call without a world cannot leave an earlier hit
    // in the caller's variable.
    hitInfo = RaycastHit();
    PhysicsWorld* world = PhysicsWorld::current();
    return world != nullptr && world->Raycast(ray, maxDistance, layerMask, HitsTriggers(triggers), &hitInfo);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world != nullptr && world->Raycast(ray, maxDistance, layerMask, HitsTriggers(triggers), nullptr);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->SyncTransforms();
}

}  // namespace platform
