#pragma once
// The one string-to-id hash of animation names (parameters, states): 32-bit FNV-1a.

#include <cstdint>
#include <string_view>

namespace platform {

constexpr int AnimationNameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace platform
