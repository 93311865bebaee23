#pragma once
// Exact comparison of engine values, bit for bit: +0 and -0 differ and a NaN equals the same NaN.
// For caches and change checks that must see every change a write could make, and none else.

#include <bit>
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

inline bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool SameBits(const Vector2& a, const Vector2& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
inline bool SameBits(const Vector3& a, const Vector3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
inline bool SameBits(const Rect& a, const Rect& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) &&
           SameBits(a.height, b.height);
}

}  // namespace platform
