/*
 * Keeps a Bullet world matched to the registered colliders and rigid bodies. Changes largely set
 * flags, and Flush works them off in a fixed order: owners are resolved, shapes rebuilt, static
 * colliders and triggers placed as objects of their own, and bodies put together last from the
 * finished shapes. Solid colliders under a body become parts of its Bullet object, whose origin
 * lies at the centre of mass; BodyPlacement and PlaceBody convert between that point and the scene
 * object's position. Whatever uses a shape is taken out of the world before the shape is replaced.
 */
#include "platform/physics/bullet/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ShapeFactory.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform::detail {

namespace {

// Bullet treats a mass of zero as immovable, so a dynamic body must stay above it.
constexpr float kMinimumMass = 1e-7f;

// Removes in constant time by moving the last entry into the gap and correcting its slot: taking
// slot 1 out of four entries puts the one from slot 3 there. The list's order changes, and `entry`
// is freed on return, so callers must be done with it.
template <class Entry>
void SwapRemove(std::vector<std::unique_ptr<Entry>>& list, Entry& entry) {
    std::size_t slot = entry.slot;
    if (slot + 1 != list.size()) {
        std::swap(list[slot], list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

void Erase(std::vector<ColliderEntry*>& list, ColliderEntry* entry) {
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
}

// For a unit quaternion, x, y and z near zero leave w near 1 or -1, and both mean no rotation.
bool IsIdentity(const Quaternion& q) {
    return std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f;
}

// Bullet multiplies motion on each axis by its factor, so 0 freezes it: freezing only Y gives (1,
// 0, 1).
btVector3 Factors(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return {HasConstraint(constraints, x) ? 0.0f : 1.0f, HasConstraint(constraints, y) ? 0.0f : 1.0f,
            HasConstraint(constraints, z) ? 0.0f : 1.0f};
}

}  // namespace

PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())) {
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Bullet then works through overlapping pairs in sorted order, so results do not hang on the
    // order in which the pairs were found.
    dynamics_->getDispatchInfo().m_deterministicOverlappingPairs = true;
    // Sleeping and static objects keep their boxes; the scene updates them when it moves them.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->setGravity(ToBullet(Physics::gravity()));
}

// Constraints go first because they point at the bodies, then objects leave the world while their
// shapes still exist. Components are reached through their refs and lose their entry pointers, so
// those that outlive the scene do not point at freed entries.
PhysicsScene::~PhysicsScene() {
    joints_.Clear(*dynamics_);
    for (auto& entry : colliders_) {
        if (entry->objectInWorld) dynamics_->removeCollisionObject(entry->object.get());
        if (Collider* c = entry->ref.get()) c->physicsEntry(nullptr);
    }
    for (auto& entry : bodies_) {
        if (entry->inWorld) dynamics_->removeRigidBody(entry->body.get());
        if (Rigidbody* r = entry->ref.get()) r->physicsEntry(nullptr);
    }
    bodies_.clear();
    colliders_.clear();
}

ColliderEntry* PhysicsScene::FindCollider(std::uint64_t serial) const {
    auto it = bySerial_.find(serial);
    return it != bySerial_.end() ? it->second : nullptr;
}

BodyEntry* PhysicsScene::EntryOf(const Rigidbody& rigidbody) {
    return rigidbody.physicsEntry();
}

// Joining and leaving

void PhysicsScene::Add(Collider& collider) {
    if (collider.physicsEntry() != nullptr) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->scene = this;
    entry->collider = &collider;
    entry->ref = Ref<Collider>(&collider);
    entry->serial = nextSerial_++;
    entry->slot = colliders_.size();
    entry->trigger = collider.isTrigger();
    entry->parent = collider.sceneObject().parent();
    entry->layer = collider.sceneObject().layer();
    collider.physicsEntry(entry.get());
    bySerial_[entry->serial] = entry.get();
    colliders_.push_back(std::move(entry));
    dirty_ = true;
}

void PhysicsScene::Remove(Collider& collider) {
    ColliderEntry* entry = collider.physicsEntry();
    if (entry == nullptr || entry->scene != this) return;
    // Detach uses the entry to find the body list and Bullet object it belongs to, so it comes
    // before the entry is freed below.
    Detach(*entry);
    bySerial_.erase(entry->serial);
    collider.physicsEntry(nullptr);
    SwapRemove(colliders_, *entry);
}

void PhysicsScene::ShapeChanged(ColliderEntry& entry) {
    entry.shapeDirty = true;
    dirty_ = true;
}

void PhysicsScene::Add(Rigidbody& rigidbody) {
    if (rigidbody.physicsEntry() != nullptr) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->scene = this;
    entry->rigidbody = &rigidbody;
    entry->ref = Ref<Rigidbody>(&rigidbody);
    entry->slot = bodies_.size();
    // The body starts massless with an empty shape and outside the world; RebuildBody gives it its
    // real mass, shape and placement.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &emptyShape_, btVector3(0, 0, 0));
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserPointer(&entry->info);
    entry->body->setLinearVelocity(ToBullet(rigidbody.velocity()));
    entry->body->setAngularVelocity(ToBullet(rigidbody.angularVelocity()));
    entry->info.body = entry.get();
    rigidbody.physicsEntry(entry.get());
    bodies_.push_back(std::move(entry));
    // The colliders beneath the body may now belong to it.
    rigidbody.sceneObject().VisitPreOrder([this](SceneObject& o) {
        for (const auto& component : o.components())
            if (auto* c = dynamic_cast<Collider*>(component.get());
                c != nullptr && c->physicsEntry() != nullptr && c->physicsEntry()->scene == this)
                c->physicsEntry()->needsResolve = true;
        return true;
    });
    dirty_ = true;
}

void PhysicsScene::Remove(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.physicsEntry();
    if (entry == nullptr || entry->scene != this) return;
    // Constraints hold references to the Bullet body, so they go before it leaves the world and is
    // freed.
    joints_.DropBody(*entry, *dynamics_);
    RemoveFromWorld(*entry);
    // Its colliders go to the next body up, or become static, at the next flush.
    for (ColliderEntry* solid : entry->solids) {
        // The back pointer is cleared directly instead of through Detach, which would erase from
        // the very list being walked.
        solid->body = nullptr;
        solid->needsResolve = true;
    }
    // A trigger keeps its Bullet object. As that object is now out of the world, Flush adds it
    // again with fresh info, whether or not another body is found for it.
    for (ColliderEntry* trigger : entry->triggers) {
        if (trigger->objectInWorld) dynamics_->removeCollisionObject(trigger->object.get());
        trigger->objectInWorld = false;
        trigger->body = nullptr;
        trigger->info.body = nullptr;
        trigger->needsResolve = true;
    }
    rigidbody.physicsEntry(nullptr);
    SwapRemove(bodies_, *entry);
    dirty_ = true;
}

void PhysicsScene::Rebuild(BodyEntry& entry) {
    entry.dirty = true;
    dirty_ = true;
    // A body that was built before is rebuilt at once, so callers see the result straight away; a
    // new one waits for the next flush.
    if (entry.built) Flush();
}

void PhysicsScene::ApplyBodySettings(BodyEntry& entry) {
    btRigidBody& body = *entry.body;
    const Rigidbody& rb = *entry.rigidbody;
    RigidbodyConstraints c = rb.constraints();
    body.setLinearFactor(Factors(c, RigidbodyConstraints::FreezePositionX,
                                 RigidbodyConstraints::FreezePositionY,
                                 RigidbodyConstraints::FreezePositionZ));
    body.setAngularFactor(Factors(c, RigidbodyConstraints::FreezeRotationX,
                                  RigidbodyConstraints::FreezeRotationY,
                                  RigidbodyConstraints::FreezeRotationZ));
    bool kinematic = rb.isKinematic();
    if (rb.useGravity() && !kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(dynamics_->getGravity());
    } else {
        // Without this flag, Bullet would hand the world's gravity back to the body when the body
        // is added or the world's gravity is set.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // The engine's threshold is kinetic energy per mass; Bullet's are speeds.
    float speed = std::sqrt(2.0f * std::max(rb.sleepThreshold(), 0.0f));
    // Energy per mass is half the speed squared, so the speed is the root of twice the threshold:
    // 0.005 gives 0.1. The same number serves as linear and angular limit.
    body.setSleepingThresholds(speed, speed);
    // Written as a negated comparison so that NaN also counts as no threshold. Such bodies, like
    // kinematic ones, are kept from falling asleep.
    if (kinematic || !(rb.sleepThreshold() > 0.0f)) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
        // Only a body that was barred from sleeping is reset here, so one that is asleep stays so.
        // The state has to be forced because Bullet's ordinary setter does not leave
        // DISABLE_DEACTIVATION.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
}

void PhysicsScene::ApplyGravity() {
    dynamics_->setGravity(ToBullet(Physics::gravity()));
    // Bullet's own setGravity passes over sleeping bodies, so the new value is also written to
    // each built body.
    for (auto& entry : bodies_)
        if (entry->built) ApplyBodySettings(*entry);
}

// The pair filter is asked when a pair forms, not on every step. Making the proxies anew drops the
// existing pairs and lets the filter judge them again.
void PhysicsScene::Refilter() {
    for (auto& entry : colliders_)
        if (entry->objectInWorld) dynamics_->refreshBroadphaseProxy(entry->object.get());
    for (auto& entry : bodies_)
        if (entry->inWorld) dynamics_->refreshBroadphaseProxy(entry->body.get());
}

// Structure

void PhysicsScene::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    // The order matters. Resolve settles which colliders have an object of their own, an object
    // needs its shape before it enters the world, and a body needs the shape, centre offset and
    // volume of every solid part.
    for (auto& entry : colliders_)
        if (entry->needsResolve) Resolve(*entry);
    for (auto& entry : colliders_)
        if (entry->shapeDirty) RebuildShape(*entry);
    for (auto& entry : colliders_)
        if (entry->object && !entry->objectInWorld) AddOwnObject(*entry);
    for (auto& entry : bodies_)
        if (entry->dirty) RebuildBody(*entry);
}

// Starts at the object itself and climbs, so the nearest registered body wins over one further up.
BodyEntry* PhysicsScene::FindBodyFor(const SceneObject& object) const {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(component.get());
            if (rb != nullptr && rb->IsAlive() && rb->physicsEntry() != nullptr &&
                rb->physicsEntry()->scene == this)
                return rb->physicsEntry();
        }
    }
    return nullptr;
}

