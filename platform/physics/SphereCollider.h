#pragma once
// A sphere collider: `center` in the object's local space and `radius`, scaled by the largest
// axis of the object's scale. Both may change at run time.

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
    VELM_OBJECT(SphereCollider, Collider)

  public:
    const Vector3& center() const { return center_; }
    void center(const Vector3& value);
    float radius() const { return radius_; }
    void radius(float value);

    ColliderShape shape() const override;

  private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace platform
