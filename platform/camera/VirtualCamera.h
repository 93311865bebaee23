#pragma once
// A virtual camera: a placement that follows a focus point at an offset, optionally turned
// towards a look-at point, and drives a real camera with it. A PerlinNoiseChannel on the same
// object (or below it) shakes the driven camera without moving the virtual camera itself.
//
// Of all enabled virtual cameras the one with the highest priority drives (on a tie the one
// enabled last). Each one updates after all per-frame calls, so it sees where the focus point
// was moved to this frame. Keep it on an object of its own, not on the camera it drives, so the
// shake never feeds back into its own placement.

#include "platform/camera/Camera.h"
#include "platform/camera/PerlinNoiseChannel.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

class Transform;

class VirtualCamera final : public Component {
    VELM_OBJECT(VirtualCamera, Component)

  public:
    // The focus point to follow; none keeps the virtual camera where it is.
    Ref<Transform> follow;
    // From the focus point to the camera, in world axes.
    Vector3 followOffset{0.0f, 10.0f, -10.0f};
    // Half-life in seconds of the approach to the followed place; 0 follows rigidly.
    float followDamping = 0.0f;
    // A point to keep in the centre of the view; none keeps the virtual camera's own rotation.
    Ref<Transform> lookAt;
    int priority = 10;
    // The camera to drive; none drives Camera::main().
    Ref<Camera> camera;

    // The virtual camera that drives cameras now, or null.
    static VirtualCamera* live();
    bool isLive() const { return live() == this; }

    // The Perlin-noise channel on this object or below it, or null.
    PerlinNoiseChannel* GetNoise() const;

    // One update: follows and aims by `deltaTime` seconds, advances the noise and, when live,
    // places the driven camera. Called after every per-frame call with the frame time.
    void UpdateCamera(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
};

}  // namespace platform
