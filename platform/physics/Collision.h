#pragma once
// What OnCollisionEnter receives: the other collider of the contact, its body and object, the
// contact points seen from the receiving side, and the velocities at impact.

#include <vector>

#include "platform/physics/ContactPoint.h"

namespace platform {

class Rigidbody;
class SceneObject;
class Transform;

class Collision {
  public:
    Collision(Collider* other, Rigidbody* otherBody, std::vector<ContactPoint> contacts,
              const Vector3& relativeVelocity);

    // The collider that was hit.
    Collider* collider() const { return collider_.get(); }
    // Its rigid body, or null for a static collider.
    Rigidbody* rigidbody() const { return rigidbody_.get(); }
    // The object of the collider that was hit.
    SceneObject* sceneObject() const;
    // The body's transform when there is a body, else the collider's.
    Transform* transform() const;

    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // std::out_of_range for an index outside 0..contactCount()-1.
    const ContactPoint& GetContact(int index) const;

    // The other side's velocity minus this side's, just before the contact was resolved.
    const Vector3& relativeVelocity() const { return relativeVelocity_; }
    // The total impulse that resolved the contact, towards this side.
    Vector3 impulse() const;

  private:
    Ref<Collider> collider_;
    Ref<Rigidbody> rigidbody_;
    std::vector<ContactPoint> contacts_;
    Vector3 relativeVelocity_;
};

}  // namespace platform
