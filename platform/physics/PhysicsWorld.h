#pragma once
// The physics world: one Bullet dynamics world that takes part in the frame. The program (or a
// test) creates it, adds it with World::Get().AddSystem(world) and removes it before destroying
// it. While it lives it is PhysicsWorld::current(); colliders and rigid bodies enabled before it
// existed join it when it is created, and leave it (silently) when it is destroyed.
//
// Each physics step: pending changes are applied (new, removed, reshaped or re-layered
// colliders and bodies; objects the game moved are teleported; kinematic bodies are sent to
// their placements); one Bullet step of the fixed time; dynamic bodies' placements are written
// back to their transforms; then trigger exits, trigger enters and collision enters are sent,
// in a fixed order, after the step.

#include <cstdint>
#include <memory>

#include "platform/math/Ray.h"
#include "platform/scene/World.h"

namespace platform {

class Collider;
class Rigidbody;
class RaycastHit;
namespace detail {
class PhysicsScene;
}

class PhysicsWorld final : public FrameSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The living world, or null.
    static PhysicsWorld* current();

    void PhysicsStep(float fixedDeltaTime) override;
    // Physics steps taken so far.
    std::int64_t stepCount() const { return stepCount_; }

    // Applies pending changes now (see Physics::SyncTransforms).
    void SyncTransforms();
    // The nearest hit along `ray` within `maxDistance` (finite or not), or false.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit);

    // Plumbing for the components, settings and tests.
    detail::PhysicsScene& scene() { return *scene_; }

  private:
    std::unique_ptr<detail::PhysicsScene> scene_;
    std::int64_t stepCount_ = 0;
};

}  // namespace platform
