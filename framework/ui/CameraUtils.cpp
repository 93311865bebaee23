/*
 * Casts a ray from the camera through a viewport point and returns where it meets a plane.
 */
#include "framework/ui/CameraUtils.h"

namespace VelmEngine {

bool CameraUtils::ViewToWorldPositionOnPlane(const platform::Camera* camera, const platform::Vector2& viewPos,
                                             const platform::Plane& worldPlane, platform::Vector3& worldPos) {
    // Cleared before the checks, so a failed call does not leave the caller's old point in place.
    worldPos = platform::Vector3::zero;
    if (camera == nullptr) {
        return false;
    }
    const platform::Ray ray = camera->ViewportPointToRay(platform::Vector3(viewPos.x, viewPos.y, 0.0f));
    float enter = 0.0f;
    if (!worldPlane.Raycast(ray, enter)) {
        return false;
    }
    // Raycast has set enter to the distance along the ray at which it crosses the plane.
    worldPos = ray.origin() + ray.direction() * enter;
    return true;
}

}  // namespace VelmEngine
