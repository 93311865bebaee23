/*
 * Converts between a quaternion and its right, up and forward axes. AxesFromQuaternion fills the
 * cached axes that the indexing operators and ToString read. The With functions go the other way,
 * building a quaternion from one wanted axis and a hint.
 */
#include "framework/util/Rotation3d.h"

#include "framework/util/EngineText.h"
#include "platform/scene/Transform.h"

using platform::Quaternion;
using platform::Vector3;

namespace VelmEngine {

namespace {

float Component(const Vector3& v, int j) {
    switch (j) {
        case 0:
            return v.x;
        case 1:
            return v.y;
        case 2:
            return v.z;
        default:
            return 0.0f;
    }
}

}  // namespace

Rotation3d::Rotation3d(const platform::Transform& transform) : _quat(transform.rotation()) {
    UpdateAxes();
}

Vector3 Rotation3d::operator[](int i) const {
    switch (i) {
        case 0:
            return _right;
        case 1:
            return _up;
        case 2:
            return _forward;
        default:
            return Vector3::zero;
    }
}

float Rotation3d::operator()(int i, int j) const {
    return Component((*this)[i], j);
}

std::string Rotation3d::ToString() const {
    return "[" + EngineText(_right) + "," + EngineText(_up) + "," + EngineText(_forward) + "]";
}

// A quarter turn about y, q = (0, 0.7071, 0, 0.7071), makes y2 and w2 1.4142, giving right (0, 0,
// -1), up (0, 1, 0) and forward (1, 0, 0).
void Rotation3d::AxesFromQuaternion(const Quaternion& q, Vector3& right, Vector3& up, Vector3& forward) {
    const float x2 = 2.0f * q.x;
    const float y2 = 2.0f * q.y;
    const float z2 = 2.0f * q.z;
    const float w2 = 2.0f * q.w;
    right = {1.0f - q.y * y2 - q.z * z2, x2 * q.y + w2 * q.z, x2 * q.z - w2 * q.y};
    up = {x2 * q.y - w2 * q.z, 1.0f - q.x * x2 - q.z * z2, y2 * q.z + w2 * q.x};
    forward = {x2 * q.z + w2 * q.y, y2 * q.z - w2 * q.x, 1.0f - q.x * x2 - q.y * y2};
}

Quaternion Rotation3d::WithForward(const Vector3& forward, const Vector3& currentUp) {
    return Quaternion::LookRotation(forward, currentUp);
}

Quaternion Rotation3d::WithUp(const Vector3& up, const Vector3& currentRight) {
    // Right cross up is forward, perpendicular to the given up, so that up needs no tilting to
    // fit.
    return Quaternion::LookRotation(Vector3::Cross(currentRight, up), up);
}

Quaternion Rotation3d::WithRight(const Vector3& right, const Vector3& currentUp) {
    // With right (1, 0, 0) and up (0, 1, 0), forward is (0, 0, 1). Up is then rebuilt as forward
    // cross right, so a slanted hint does not tilt the requested right axis.
    const Vector3 forward = Vector3::Cross(right, currentUp);
    return Quaternion::LookRotation(forward, Vector3::Cross(forward, right));
}

}  // namespace VelmEngine
