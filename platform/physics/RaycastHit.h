#pragma once
// Where a ray met a collider.

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

class RaycastHit {
  public:
    RaycastHit() = default;
    RaycastHit(const Vector3& point, const Vector3& normal, float distance, Collider* collider);

    const Vector3& point() const { return point_; }
    const Vector3& normal() const { return normal_; }
    float distance() const { return distance_; }
    Collider* collider() const { return collider_.get(); }
    // The collider's attached body, or null.
    Rigidbody* rigidbody() const;
    // The body's transform when there is a body, else the collider's; null without a hit.
    Transform* transform() const;

  private:
    Vector3 point_;
    Vector3 normal_;
    float distance_ = 0.0f;
    Ref<Collider> collider_;
};

}  // namespace platform
