/*
 * Keeps one 32-bit mask per layer, in which bit b of row a says whether a and b collide. Set
 * writes both rows so that either order of arguments gives the same answer. The table is built on
 * first use and rebuilt by the registered reset.
 */
#include "platform/physics/CollisionMatrix.h"

#include "platform/core/StaticReset.h"
#include "platform/physics/PhysicsLayers.h"

namespace platform {

namespace {
[[maybe_unused]] const bool registered =
    StaticReset::Register([] { CollisionMatrix::ResetToProjectDefaults(); });
}

namespace {
std::array<std::uint32_t, 32> ProjectDefaults() {
    std::array<std::uint32_t, 32> m{};
    m.fill(~0u);
    constexpr std::uint32_t noCollision = 1u << PhysicsLayers::NoCollision;
    for (auto& mask : m)
        mask &= ~noCollision;
    // Row 8 becomes 1 << 9, so the layer does not even collide with itself. Row 9 gets bit 8 back,
    // which the loop had cleared.
    m[PhysicsLayers::NoCollision] = 1u << PhysicsLayers::Floor;
    m[PhysicsLayers::Floor] |= noCollision;
    return m;
}
}  // namespace

std::array<std::uint32_t, 32>& CollisionMatrix::masks() {
    static std::array<std::uint32_t, 32> matrix = ProjectDefaults();
    return matrix;
}

void CollisionMatrix::Set(int layer1, int layer2, bool collide) {
    auto& m = masks();
    unsigned a = Index(layer1), b = Index(layer2);
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

void CollisionMatrix::ResetToProjectDefaults() {
    masks() = ProjectDefaults();
}

}  // namespace platform
