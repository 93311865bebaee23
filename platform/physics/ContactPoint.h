#pragma once
// One point of a contact between two colliders, seen from one of them.

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

class Collider;

class ContactPoint {
  public:
    ContactPoint() = default;
    ContactPoint(const Vector3& point, const Vector3& normal, float separation, Collider* thisCollider,
                 Collider* otherCollider, float impulse);

    const Vector3& point() const { return point_; }
    // Points away from the other collider, towards this one.
    const Vector3& normal() const { return normal_; }
    // Negative while the shapes overlap.
    float separation() const { return separation_; }
    Collider* thisCollider() const { return thisCollider_.get(); }
    Collider* otherCollider() const { return otherCollider_.get(); }
    Vector3 impulse() const { return normal_ * impulse_; }

  private:
    Vector3 point_;
    Vector3 normal_;
    float separation_ = 0.0f;
    Ref<Collider> thisCollider_;
    Ref<Collider> otherCollider_;
    float impulse_ = 0.0f;
};

}  // namespace platform
