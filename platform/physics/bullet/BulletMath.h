#pragma once
// Internal: conversions between the engine's value types and Bullet's. The axes map one to one
// (Bullet's formulas do not depend on handedness), and quaternions are (x, y, z, w) in both.

#include <cmath>

#include <LinearMath/btTransform.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/FiniteValues.h"

namespace platform::detail {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// A rotation Bullet can use: a zero or non-finite quaternion (the engine's default value is
// (0, 0, 0, 0)) becomes the identity; others are normalised.
inline btQuaternion ToBullet(const Quaternion& q) {
    if (!IsFinite(q)) return btQuaternion::getIdentity();
    float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(lengthSquared > 1e-12f)) return btQuaternion::getIdentity();
    float inverse = 1.0f / std::sqrt(lengthSquared);
    return {q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Exact comparisons: the world compares what it wrote with what it reads back.
inline bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool SameBits(const btTransform& a, const btTransform& b) {
    const btMatrix3x3& m = a.getBasis();
    const btMatrix3x3& n = b.getBasis();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (m[row][column] != n[row][column]) return false;
    return a.getOrigin().x() == b.getOrigin().x() && a.getOrigin().y() == b.getOrigin().y() &&
           a.getOrigin().z() == b.getOrigin().z();
}

}  // namespace platform::detail
