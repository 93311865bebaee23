/*
 * Keeps an entry for each registered joint and ties it to a Bullet constraint while its ends allow
 * that. BeforeStep compares every unbroken entry with the bodies now in the world, unlinks what no
 * longer fits and links what can be tied; after the step, AfterStep looks for constraints that
 * Bullet switched off and destroys their joints. Entries hold plain pointers to bodies, so
 * DropBody has to run before a body is deleted.
 */
#include "platform/physics/bullet/JointLinks.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsEntries.h"
#include "platform/physics/bullet/PhysicsScene.h"
#include "platform/scene/World.h"

namespace platform::detail {

namespace {

constexpr int kSolverIterations = 40;
constexpr btScalar kErrorReduction = 0.8f;

// Bullet breaks on the impulse of one step; the engine's thresholds are forces.
btScalar BreakingImpulse(const Joint& joint, float fixedDeltaTime) {
    // Bullet has one threshold per constraint, so the smaller of the two limits decides. A limit
    // of 100 with a step of 0.02 s gives an impulse of 2.
    const float force = std::min(joint.breakForce(), joint.breakTorque());
    if (!std::isfinite(force)) return SIMD_INFINITY;
    return std::max(force, 0.0f) * fixedDeltaTime;
}

// `frameA` and `frameB` are the anchor frame (the world axes at the anchor) in each body's frame.
btTypedConstraint* MakeConstraint(const JointConstraint& made, btRigidBody& a, btRigidBody& b,
                                  const btTransform& frameA, const btTransform& frameB) {
    switch (made.type) {
        case JointConstraint::Type::Fixed:
            return new btFixedConstraint(a, b, frameA, frameB);
        case JointConstraint::Type::Hinge: {
            // The anchor frames have the world's axes, so the axis goes into each body's frame by
            // its basis.
            const btVector3 worldAxis = ToBullet(made.worldAxis);
            const btVector3 axisInA = frameA.getBasis() * worldAxis;
            const btVector3 axisInB = frameB.getBasis() * worldAxis;
            return new btHingeConstraint(a, b, frameA.getOrigin(), frameB.getOrigin(), axisInA, axisInB);
        }
        case JointConstraint::Type::Spring: {
            auto* constraint = new btGeneric6DofSpring2Constraint(a, b, frameA, frameB);
            // Free to move and turn (lower above upper), held back by the spring on the three
            // linear axes.
            constraint->setLinearLowerLimit(btVector3(1, 1, 1));
            constraint->setLinearUpperLimit(btVector3(-1, -1, -1));
            constraint->setAngularLowerLimit(btVector3(1, 1, 1));
            constraint->setAngularUpperLimit(btVector3(-1, -1, -1));
            for (int axis = 0; axis < 3; ++axis) {
                constraint->enableSpring(axis, true);
                constraint->setStiffness(axis, made.spring);
                constraint->setDamping(axis, made.damper);
            }
            // Takes the present offset as the spring's rest position. Both frames are built from
            // the same anchor, so the spring starts out unstretched.
            constraint->setEquilibriumPoint();
            return constraint;
        }
    }
    return new btFixedConstraint(a, b, frameA, frameB);
}

}  // namespace

BodyEntry* JointLinks::InWorld(const Rigidbody* body) {
    BodyEntry* entry = body != nullptr ? PhysicsScene::EntryOf(*body) : nullptr;
    return entry != nullptr && entry->inWorld ? entry : nullptr;
}

void JointLinks::Add(PhysicsScene& scene, Joint& joint) {
    // A joint has at most one entry, so adding it again changes nothing.
    if (joint.physicsEntry() != nullptr) return;
    auto entry = std::make_unique<JointEntry>();
    entry->scene = &scene;
    entry->joint = &joint;
    entry->ref = Ref<Joint>(&joint);
    joint.physicsEntry(entry.get());
    joints_.push_back(std::move(entry));
}

void JointLinks::Remove(Joint& joint, btDiscreteDynamicsWorld& world) {
    auto it = std::find_if(joints_.begin(), joints_.end(), [&](const auto& e) { return e->joint == &joint; });
    if (it == joints_.end()) return;
    // The constraint has to leave the world before the erase frees it along with the entry.
    Unlink(**it, world);
    joint.physicsEntry(nullptr);
    joints_.erase(it);
}

void JointLinks::DropBody(const BodyEntry& body, btDiscreteDynamicsWorld& world) {
    for (auto& entry : joints_) {
        if (entry->bodyA == &body || entry->bodyB == &body) {
            Unlink(*entry, world);
            // The entry itself stays registered, so BeforeStep can link the joint again if its
            // bodies return.
            entry->dirty = true;
        }
    }
}

void JointLinks::Unlink(JointEntry& entry, btDiscreteDynamicsWorld& world) {
    // The world keeps a plain pointer to the constraint, so it is removed there before the reset
    // frees it.
    if (entry.constraint) world.removeConstraint(entry.constraint.get());
    entry.constraint.reset();
    entry.bodyA = nullptr;
    entry.bodyB = nullptr;
}

void JointLinks::BeforeStep(float fixedDeltaTime, btDiscreteDynamicsWorld& world) {
    for (auto& owned : joints_) {
        JointEntry& entry = *owned;
        // A broken joint can still be registered here; without this test it would be linked again.
        if (entry.broken) continue;
        Joint& joint = *entry.joint;
        BodyEntry* a = InWorld(joint.sceneObject().GetComponent<Rigidbody>());
        Rigidbody* connected = joint.connectedBody();
        BodyEntry* b = InWorld(connected);
        // No connected body means a tie to the world, which is allowed. A connected body that is
        // not in the world blocks the link, and so does a joint whose two ends are the same body.
        const bool linkable = a != nullptr && (connected == nullptr || b != nullptr) && a != b;
        if (entry.constraint && (entry.dirty || !linkable || entry.bodyA != a || entry.bodyB != b))
            Unlink(entry, world);
        if (!entry.constraint && linkable) {
            entry.bodyA = a;
            entry.bodyB = b;
            Link(entry, fixedDeltaTime, world);
        }
        entry.dirty = false;
        // Set before every step because the impulse depends on the step length; a changed break
        // limit therefore needs no new constraint.
        if (entry.constraint)
            entry.constraint->setBreakingImpulseThreshold(BreakingImpulse(joint, fixedDeltaTime));
    }
}

void JointLinks::Link(JointEntry& entry, float, btDiscreteDynamicsWorld& world) {
    btRigidBody& a = *entry.bodyA->body;
    btRigidBody& b = entry.bodyB != nullptr ? *entry.bodyB->body : btTypedConstraint::getFixedBody();
    const btTransform anchor(btQuaternion::getIdentity(), ToBullet(entry.joint->WorldAnchor()));
    // Bullet's body transform sits at the centre of mass, so the frames are relative to that and
    // not to the object's origin. For an unrotated body centred at (2, 0, 0) and an anchor at (3,
    // 0, 0), the frame's origin is (1, 0, 0).
    const btTransform frameA = a.getWorldTransform().inverse() * anchor;
    const btTransform frameB = entry.bodyB != nullptr ? b.getWorldTransform().inverse() * anchor : anchor;
    entry.constraint.reset(MakeConstraint(entry.joint->constraint(), a, b, frameA, frameB));
    // Bullet's defaults let a swinging joint drift by centimetres; more solver passes and a
    // firmer error correction keep its anchors within a millimetre.
    entry.constraint->setOverrideNumSolverIterations(kSolverIterations);
    for (int axis = 0; axis < 6; ++axis) {
        entry.constraint->setParam(BT_CONSTRAINT_ERP, kErrorReduction, axis);
        entry.constraint->setParam(BT_CONSTRAINT_STOP_ERP, kErrorReduction, axis);
    }
    // The second argument turns off collisions between the two linked bodies.
    world.addConstraint(entry.constraint.get(), true);
    // A sleeping body would not respond to the new constraint, so both ends are woken.
    a.activate(true);
    if (entry.bodyB != nullptr) b.activate(true);
}

void JointLinks::AfterStep(btDiscreteDynamicsWorld& world) {
    for (auto& owned : joints_) {
        JointEntry& entry = *owned;
        // Bullet disables a constraint once its impulse reaches the breaking threshold, so a
        // disabled one here has broken.
        if (!entry.constraint || entry.constraint->isEnabled()) continue;
        Unlink(entry, world);
        entry.broken = true;
        if (Joint* joint = entry.ref.get()) Destroy(*joint);
    }
}

void JointLinks::Clear(btDiscreteDynamicsWorld& world) {
    for (auto& entry : joints_) {
        Unlink(*entry, world);
        // Joints that live on must not keep a pointer to an entry that is about to be freed.
        if (Joint* joint = entry->ref.get()) joint->physicsEntry(nullptr);
    }
    joints_.clear();
}

}  // namespace platform::detail
