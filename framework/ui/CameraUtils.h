#pragma once
// Camera helpers for screens: the world point on a plane under a point of the view.

#include "platform/camera/Camera.h"
#include "platform/math/Plane.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace VelmEngine {

class CameraUtils {
  public:
    // The point of `worldPlane` seen at viewport position `viewPos` (0..1 across the view). False
    // with a zero point when there is no camera or the ray misses the plane (parallel, or the
    // plane behind the camera).
    static bool ViewToWorldPositionOnPlane(const platform::Camera* camera, const platform::Vector2& viewPos,
                                           const platform::Plane& worldPlane, platform::Vector3& worldPos);
};

}  // namespace VelmEngine
