#pragma once
// A joint ties the rigid body on its object to a connected body (or, without one, to a fixed
// place in the world) through a physics-world constraint. The anchor is a point in the object's
// local space; the joint holds the two bodies where they were relative to each other at that
// point when the joint came into the physics world. Above `breakForce` (or `breakTorque`) the joint
// breaks and is destroyed, as the engine's joints are.
//
// Configuration fields (scene files): "connectedBody", "anchor", "breakForce", "breakTorque".

#include <limits>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/JointConstraint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace platform {

namespace detail {
struct JointEntry;
class JointLinks;
}  // namespace detail

class Joint : public Component {
    VELM_OBJECT(Joint, Component)

  public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void connectedBody(Rigidbody* value);
    const Vector3& anchor() const { return anchor_; }
    void anchor(const Vector3& value);
    float breakForce() const { return breakForce_; }
    void breakForce(float value) { breakForce_ = value; }
    float breakTorque() const { return breakTorque_; }
    void breakTorque(float value) { breakTorque_ = value; }

    // The anchor in world space.
    Vector3 WorldAnchor() const;

    void OnEnable() override;
    void OnDisable() override;

    // What the physics world builds between the two bodies, as the joint stands now.
    virtual JointConstraint constraint() const = 0;

  protected:
    void SettingsChanged();

  private:
    // Only the physics world's joint links tie a component to its entry.
    friend class detail::JointLinks;
    detail::JointEntry* physicsEntry() const { return entry_; }
    void physicsEntry(detail::JointEntry* entry) { entry_ = entry; }

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    detail::JointEntry* entry_ = nullptr;
};

// Holds the two bodies rigidly together.
class FixedJoint final : public Joint {
    VELM_OBJECT(FixedJoint, Joint)

  public:
    JointConstraint constraint() const override;
};

// Lets the bodies turn about one axis through the anchor ("axis", in the object's local space).
class HingeJoint final : public Joint {
    VELM_OBJECT(HingeJoint, Joint)

  public:
    const Vector3& axis() const { return axis_; }
    void axis(const Vector3& value);
    JointConstraint constraint() const override;

  private:
    Vector3 axis_ = Vector3::right;
};

// Pulls the anchor back towards where it was with a damped spring ("spring", "damper").
class SpringJoint final : public Joint {
    VELM_OBJECT(SpringJoint, Joint)

  public:
    float spring() const { return spring_; }
    void spring(float value);
    float damper() const { return damper_; }
    void damper(float value);
    JointConstraint constraint() const override;

  private:
    float spring_ = 10.0f;
    float damper_ = 0.2f;
};

}  // namespace platform
