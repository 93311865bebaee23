#pragma once
// A box collider: `center` and `size` in the object's local space (scaled by the object).

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
    VELM_OBJECT(BoxCollider, Collider)

  public:
    const Vector3& center() const { return center_; }
    void center(const Vector3& value);
    const Vector3& size() const { return size_; }
    void size(const Vector3& value);

    ColliderShape shape() const override;

  private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace platform
