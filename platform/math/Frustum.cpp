#include "platform/math/Frustum.h"

#include <cmath>

namespace platform {

namespace {

// The plane row · (x, y, z, 1) >= 0, scaled to a unit normal.
Plane FromRow(const Vector4& row) {
    const Vector3 normal{row.x, row.y, row.z};
    const float length = normal.magnitude();
    if (length <= 0.0f) return Plane(Vector3::zero, row.w);
    Plane plane;
    plane.normal = normal / length;
    plane.distance = row.w / length;
    return plane;
}

// Within this much of a plane a shape counts as touching it, so rounding never drops one that grazes
// the frustum.
constexpr float kTouching = 1e-4f;

}  // namespace

FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToClip) {
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is a plane in world
    // space, the sum or difference of the w row and the row of that axis.
    const Vector4 x = worldToClip.GetRow(0), y = worldToClip.GetRow(1), z = worldToClip.GetRow(2),
                  w = worldToClip.GetRow(3);
    return {FromRow(w + x), FromRow(w - x), FromRow(w + y), FromRow(w - y), FromRow(w + z), FromRow(w - z)};
}

bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The box's reach towards the inside of the plane, from its centre.
        const float reach = std::fabs(plane.normal.x) * bounds.extents.x +
                            std::fabs(plane.normal.y) * bounds.extents.y +
                            std::fabs(plane.normal.z) * bounds.extents.z;
        if (plane.GetDistanceToPoint(bounds.center) + reach < -kTouching) return false;
    }
    return true;
}

bool TestPlanesSphere(const FrustumPlanes& planes, const Vector3& center, float radius) {
    for (const Plane& plane : planes)
        if (plane.GetDistanceToPoint(center) + radius < -kTouching) return false;
    return true;
}

}  // namespace platform