void PhysicsScene::Resolve(ColliderEntry& entry) {
    entry.needsResolve = false;
    BodyEntry* target = FindBodyFor(entry.collider->sceneObject());
    bool needsOwnObject = entry.trigger || target == nullptr;
    // Nothing changes if the owner is the same and the collider already has the right form: an
    // object of its own for triggers and static colliders, none for a body's solid part.
    if (target == entry.body && needsOwnObject == (entry.object != nullptr)) return;
    // Has to come before `body` and `object` change, because Detach uses both to find the list
    // that holds this entry.
    Detach(entry);
    entry.body = target;
    if (entry.trigger || target == nullptr) {
        if (!entry.object) {
            entry.object = std::make_unique<btCollisionObject>();
            entry.object->setUserPointer(&entry.info);
            entry.object->setFriction(kFriction);
            entry.object->setRestitution(0.0f);
            // A newly registered collider has no shape yet; RebuildShape sets it later in the same
            // flush.
            if (entry.shape) entry.object->setCollisionShape(entry.shape.get());
        }
        if (target != nullptr) target->triggers.push_back(&entry);
    } else {
        entry.object.reset();
        target->solids.push_back(&entry);
        // The body now lacks this part, so it is taken out of the world and marked for rebuilding.
        DropBodyShape(*target);
    }
}

