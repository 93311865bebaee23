#pragma once
// Base of the collider components. A collider without a rigid body of its own belongs to the
// nearest enabled Rigidbody on its object or an ancestor and moves with it; with none it is
// static. The body is found again when a body is enabled or disabled above the collider, and
// when the collider's own object gets a new parent. A trigger collider reports overlaps (OnTriggerEnter/Exit)
// instead of colliding.
//
// Contact hooks go to every woken component of the collider's object and, when the attached
// rigid body sits on another object, of that object too; disabled components get them as well,
// so a hook may enable its component. Disabling or destroying a collider
// ends its contacts silently: no exit is sent, and one re-enabled inside a trigger enters again.
//
// Layers: a static collider or a trigger collides by its own object's layer; solid colliders
// that make up a body's shape collide by the layer of the body's object.

#include "platform/math/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace platform {

class Rigidbody;
namespace detail {
struct ColliderEntry;
class PhysicsScene;
}  // namespace detail

class Collider : public Component {
    VELM_OBJECT(Collider, Component)

  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);

    // The nearest enabled Rigidbody on this object or an ancestor, or null.
    Rigidbody* attachedRigidbody() const;

    // The world-space box around the collider while it is in a physics world; otherwise an
    // empty box at its object's position.
    Bounds bounds() const;

    // The shape as configured (before the object's scale).
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Subclasses call this when a shape parameter changes at run time.
    void ShapeChanged();

  private:
    // Only the physics scene links a component to its entry.
    friend class detail::PhysicsScene;
    detail::ColliderEntry* physicsEntry() const { return entry_; }
    void physicsEntry(detail::ColliderEntry* entry) { entry_ = entry; }

    bool isTrigger_ = false;
    detail::ColliderEntry* entry_ = nullptr;
};

}  // namespace platform
