#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsScene.h"
#include "platform/scene/FieldTraitsScene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void Joint::Reflect(TypeBuilder<Joint>& type) {
    type.Field("connectedBody", &Joint::connectedBody_)
        .Field("anchor", &Joint::anchor_)
        .Field("breakForce", &Joint::breakForce_)
        .Field("breakTorque", &Joint::breakTorque_);
}
VELM_DEFINE_TYPE(Joint, "Velm.Joint")

void FixedJoint::Reflect(TypeBuilder<FixedJoint>&) {}
VELM_DEFINE_TYPE(FixedJoint, "Velm.FixedJoint")

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& type) {
    type.Field("axis", &HingeJoint::axis_);
}
VELM_DEFINE_TYPE(HingeJoint, "Velm.HingeJoint")

void SpringJoint::Reflect(TypeBuilder<SpringJoint>& type) {
    type.Field("spring", &SpringJoint::spring_).Field("damper", &SpringJoint::damper_);
}
VELM_DEFINE_TYPE(SpringJoint, "Velm.SpringJoint")

Joint::~Joint() {
    if (entry_ != nullptr) entry_->scene->Remove(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->scene().Add(*this);
}

void Joint::OnDisable() {
    if (entry_ != nullptr) entry_->scene->Remove(*this);
}

void Joint::connectedBody(Rigidbody* value) {
    connectedBody_ = value;
    SettingsChanged();
}

void Joint::anchor(const Vector3& value) {
    anchor_ = value;
    SettingsChanged();
}

Vector3 Joint::WorldAnchor() const {
    return transform().TransformPoint(anchor_);
}

void Joint::SettingsChanged() {
    if (entry_ != nullptr) entry_->dirty = true;
}

void HingeJoint::axis(const Vector3& value) {
    axis_ = value;
    SettingsChanged();
}

void SpringJoint::spring(float value) {
    spring_ = value;
    SettingsChanged();
}

void SpringJoint::damper(float value) {
    damper_ = value;
    SettingsChanged();
}

btTypedConstraint* FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                              const btTransform& frameB) const {
    return new btFixedConstraint(a, b, frameA, frameB);
}

btTypedConstraint* HingeJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                              const btTransform& frameB) const {
    // The anchor frames have the world's axes, so the axis goes into each body's frame by its basis.
    const btVector3 worldAxis = detail::ToBullet(transform().TransformDirection(axis_).normalized());
    const btVector3 axisInA = frameA.getBasis() * worldAxis;
    const btVector3 axisInB = frameB.getBasis() * worldAxis;
    return new btHingeConstraint(a, b, frameA.getOrigin(), frameB.getOrigin(), axisInA, axisInB);
}

btTypedConstraint* SpringJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                               const btTransform& frameB) const {
    auto* constraint = new btGeneric6DofSpring2Constraint(a, b, frameA, frameB);
    // Free to move and turn (lower above upper), held back by the spring on the three linear axes.
    constraint->setLinearLowerLimit(btVector3(1, 1, 1));
    constraint->setLinearUpperLimit(btVector3(-1, -1, -1));
    constraint->setAngularLowerLimit(btVector3(1, 1, 1));
    constraint->setAngularUpperLimit(btVector3(-1, -1, -1));
    for (int axis = 0; axis < 3; ++axis) {
        constraint->enableSpring(axis, true);
        constraint->setStiffness(axis, spring_);
        constraint->setDamping(axis, damper_);
    }
    constraint->setEquilibriumPoint();
    return constraint;
}

}  // namespace platform