void PhysicsScene::Detach(ColliderEntry& entry) {
    if (entry.objectInWorld) {
        dynamics_->removeCollisionObject(entry.object.get());
        entry.objectInWorld = false;
    }
    if (BodyEntry* body = entry.body) {
        // Within a body, owning an object marks a trigger and owning none marks a solid part.
        // Losing a trigger leaves the body's shape alone; losing a solid part does not.
        if (entry.object) {
            Erase(body->triggers, &entry);
        } else {
            Erase(body->solids, &entry);
            DropBodyShape(*body);
        }
        entry.body = nullptr;
    }
}

// The body's shape is about to change: take it out of the world and off the old shapes, so no
// Bullet object refers to a shape that is rebuilt or freed.
void PhysicsScene::DropBodyShape(BodyEntry& entry) {
    RemoveFromWorld(entry);
    entry.body->setCollisionShape(&emptyShape_);
    entry.compound.reset();
    entry.dirty = true;
    dirty_ = true;
}

void PhysicsScene::RemoveFromWorld(BodyEntry& entry) {
    if (!entry.inWorld) return;
    dynamics_->removeRigidBody(entry.body.get());
    entry.inWorld = false;
}

void PhysicsScene::RebuildShape(ColliderEntry& entry) {
    entry.shapeDirty = false;
    if (entry.objectInWorld) {
        dynamics_->removeCollisionObject(entry.object.get());
        entry.objectInWorld = false;
    }
    // A solid part's shape is in use by the body, directly or inside its compound, so the body
    // lets go of it first.
    if (entry.body != nullptr && !entry.object) DropBodyShape(*entry.body);
    entry.scale = entry.collider->sceneObject().transform().lossyScale();
    BuiltShape built = BuildShape(entry.collider->shape(), entry.scale);
    // The object is pointed at the new shape before the next line frees the old one.
    if (entry.object) entry.object->setCollisionShape(built.shape.get());
    entry.shape = std::move(built.shape);
    entry.centerOffset = built.centerOffset;
    entry.volume = built.volume;
}

