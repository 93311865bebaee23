#pragma once
// Which physics layers collide with which: a symmetric 32 x 32 matrix of bits, starting from
// the project's defaults (see PhysicsLayers). Per-type static, reset for tests.

#include <array>
#include <cstdint>

namespace platform {

class CollisionMatrix {
  public:
    static bool Collides(int layer1, int layer2) {
        return (masks()[Index(layer1)] >> Index(layer2) & 1u) != 0;
    }
    // The layers `layer` collides with, one bit each.
    static std::uint32_t Mask(int layer) { return masks()[Index(layer)]; }
    static void Set(int layer1, int layer2, bool collide);
    static void ResetToProjectDefaults();

  private:
    static unsigned Index(int layer) { return static_cast<unsigned>(layer) & 31u; }
    static std::array<std::uint32_t, 32>& masks();
};

}  // namespace platform
