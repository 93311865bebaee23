/*
 * Passes a collider's life cycle and changes on to the physics scene through the entry it is
 * linked to. OnEnable joins the scene, and OnDisable or destruction leaves it. In between, a null
 * entry_ means there is no scene to tell, so the setters only store their value.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyControl.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger_);
}
VELM_DEFINE_TYPE(Collider, "Velm.Collider")

Collider::~Collider() {
    if (entry_ != nullptr) detail::ColliderControl(*entry_).Leave(*this);
}

// An unchanged value returns early, because a rejoin would end current contacts for nothing.
void Collider::isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    // A collider that changes kind starts over: its contacts end without calls.
    if (entry_ != nullptr) detail::ColliderControl(*entry_).Rejoin(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object, so a body there wins over one on a parent.
    // Dead or disabled bodies are passed over and the climb goes on.
    for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->parent())
        for (const auto& component : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get());
                rb != nullptr && rb->IsAlive() && rb->enabled())
                return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    Bounds box(transform().position(), Vector3::zero);
    if (entry_ != nullptr) detail::ColliderControl(*entry_).WorldBounds(box);
    return box;
}

void Collider::OnEnable() {
    detail::ColliderControl::Join(*this);
}

void Collider::OnDisable() {
    if (entry_ != nullptr) detail::ColliderControl(*entry_).Leave(*this);
}

void Collider::ShapeChanged() {
    if (entry_ != nullptr) detail::ColliderControl(*entry_).ShapeChanged();
}

}  // namespace platform
