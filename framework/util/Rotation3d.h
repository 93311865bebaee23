#pragma once
// A rotation that keeps its quaternion together with its three basis axes, so that rotating
// vectors and reading axes costs no quaternion arithmetic. Every change of the quaternion
// recomputes the axes.

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

namespace VelmEngine {

struct Rotation3d {
    static constexpr const char* LOG_TAG = "[Rotation3d] ";

    // The zero quaternion, whose axes read as the identity's.
    Rotation3d() { UpdateAxes(); }
    explicit Rotation3d(const platform::Quaternion& quat) : _quat(quat) { UpdateAxes(); }
    // The transform's world rotation.
    explicit Rotation3d(const platform::Transform& transform);

    const platform::Quaternion& _pQuaternion() const { return _quat; }
    void _pQuaternion(const platform::Quaternion& value) {
        _quat = value;
        UpdateAxes();
    }

    const platform::Vector3& _pRight() const { return _right; }
    const platform::Vector3& _pUp() const { return _up; }
    const platform::Vector3& _pForward() const { return _forward; }
    // Each setter keeps a second axis as a hint (WithRight, WithUp, WithForward below).
    void _pRight(const platform::Vector3& value) { _pQuaternion(WithRight(value, _up)); }
    void _pUp(const platform::Vector3& value) { _pQuaternion(WithUp(value, _right)); }
    void _pForward(const platform::Vector3& value) { _pQuaternion(WithForward(value, _up)); }

    // The rows of the rotation matrix.
    platform::Vector3 _pTransposedRight() const { return {_right.x, _up.x, _forward.x}; }
    platform::Vector3 _pTransposedUp() const { return {_right.y, _up.y, _forward.y}; }
    platform::Vector3 _pTransposedForward() const { return {_right.z, _up.z, _forward.z}; }

    // Axis i: 0 right, 1 up, 2 forward; zero for any other index.
    platform::Vector3 operator[](int i) const;
    // Component j of axis i; 0 when either index is outside 0..2.
    float operator()(int i, int j) const;

    void SetIdentity() { _pQuaternion(platform::Quaternion::identity); }

    platform::Vector3 RotateVector(const platform::Vector3& v) const {
        return v.x * _right + v.y * _up + v.z * _forward;
    }
    // The transpose applied: the inverse of a pure rotation.
    platform::Vector3 InverseRotateVector(const platform::Vector3& v) const {
        return v.x * _pTransposedRight() + v.y * _pTransposedUp() + v.z * _pTransposedForward();
    }

    // "[right,up,forward]" in the engine's vector text form.
    std::string ToString() const;

    void UpdateAxes() { AxesFromQuaternion(_quat, _right, _up, _forward); }

    // The basis axes of a quaternion (x, y, z, w), exact for unit quaternions.
    static void AxesFromQuaternion(const platform::Quaternion& q, platform::Vector3& right,
                                   platform::Vector3& up, platform::Vector3& forward);

    // The rotations that set one axis and keep the other as a hint, shared with the transform adapter.
    static platform::Quaternion WithForward(const platform::Vector3& forward,
                                            const platform::Vector3& currentUp);
    static platform::Quaternion WithUp(const platform::Vector3& up, const platform::Vector3& currentRight);
    static platform::Quaternion WithRight(const platform::Vector3& right, const platform::Vector3& currentUp);

  private:
    platform::Vector3 _right;
    platform::Vector3 _up;
    platform::Vector3 _forward;
    platform::Quaternion _quat;
};

}  // namespace VelmEngine
