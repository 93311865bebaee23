#pragma once
// Anything whose orientation can be read and set by quaternion or by one of its axes.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace VelmEngine {

class IRotation3D {
  public:
    virtual ~IRotation3D() = default;

    virtual platform::Quaternion _pQuaternion() const = 0;
    virtual void _pQuaternion(const platform::Quaternion& value) = 0;
    virtual platform::Vector3 _pRight() const = 0;
    // Keeps the current up as a hint.
    virtual void _pRight(const platform::Vector3& value) = 0;
    virtual platform::Vector3 _pUp() const = 0;
    // Keeps the current right as a hint.
    virtual void _pUp(const platform::Vector3& value) = 0;
    virtual platform::Vector3 _pForward() const = 0;
    // Keeps the current up as a hint.
    virtual void _pForward(const platform::Vector3& value) = 0;
};

}  // namespace VelmEngine
