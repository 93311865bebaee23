#pragma once
// A camera: what the scene is seen through, and the projections between world, viewport and
// screen. It looks along its transform's +z; viewport (0,0) is the bottom-left of its view and
// (1,1) the top-right; screen points are in pixels with y up from the bottom; the z of a
// viewport or screen point is the depth in front of the camera, in world units.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Frustum.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

class Camera final : public Component {
    VELM_OBJECT(Camera, Component)

  public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The first enabled camera (in the order they were enabled) on an active object tagged
    // "MainCamera"; null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void fieldOfView(float value) { fieldOfView_ = value; }
    float nearClipPlane() const { return nearClipPlane_; }
    void nearClipPlane(float value) { nearClipPlane_ = value; }
    float farClipPlane() const { return farClipPlane_; }
    void farClipPlane(float value) { farClipPlane_ = value; }
    // The colour the view is cleared to before the scene is drawn.
    const Color& backgroundColor() const { return backgroundColor_; }
    void backgroundColor(const Color& value) { backgroundColor_ = value; }
    // The part of the screen the camera draws into, in 0..1 of the screen (default the whole).
    const Rect& rect() const { return rect_; }
    void rect(const Rect& value) { rect_ = value; }

    // The view in screen pixels (from Screen's size and rect()).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the view (1 when the view has no height).
    float aspect() const;

    // World to the camera's own space, where the camera looks down -z (as OpenGL expects): the
    // inverse of the camera's placement, with z flipped. The camera's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // Camera space to OpenGL clip space (depth -1 at the near plane, 1 at the far plane).
    Matrix4x4 projectionMatrix() const;
    // The planes of what the camera sees, normals inwards: left, right, bottom, top, near, far.
    FrustumPlanes frustumPlanes() const;

    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // A ray from the near plane through the point, away from the camera (z of the point ignored).
    Ray ViewportPointToRay(const Vector3& position) const;
    Ray ScreenPointToRay(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Near and far as the projection uses them: near above zero, far beyond near.
    float SafeNear() const;
    float SafeFar() const;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    Color backgroundColor_{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 0.0f};
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace platform
