/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen.
 * Enabling and disabling maintain that list, which main and allCameras read. The view rectangle
 * gives the aspect, which with the guarded field of view and clip distances gives the projection
 * matrix; point conversions, rays and frustum planes build on these. Nothing is cached: each call
 * works from the current transform, fields and screen size, so results can change between calls.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/StaticReset.h"
#include "platform/device/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& Enabled() {
    // Created on the first call, so it is ready however early during static initialisation it is
    // asked for.
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
// The variable exists for its initialiser, which registers the clearing of the list at program
// start.
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { Enabled().clear(); });

// Limits that keep the projection finite whatever was configured.
constexpr float kMinFieldOfView = 1e-5f;
// At 180 degrees the tangent of the half angle has no finite value, so the limit stays short of
// it.
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinNear = 1e-4f;
constexpr float kMinDepthRange = 1e-3f;
// A point exactly in the camera's plane has no projection; it is taken as this close in front.
constexpr float kTinyDepth = 1e-7f;

// Keeps the sign, so a point just behind the camera is not moved to the front; exactly 0 counts as
// in front.
float NonZeroDepth(float depth) {
    if (std::fabs(depth) >= kTinyDepth) return depth;
    return depth < 0.0f ? -kTinyDepth : kTinyDepth;
}

}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView_)
        .Field("nearClipPlane", &Camera::nearClipPlane_)
        .Field("farClipPlane", &Camera::farClipPlane_)
        .Field("backgroundColor", &Camera::backgroundColor_)
        .Field("rect", &Camera::rect_);
}

Camera* Camera::main() {
    for (const Ref<Camera>& ref : Enabled()) {
        Camera* camera = ref.get();
        // The first match wins. With two tagged cameras, disabling and re-enabling the first makes
        // the second one main, since re-enabling appends at the end.
        if (camera != nullptr && camera->CompareTag(MAIN_CAMERA_TAG)) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> result;
    for (const Ref<Camera>& ref : Enabled())
        if (Camera* camera = ref.get()) result.push_back(camera);
    return result;
}

void Camera::OnEnable() {
    auto& cameras = Enabled();
    // Prevents a second entry if the camera is already listed, which would make allCameras return
    // it twice.
    if (std::find(cameras.begin(), cameras.end(), Ref<Camera>(this)) == cameras.end())
        cameras.emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = Enabled();
    // Also sweeps out references that have become null, so they do not pile up.
    std::erase_if(cameras, [this](const Ref<Camera>& ref) { return ref == Ref<Camera>(this) || !ref; });
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Clamps the edges rather than the size: a rect at x 0.5 with width 1 on an 800 pixel screen
    // spans 400 to 800.
    const float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
    const float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
    // The max turns a rect whose edges are reversed into an empty one instead of one with negative
    // size.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}
int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A view empty in either direction falls back to 1, keeping the projection free of division by
    // zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::SafeNear() const {
    return std::max(nearClipPlane_, kMinNear);
}
float Camera::SafeFar() const {
    // Measured from the guarded near plane: near 0.3 with far 0.1 gives a far plane of 0.301.
    return std::max(farClipPlane_, SafeNear() + kMinDepthRange);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

// The flip is on the right and so applies first: camera-space (0, 0, -5) becomes (0, 0, 5), five
// units along the transform's forward.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Placement without scale; the z flip of camera space is undone here.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one) *
           Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::projectionMatrix() const {
    const float fov = Mathf::Clamp(fieldOfView_, kMinFieldOfView, kMaxFieldOfView);
    return Matrix4x4::Perspective(fov, aspect(), SafeNear(), SafeFar());
}

FrustumPlanes Camera::frustumPlanes() const {
    FrustumPlanes planes = CalculateFrustumPlanes(projectionMatrix() * worldToCameraMatrix());
    // The matrix holds near and far only as a difference of nearly equal numbers, which is
    // centimetres off at the far plane: they are placed from the camera directly.
    const Vector3 forward = transform().forward();
    // Uses the same guarded distances as the projection, so the planes agree with it even when the
    // configured values are unusable.
    const Vector3 eye = transform().position();
    planes[static_cast<std::size_t>(FrustumSide::Near)] = Plane(forward, eye + forward * SafeNear());
    planes[static_cast<std::size_t>(FrustumSide::Far)] = Plane(-forward, eye + forward * SafeFar());
    return planes;
}

// The projections work in the camera's local frame (+z forward), where a point at depth d maps
// to normalised x = P00 * x / d and y = P11 * y / d of the projection matrix P.
Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (position - t.position());
    const Matrix4x4 p = projectionMatrix();
    const float depth = NonZeroDepth(local.z);
    const float ndcX = p.m00 * local.x / depth;
    const float ndcY = p.m11 * local.y / depth;
    // Maps -1..1 to 0..1. With a 90 degree view and aspect 1, local (1, 0, 2) has ndcX 0.5 and
    // lands at (0.75, 0.5, 2). The z is the true depth, not the adjusted one: callers must check
    // that it is positive, as points behind the camera also get an x and y, mirrored.
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const Matrix4x4 p = projectionMatrix();
    const float depth = position.z;
    // Undoes WorldToViewportPoint: in the same 90 degree view, (0.75, 0.5, 2) returns to local (1,
    // 0, 2). At depth 0 x and y have no effect and the result is the camera's position.
    const Vector3 local{(position.x * 2.0f - 1.0f) * depth / p.m00,
                        (position.y * 2.0f - 1.0f) * depth / p.m11, depth};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    // An empty view divides by 1 instead of 0, so the result stays finite but does not convert
    // back to the same screen point.
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return {(position.x - r.x) / w, (position.y - r.y) / h, position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    const Vector3 onNear = ViewportToWorldPoint({position.x, position.y, SafeNear()});
    // The guarded near distance is above zero, so the near point differs from the eye and gives
    // the ray a direction. The ray starts on the near plane, not at the camera.
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

VELM_DEFINE_TYPE(Camera, "Velm.Camera")

}  // namespace platform
