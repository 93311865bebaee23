#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsScene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger_);
}
VELM_DEFINE_TYPE(Collider, "Velm.Collider")

Collider::~Collider() {
    if (entry_ != nullptr) entry_->scene->Remove(*this);
}

void Collider::isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    // A collider that changes kind starts over: its contacts end without calls.
    if (entry_ != nullptr) {
        detail::PhysicsScene& scene = *entry_->scene;
        scene.Remove(*this);
        scene.Add(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const SceneObject* o = &gameObject(); o != nullptr; o = o->parent())
        for (const auto& component : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get());
                rb != nullptr && rb->IsAlive() && rb->enabled())
                return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    Bounds box(transform().position(), Vector3::zero);
    if (entry_ == nullptr || !entry_->shape) return box;
    btTransform world;
    if (entry_->object) {
        if (!entry_->objectInWorld) return box;
        world = entry_->object->getWorldTransform();
    } else if (entry_->body != nullptr && entry_->body->inWorld) {
        const detail::BodyEntry& body = *entry_->body;
        btTransform local(detail::ToBullet(entry_->relative.rotation),
                          detail::ToBullet(entry_->relative.position - body.centerOfMass));
        world = body.body->getWorldTransform() * local;
    } else {
        return box;
    }
    btVector3 low, high;
    entry_->shape->getAabb(world, low, high);
    box.SetMinMax(detail::FromBullet(low), detail::FromBullet(high));
    return box;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->scene().Add(*this);
}

void Collider::OnDisable() {
    if (entry_ != nullptr) entry_->scene->Remove(*this);
}

void Collider::ShapeChanged() {
    if (entry_ != nullptr) entry_->scene->ShapeChanged(*entry_);
}

}  // namespace platform