void PhysicsScene::AddOwnObject(ColliderEntry& entry) {
    btCollisionObject& object = *entry.object;
    SceneObject& owner = entry.collider->sceneObject();
    entry.layer = owner.layer();
    entry.parent = owner.parent();
    entry.info = ObjectInfo{entry.body,
                            &entry,
                            entry.layer,
                            entry.trigger,
                            entry.body != nullptr && !entry.body->rigidbody->isKinematic(),
                            true};
    const Transform& transform = entry.collider->sceneObject().transform();
    entry.placedStamp = transform.hierarchyChangeStamp();
    entry.placed = WorldPose(transform);
    btQuaternion rotation = ToBullet(entry.placed.rotation);
    // The centre offset turns with the object: at (5, 0, 0), turned half way round the Y axis, an
    // offset of (1, 0, 0) puts the origin at (4, 0, 0).
    btVector3 origin = ToBullet(entry.placed.position) + quatRotate(rotation, ToBullet(entry.centerOffset));
    object.setWorldTransform(btTransform(rotation, origin));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found for a trigger, but the solver does not push anything apart because
    // of them.
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Triggers stay awake so they see sleeping and static neighbours; static solids sleep.
    object.forceActivationState(entry.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    dynamics_->addCollisionObject(&object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    entry.objectInWorld = true;
}

Pose PhysicsScene::RelativePlacement(const BodyEntry& body, const ColliderEntry& collider) const {
    Pose owner = WorldPose(body.rigidbody->sceneObject().transform());
    Pose part = &collider.collider->sceneObject() == &body.rigidbody->sceneObject()
                    ? owner
                    : WorldPose(collider.collider->sceneObject().transform());
    Quaternion inverse = Quaternion::Inverse(Quaternion::Normalize(owner.rotation));
    Pose relative;
    relative.rotation = inverse * part.rotation;
    // The collider's centre is found in the world and then turned back into the body's frame. With
    // an unrotated body at (1, 0, 0) and an unrotated collider at (3, 0, 0) with offset (0, 1, 0),
    // the result is (2, 1, 0).
    relative.position = inverse * (part.position + part.rotation * collider.centerOffset - owner.position);
    return relative;
}

void PhysicsScene::RebuildBody(BodyEntry& entry) {
    RemoveFromWorld(entry);
    entry.dirty = false;
    entry.childMoved = false;
    entry.compound.reset();
    btRigidBody& body = *entry.body;
    Rigidbody& rb = *entry.rigidbody;
    bool kinematic = rb.isKinematic();

    // Sorting by serial makes the order of parts independent of the order in which they were
    // attached, so sums and child indices come out the same each time.
    std::sort(entry.solids.begin(), entry.solids.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    float totalVolume = 0.0f;
    Vector3 weighted;
    for (ColliderEntry* solid : entry.solids) {
        solid->relative = RelativePlacement(entry, *solid);
        // Parts count by volume: volumes 1 and 3 at x = 0 and x = 4 put the centre at 12 / 4 = 3.
        weighted += solid->relative.position * solid->volume;
        totalVolume += solid->volume;
    }
    entry.centerOfMass = Vector3::zero;
    if (!entry.solids.empty()) {
        if (totalVolume > 0.0f && std::isfinite(totalVolume)) {
            entry.centerOfMass = weighted / totalVolume;
        } else {
            // With no usable total volume the plain average stands in, which avoids a division by
            // zero: parts at x = 0 and x = 4 give 2.
            for (ColliderEntry* solid : entry.solids)
                entry.centerOfMass += solid->relative.position;
            entry.centerOfMass /= static_cast<float>(entry.solids.size());
        }
    }

    btCollisionShape* shape = &emptyShape_;
    entry.info.collider = nullptr;
    // A single part that is not turned against the body needs no compound: its own origin becomes
    // the centre of mass, and the info can name the one collider. A turned part needs a compound,
    // because the body's transform carries only the body's rotation.
    if (entry.solids.size() == 1 && IsIdentity(entry.solids[0]->relative.rotation)) {
        shape = entry.solids[0]->shape.get();
        entry.centerOfMass = entry.solids[0]->relative.position;
        entry.info.collider = entry.solids[0];
    } else if (!entry.solids.empty()) {
        // With more than eight parts the compound keeps a bounding-box tree over its children; the
        // count reserves room for them.
        entry.compound =
            std::make_unique<btCompoundShape>(entry.solids.size() > 8, static_cast<int>(entry.solids.size()));
        for (ColliderEntry* solid : entry.solids) {
            // Bullet takes a body's origin as its centre of mass, so the children are shifted by
            // that amount.
            btTransform local(ToBullet(solid->relative.rotation),
                              ToBullet(solid->relative.position - entry.centerOfMass));
            entry.compound->addChildShape(local, solid->shape.get());
        }
        shape = entry.compound.get();
    }
    body.setCollisionShape(shape);

    // Both flags are cleared first, so that a body can change between kinematic and dynamic and
    // does not keep the static mark from its massless start.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        float mass = std::max(rb.mass(), kMinimumMass);
        // A body without solid colliders has no shape to work out inertia from, so it gets a tenth
        // of its mass on each axis: mass 2 gives 0.2. Solid parts replace this value below.
        btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
        if (!entry.solids.empty()) shape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }

    SceneObject& owner = rb.sceneObject();
    Pose placement = WorldPose(rb.sceneObject().transform());
    btQuaternion rotation = ToBullet(placement.rotation);
    btTransform world(rotation,
                      ToBullet(placement.position) + quatRotate(rotation, ToBullet(entry.centerOfMass)));
    body.setWorldTransform(world);
    // Bullet works out a kinematic body's velocity from the interpolation transform, so leaving
    // the old one there would make this placement look like motion.
    body.setInterpolationWorldTransform(world);
    // The world-space inertia depends on both rotation and mass, so it is updated after the two
    // are set.
    body.updateInertiaTensor();
    entry.layer = owner.layer();
    entry.parent = owner.parent();
    entry.parentPoseStamp = kNoStamp;
    entry.info.layer = entry.layer;
    entry.info.trigger = false;
    entry.info.dynamic = !kinematic;
    entry.info.solid = !entry.solids.empty();
    // Triggers carry a copy of this flag, which must follow when the body switches between
    // kinematic and dynamic.
    for (ColliderEntry* trigger : entry.triggers)
        trigger->info.dynamic = !kinematic;

    dynamics_->addRigidBody(&body);
    entry.inWorld = true;
    entry.built = true;
    // Has to follow addRigidBody, which can give the body the world's gravity and change its
    // activation state.
    ApplyBodySettings(entry);
    entry.dampingStep = -1.0f;
    // Recorded as the scene's own write, so that this placement is not later taken for a move made
    // by the game.
    entry.written = world;
    entry.writtenLocalPosition = rb.sceneObject().transform().localPosition();
    entry.writtenLocalRotation = rb.sceneObject().transform().localRotation();
    if (entry.parent != nullptr) RememberParentPose(entry);
}

Pose PhysicsScene::BodyPlacement(const BodyEntry& entry) const {
    const btTransform& world = entry.body->getWorldTransform();
    btQuaternion rotation = world.getRotation();
    Pose pose;
    pose.rotation = FromBullet(rotation);
    // Undoes the shift made in PlaceBody: an unrotated body with its origin at (0, 5, 0) and
    // centre (0, 1, 0) belongs to an object at (0, 4, 0). An exactly zero centre skips the
    // arithmetic, so the position comes back without rounding.
    pose.position = SameBits(entry.centerOfMass, Vector3::zero)
                        ? FromBullet(world.getOrigin())
                        : FromBullet(world.getOrigin() - quatRotate(rotation, ToBullet(entry.centerOfMass)));
    return pose;
}

void PhysicsScene::PlaceBody(BodyEntry& entry, const Vector3& position, const Quaternion& rotation) {
    btQuaternion r = ToBullet(rotation);
    btTransform world(r, ToBullet(position) + quatRotate(r, ToBullet(entry.centerOfMass)));
    entry.body->setWorldTransform(world);
    entry.body->setInterpolationWorldTransform(world);
    entry.body->activate(true);
    // The world does not refresh the boxes of inactive objects by itself, so the broadphase is
    // told of the new place at once. A body outside the world has no proxy to update.
    if (entry.inWorld) dynamics_->updateSingleAabb(entry.body.get());
}

}  // namespace platform::detail
