#pragma once
// IRotation3D over an engine transform's world rotation. A transform that has been destroyed
// reads as the identity and ignores writes.

#include "framework/util/IRotation3D.h"
#include "platform/core/Ref.h"
#include "platform/scene/Transform.h"

namespace VelmEngine {

class EngineTransformRotationWrapper final : public IRotation3D {
  public:
    explicit EngineTransformRotationWrapper(platform::Transform* transform) : _transform(transform) {}

    platform::Quaternion _pQuaternion() const override;
    void _pQuaternion(const platform::Quaternion& value) override;
    platform::Vector3 _pRight() const override;
    void _pRight(const platform::Vector3& value) override;
    platform::Vector3 _pUp() const override;
    void _pUp(const platform::Vector3& value) override;
    platform::Vector3 _pForward() const override;
    void _pForward(const platform::Vector3& value) override;

  private:
    platform::Ref<platform::Transform> _transform;
};

}  // namespace VelmEngine
