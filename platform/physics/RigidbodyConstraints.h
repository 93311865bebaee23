#pragma once
// Axes along or about which a rigid body may not move, in world space. The values are the
// engine's, so scene files give the same integers (80 freezes rotation about x and z).

#include <cstdint>

namespace platform {

enum class RigidbodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezePosition = 14,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::int32_t>(a) &
                                             static_cast<std::int32_t>(RigidbodyConstraints::FreezeAll));
}
// True when every flag of `flags` is set in `value`.
constexpr bool HasConstraint(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (value & flags) == flags;
}

}  // namespace platform
