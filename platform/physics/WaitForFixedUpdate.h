#pragma once
// A routine wait that ends once the physics world has taken its next step (checked in the
// frame's routine pass, after that frame's steps). Without a physics world it does not wait.
//
//   platform::WaitForFixedUpdate step;
//   co_await step;

#include <cstdint>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Routine.h"

namespace platform {

struct WaitForFixedUpdate : WaitUntil {
    WaitForFixedUpdate() : WaitUntil(Condition()) {}

  private:
    static std::function<bool()> Condition() {
        PhysicsWorld* world = PhysicsWorld::current();
        if (world == nullptr) return [] { return true; };
        const std::int64_t target = world->stepCount() + 1;
        return [target] {
            PhysicsWorld* now = PhysicsWorld::current();
            return now == nullptr || now->stepCount() >= target;
        };
    }
};

}  // namespace platform
