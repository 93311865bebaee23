/*
 * Reads and writes a transform's rotation, either whole or through one of its axes. Setting an
 * axis combines the new direction with one of the transform's current axes in Rotation3d, then
 * replaces the whole rotation. Each method fetches the pointer from the reference again and tests
 * it before use.
 */
#include "framework/util/EngineTransformRotationWrapper.h"

#include "framework/util/Rotation3d.h"

using platform::Quaternion;
using platform::Vector3;

namespace VelmEngine {

Quaternion EngineTransformRotationWrapper::_pQuaternion() const {
    const platform::Transform* transform = _transform.get();
    return transform != nullptr ? transform->rotation() : Quaternion::identity;
}

void EngineTransformRotationWrapper::_pQuaternion(const Quaternion& value) {
    if (platform::Transform* transform = _transform.get()) transform->rotation(value);
}

Vector3 EngineTransformRotationWrapper::_pRight() const {
    const platform::Transform* transform = _transform.get();
    return transform != nullptr ? transform->right() : Vector3::right;
}

void EngineTransformRotationWrapper::_pRight(const Vector3& value) {
    if (platform::Transform* transform = _transform.get()) {
        // One direction leaves the turn around it open, so the current up is passed as the second;
        // it is read before the rotation changes.
        transform->rotation(Rotation3d::WithRight(value, transform->up()));
    }
}

Vector3 EngineTransformRotationWrapper::_pUp() const {
    const platform::Transform* transform = _transform.get();
    return transform != nullptr ? transform->up() : Vector3::up;
}

void EngineTransformRotationWrapper::_pUp(const Vector3& value) {
    if (platform::Transform* transform = _transform.get()) {
        // Up is being replaced, so the current right serves as the second direction here.
        transform->rotation(Rotation3d::WithUp(value, transform->right()));
    }
}

Vector3 EngineTransformRotationWrapper::_pForward() const {
    const platform::Transform* transform = _transform.get();
    return transform != nullptr ? transform->forward() : Vector3::forward;
}

void EngineTransformRotationWrapper::_pForward(const Vector3& value) {
    if (platform::Transform* transform = _transform.get()) {
        transform->rotation(Rotation3d::WithForward(value, transform->up()));
    }
}

}  // namespace VelmEngine
