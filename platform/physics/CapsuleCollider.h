#pragma once
// A capsule collider: `center`, `radius`, `height` (end to end, caps included) and `direction`
// (the axis it lies along: 0 x, 1 y, 2 z) in the object's local space.

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider final : public Collider {
    VELM_OBJECT(CapsuleCollider, Collider)

  public:
    const Vector3& center() const { return center_; }
    void center(const Vector3& value);
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    int direction() const { return direction_; }
    // 0, 1 or 2; other values are refused with an error.
    void direction(int value);

    ColliderShape shape() const override;

  private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace platform
