#pragma once
// A snapshot of what a camera shows (placement, clip distances, field of view) that can be read
// from and written to a camera and interpolated between two snapshots.

#include "platform/camera/Camera.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace VelmEngine {

class CameraState {
  public:
    static constexpr const char* LOG_TAG = "[CameraState] ";

    // Every value zero.
    CameraState() = default;
    CameraState(const CameraState& other) = default;
    CameraState& operator=(const CameraState& other) = default;
    // A snapshot of the camera; every value zero when there is none. Implicit on purpose: a camera
    // can be passed wherever a state is asked for.
    CameraState(const platform::Camera* camera);  // NOLINT(google-explicit-constructor)
    CameraState(const platform::Camera& camera) : CameraState(&camera) {}  // NOLINT

    void CopyFrom(const CameraState& sourceState);
    // Reads the camera's world position and rotation, clip distances and field of view; a missing
    // camera leaves the state as it was.
    void CopyFrom(const platform::Camera* sourceCamera);
    // Writes position, rotation, near clip, far clip and field of view, in that order; a missing
    // camera is left alone.
    void CopyTo(platform::Camera* targetCamera) const;
    // This state set between the two by t (limited to 0..1): the rotation spherically, the rest
    // linearly.
    void Lerp(const CameraState& startState, const CameraState& endState, float t);

    const platform::Vector3& _pPosition() const { return _position; }
    void _pPosition(const platform::Vector3& value) { _position = value; }
    const platform::Quaternion& _pRotation() const { return _rotation; }
    void _pRotation(const platform::Quaternion& value) { _rotation = value; }
    float _pNearClip() const { return _nearClip; }
    void _pNearClip(float value) { _nearClip = value; }
    float _pFarClip() const { return _farClip; }
    void _pFarClip(float value) { _farClip = value; }
    // Degrees, as the camera's own field of view.
    float _pFieldOfView() const { return _fieldOfView; }
    void _pFieldOfView(float value) { _fieldOfView = value; }

  private:
    platform::Vector3 _position;
    platform::Quaternion _rotation;
    float _nearClip = 0.0f;
    float _farClip = 0.0f;
    float _fieldOfView = 0.0f;
};

}  // namespace VelmEngine
