/*
 * Holds what a collision hook is told about the other side. The collider and body are kept as Ref
 * handles and looked up at each call, so the accessors test for null before following them. The
 * contact list and velocity are stored by value and stay readable on their own.
 */
#include "platform/physics/Collision.h"

#include <stdexcept>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

Collision::Collision(Collider* other, Rigidbody* otherBody, std::vector<ContactPoint> contacts,
                     const Vector3& relativeVelocity)
    : collider_(other),
      rigidbody_(otherBody),
      contacts_(std::move(contacts)),
      relativeVelocity_(relativeVelocity) {}

SceneObject* Collision::sceneObject() const {
    Collider* c = collider_.get();
    return c != nullptr ? &c->sceneObject() : nullptr;
}

Transform* Collision::transform() const {
    if (Rigidbody* body = rigidbody_.get()) return &body->transform();
    Collider* c = collider_.get();
    return c != nullptr ? &c->transform() : nullptr;
}

const ContactPoint& Collision::GetContact(int index) const {
    // The index is checked while still signed; after the cast below, -1 would become a huge
    // position.
    if (index < 0 || index >= contactCount())
        throw std::out_of_range("contact " + std::to_string(index) + " of a collision with " +
                                std::to_string(contactCount()) + " contacts");
    return contacts_[static_cast<std::size_t>(index)];
}

// Adds up each contact's normal times its impulse, so opposed contacts cancel out.
Vector3 Collision::impulse() const {
    Vector3 total;
    for (const ContactPoint& contact : contacts_)
        total += contact.impulse();
    return total;
}

}  // namespace platform
