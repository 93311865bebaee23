#pragma once
// Whether engine values can be handed to the physics world: a NaN or an infinity would spread
// through every body it touches.

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform::detail {

inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace platform::detail
