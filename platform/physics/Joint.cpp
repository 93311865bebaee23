/*
 * Links joint components to the physics world and describes the constraint each kind wants.
 * OnEnable joins, while OnDisable or destruction leaves through the entry if there is one. Setters
 * store the value first and then call SettingsChanged, which does nothing while the joint has no
 * entry. constraint() is worked out afresh from the current fields and transform at each call.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/bullet/JointControl.h"
#include "platform/scene/FieldTraitsScene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void Joint::Reflect(TypeBuilder<Joint>& type) {
    // These strings are the keys used in scene files, so renaming one breaks the link to saved
    // values.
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
    if (entry_ != nullptr) detail::JointControl(*entry_).Leave(*this);
}

void Joint::OnEnable() {
    detail::JointControl::Join(*this);
}

void Joint::OnDisable() {
    if (entry_ != nullptr) detail::JointControl(*entry_).Leave(*this);
}

void Joint::connectedBody(Rigidbody* value) {
    connectedBody_ = value;
    SettingsChanged();
}

void Joint::anchor(const Vector3& value) {
    anchor_ = value;
    SettingsChanged();
}

// Uses the transform as it is now, so the result moves with the object even though anchor_ stays
// fixed.
Vector3 Joint::WorldAnchor() const {
    return transform().TransformPoint(anchor_);
}

void Joint::SettingsChanged() {
    if (entry_ != nullptr) detail::JointControl(*entry_).SettingsChanged();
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

JointConstraint FixedJoint::constraint() const {
    // The default JointConstraint already has type Fixed, and its other values belong to the other
    // kinds.
    return {};
}

JointConstraint HingeJoint::constraint() const {
    JointConstraint made;
    made.type = JointConstraint::Type::Hinge;
    // The axis is turned into world space and brought to unit length, as JointConstraint requires.
    // It is a snapshot: later turns of the object do not alter a constraint already returned.
    made.worldAxis = transform().TransformDirection(axis_).normalized();
    return made;
}

JointConstraint SpringJoint::constraint() const {
    JointConstraint made;
    made.type = JointConstraint::Type::Spring;
    made.spring = spring_;
    made.damper = damper_;
    return made;
}

}  // namespace platform
