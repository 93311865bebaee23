#pragma once
// The six planes of a view frustum, their normals pointing into the view, in the order left, right,
// bottom, top, near, far; and the tests of boxes and spheres against them.
//
// The tests are conservative: whatever touches the frustum passes, and a shape near a corner of the
// frustum may pass although it lies just outside (each plane is tested on its own). Callers that
// skip drawing on a failed test therefore never lose a visible object.

#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"

namespace platform {

enum class FrustumSide { Left = 0, Right, Bottom, Top, Near, Far };

using FrustumPlanes = std::array<Plane, 6>;

// From a world-to-clip matrix (projection * view) in OpenGL's clip space (-w..w on every axis). A
// perspective matrix with a large far-to-near ratio places its far plane only roughly;
// Camera::frustumPlanes places near and far exactly.
FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToClip);

inline const Plane& PlaneOf(const FrustumPlanes& planes, FrustumSide side) {
    return planes[static_cast<std::size_t>(side)];
}

// True when the box touches or lies inside the frustum (faces included, with a tenth of a
// millimetre to spare for rounding).
bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
// True when the sphere touches or lies inside the frustum.
bool TestPlanesSphere(const FrustumPlanes& planes, const Vector3& center, float radius);

}  // namespace platform
