#pragma once
// A rigid transform as a value: a position and a rotation with cached axes, usable without
// engine objects.

#include <string>

#include "framework/util/Rotation3d.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

struct SimpleTransform {
    SimpleTransform() = default;
    SimpleTransform(const platform::Vector3& position, const platform::Quaternion& rotation)
        : _position(position), _rotation(rotation) {}
    // The transform's world position and rotation; also the implicit conversion from one.
    SimpleTransform(const platform::Transform& transform);

    const platform::Vector3& position() const { return _position; }
    void position(const platform::Vector3& value) { _position = value; }
    const platform::Quaternion& rotation() const { return _rotation._pQuaternion(); }
    void rotation(const platform::Quaternion& value) { _rotation._pQuaternion(value); }
    const platform::Vector3& right() const { return _rotation._pRight(); }
    const platform::Vector3& up() const { return _rotation._pUp(); }
    const platform::Vector3& forward() const { return _rotation._pForward(); }

    // Axis i as in Rotation3d; zero for any other index.
    platform::Vector3 operator[](int i) const { return _rotation[i]; }
    // Component j of axis i; 0 when either index is outside 0..2.
    float operator()(int i, int j) const { return _rotation(i, j); }

    void SetIdentity() {
        _position = platform::Vector3::zero;
        _rotation.SetIdentity();
    }

    platform::Vector3 TransformPoint(const platform::Vector3& p) const {
        return _position + _rotation.RotateVector(p);
    }
    platform::Vector3 TransformDirection(const platform::Vector3& d) const {
        return _rotation.RotateVector(d);
    }
    platform::Vector3 InverseTransformPoint(const platform::Vector3& p) const {
        return _rotation.InverseRotateVector(p - _position);
    }
    platform::Vector3 InverseTransformDirection(const platform::Vector3& d) const {
        return _rotation.InverseRotateVector(d);
    }

    // "[right,up,forward,position]" in the engine's vector text form.
    std::string ToString() const;

  private:
    platform::Vector3 _position;
    VelmEngine::Rotation3d _rotation;
};
