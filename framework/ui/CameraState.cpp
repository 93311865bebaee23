/*
 * Copies camera settings into a plain value and back, and mixes two such values. Blending works on
 * these snapshots, so the cameras they came from are not touched until CopyTo writes a result.
 */
#include "framework/ui/CameraState.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

namespace VelmEngine {

// Runs after the members have their zero defaults, which is what remains when the camera is null.
CameraState::CameraState(const platform::Camera* camera) {
    CopyFrom(camera);
}

void CameraState::CopyFrom(const CameraState& sourceState) {
    *this = sourceState;
}

void CameraState::CopyFrom(const platform::Camera* sourceCamera) {
    if (sourceCamera == nullptr) {
        return;
    }
    _position = sourceCamera->transform().position();
    _rotation = sourceCamera->transform().rotation();
    _nearClip = sourceCamera->nearClipPlane();
    _farClip = sourceCamera->farClipPlane();
    _fieldOfView = sourceCamera->fieldOfView();
}

void CameraState::CopyTo(platform::Camera* targetCamera) const {
    if (targetCamera == nullptr) {
        return;
    }
    targetCamera->transform().position(_position);
    targetCamera->transform().rotation(_rotation);
    targetCamera->nearClipPlane(_nearClip);
    targetCamera->farClipPlane(_farClip);
    targetCamera->fieldOfView(_fieldOfView);
}

// Computes each field from the two ends and not from this state's old value, so repeated calls
// gather no drift. With t 0.5, fields of view 60 and 40 give 50.
void CameraState::Lerp(const CameraState& startState, const CameraState& endState, float t) {
    _position = platform::Vector3::Lerp(startState._position, endState._position, t);
    // Spherical interpolation keeps the result a unit rotation and turns at an even rate as t
    // grows.
    _rotation = platform::Quaternion::Slerp(startState._rotation, endState._rotation, t);
    _nearClip = platform::Mathf::Lerp(startState._nearClip, endState._nearClip, t);
    _farClip = platform::Mathf::Lerp(startState._farClip, endState._farClip, t);
    _fieldOfView = platform::Mathf::Lerp(startState._fieldOfView, endState._fieldOfView, t);
}

}  // namespace VelmEngine
