#pragma once
// Internal: the set of touching collider pairs (at least one contact point) from one step to the
// next, and the hooks for its changes. Pairs are keyed by the colliders' registration serials,
// so a collider that leaves the world (disabled, destroyed) drops out without an exit, and one
// that comes back is a new pair.

#include <cstdint>
#include <utility>
#include <vector>

namespace platform::detail {

class PhysicsScene;
struct ColliderEntry;

class ContactTracker {
  public:
    // After a step: scans the contact manifolds, then sends trigger exits, trigger enters and
    // collision enters, each in order of the pairs' serials. Nothing is read from Bullet while
    // the hooks run.
    void AfterStep(PhysicsScene& scene);

  private:
    struct Touch {
        std::uint64_t low;
        std::uint64_t high;
        ColliderEntry* lowEntry;
        ColliderEntry* highEntry;
        int manifold;
    };
    void Scan(PhysicsScene& scene);

    std::vector<Touch> current_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> previous_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> next_;
};

}  // namespace platform::detail
