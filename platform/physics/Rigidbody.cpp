/*
 * Keeps a rigid body's settings and passes state, forces and moves on to the physics scene through
 * a short-lived BodyControl. The link is entry_: while it is null, velocities live in the
 * component's own fields, placement comes from the transform, and forces are dropped. Between
 * OnEnable, which asks to join, and OnDisable, which leaves, velocities are read from the entry
 * instead. An entry can exist before its body is built, so placement and kinematic moves also test
 * built(). Setters filter out non-finite input before anything reaches the simulation.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/ExplosionForce.h"
#include "platform/physics/FiniteValues.h"
#include "platform/physics/bullet/BodyControl.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
        .Field("sleepThreshold", &Rigidbody::sleepThreshold_);
}
VELM_DEFINE_TYPE(Rigidbody, "Velm.Rigidbody")

namespace {
// Keeps mass above zero, since an impulse is divided by it.
constexpr float kMinimumMass = 1e-7f;

// The entry is dereferenced here, so callers must have ruled out null first.
detail::BodyControl Body(detail::BodyEntry* entry) {
    return detail::BodyControl(*entry);
}
}  // namespace

// Covers destruction while still joined; otherwise the scene would keep an entry for a component
// that no longer exists.
Rigidbody::~Rigidbody() {
    if (entry_ != nullptr) Body(entry_).Leave(*this);
}

void Rigidbody::OnEnable() {
    detail::BodyControl::Join(*this);
}

void Rigidbody::OnDisable() {
    if (entry_ == nullptr) return;
    // The velocities are cleared after leaving, because from then on the getters answer from these
    // fields.
    Body(entry_).Leave(*this);
    // A body that comes back starts at rest: a disabled body keeps no velocity.
    velocity_ = Vector3::zero;
    angularVelocity_ = Vector3::zero;
}

// Returns false for a vector with a non-finite component, after logging which call and which
// object it came from; callers then return without changing anything.
bool Rigidbody::UsableVector(const Vector3& v, const char* what) const {
    if (detail::IsFinite(v)) return true;
    Log::Error(LOG_TAG,
               std::string(what) + " of " + sceneObject().name() + " ignored a value that is not a number.",
               this);
    return false;
}

void Rigidbody::SettingsChanged(bool rebuild) {
    if (entry_ != nullptr) Body(entry_).SettingsChanged(rebuild);
}

// Settings

void Rigidbody::mass(float value) {
    if (!std::isfinite(value)) return;
    // Zero and negative masses become the minimum: mass(-5) stores 1e-7.
    mass_ = std::max(value, kMinimumMass);
    SettingsChanged(true);
}

void Rigidbody::drag(float value) {
    if (std::isfinite(value)) drag_ = std::max(value, 0.0f);
}

void Rigidbody::angularDrag(float value) {
    if (std::isfinite(value)) angularDrag_ = std::max(value, 0.0f);
}

void Rigidbody::useGravity(bool value) {
    useGravity_ = value;
    SettingsChanged(false);
}

void Rigidbody::isKinematic(bool value) {
    // Setting the same value again must not stop the body or cause a rebuild, so it returns early.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    // Velocities and pending moves belong to the old mode and are dropped before the rebuild is
    // requested.
    if (entry_ != nullptr) Body(entry_).StopAndForgetMoves();
    SettingsChanged(true);
}

void Rigidbody::constraints(RigidbodyConstraints value) {
    // Bits outside the six axis flags are dropped: 17 (1 + 16) is stored as 16, FreezeRotationX.
    constraints_ = value & RigidbodyConstraints::FreezeAll;
    SettingsChanged(false);
}

bool Rigidbody::freezeRotation() const {
    // True when all three rotation axes are frozen; 80 (x and z) gives 80 & 112 = 80, which is not
    // 112, so the answer is false.
    return HasConstraint(constraints_, RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::freezeRotation(bool value) {
    // Turning this off clears single-axis rotation flags too, while position flags stay: 126
    // becomes 14, and 80 becomes 0.
    constraints(value ? constraints_ | RigidbodyConstraints::FreezeRotation
                      : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::maxAngularVelocity(float value) {
    if (std::isfinite(value)) maxAngularVelocity_ = std::max(value, 0.0f);
}

void Rigidbody::sleepThreshold(float value) {
    if (!std::isfinite(value)) return;
    sleepThreshold_ = std::max(value, 0.0f);
    SettingsChanged(false);
}

// State

Vector3 Rigidbody::velocity() const {
    return entry_ != nullptr ? Body(entry_).velocity() : velocity_;
}

void Rigidbody::velocity(const Vector3& value) {
    if (!UsableVector(value, "velocity")) return;
    if (entry_ == nullptr) {
        velocity_ = value;
    } else if (!isKinematic_) {
        // Reached for a dynamic body in the world; a kinematic one there ignores the value without
        // a message.
        Body(entry_).velocity(value);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return entry_ != nullptr ? Body(entry_).angularVelocity() : angularVelocity_;
}

void Rigidbody::angularVelocity(const Vector3& value) {
    if (!UsableVector(value, "angularVelocity")) return;
    if (entry_ == nullptr) {
        angularVelocity_ = value;
    } else if (!isKinematic_) {
        Body(entry_).angularVelocity(value);
    }
}

Vector3 Rigidbody::position() const {
    // Until the body is built the transform is the authority on placement, for reading and for the
    // setters below.
    if (entry_ == nullptr || !Body(entry_).built()) return transform().position();
    return Body(entry_).position();
}

Quaternion Rigidbody::rotation() const {
    if (entry_ == nullptr || !Body(entry_).built()) return transform().rotation();
    return Body(entry_).rotation();
}

void Rigidbody::position(const Vector3& value) {
    if (!UsableVector(value, "position")) return;
    if (entry_ == nullptr || !Body(entry_).built()) {
        transform().position(value);
        return;
    }
    // Placement is set as a whole, so the current rotation is read back and passed along
    // unchanged.
    Body(entry_).Place(value, rotation());
    // A kinematic body follows its transform, so the transform moves with it (a jump, not a push).
    if (isKinematic_) transform().position(value);
}

void Rigidbody::rotation(const Quaternion& value) {
    if (!detail::IsFinite(value)) return;
    if (entry_ == nullptr || !Body(entry_).built()) {
        transform().rotation(value);
        return;
    }
    Body(entry_).Place(position(), value);
    if (isKinematic_) transform().rotation(value);
}

Vector3 Rigidbody::centerOfMass() const {
    return entry_ != nullptr ? Body(entry_).centerOfMass() : Vector3::zero;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Without an entry the local centre counts as zero, which puts the world centre at the
    // object's origin.
    return entry_ != nullptr ? Body(entry_).worldCenterOfMass() : transform().position();
}

// Forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!UsableVector(force, "AddForce")) return;
    // A zero force returns here because BodyControl::AddForce wakes the body, and adding nothing
    // should not end its sleep.
    if (entry_ == nullptr || isKinematic_ || force.sqrMagnitude() == 0.0f) return;
    // The minimum is applied again because mass_ is also registered directly in Reflect, a path
    // that does not use the setter's clamp.
    Body(entry_).AddForce(force, mode, std::max(mass_, kMinimumMass));
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Turns the vector from the body's frame into world space; AddForce then does the checks.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!UsableVector(torque, "AddTorque")) return;
    if (entry_ == nullptr || isKinematic_ || torque.sqrMagnitude() == 0.0f) return;
    Body(entry_).AddTorque(torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // Both vectors are checked before anything is applied, so a bad position cannot leave the
    // force applied without its torque.
    if (!UsableVector(force, "AddForceAtPosition") || !UsableVector(position, "AddForceAtPosition")) return;
    if (entry_ == nullptr || isKinematic_) return;
    Vector3 arm = position - worldCenterOfMass();
    AddForce(force, mode);
    // The torque is arm x force: an arm of (1, 0, 0) and a force of (0, 10, 0) give (0, 0, 10), a
    // turn about z. A force along the arm gives zero, and AddTorque drops it.
    AddTorque(Vector3::Cross(arm, force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!UsableVector(explosionPosition, "AddExplosionForce")) return;
    if (entry_ == nullptr || isKinematic_) return;
    std::optional<Vector3> force = ExplosionForce(explosionForce, explosionPosition, explosionRadius,
                                                  upwardsModifier, worldCenterOfMass());
    // An empty result means no force at all. The force acts at the centre of mass, so an explosion
    // adds no spin.
    if (force && detail::IsFinite(*force)) AddForce(*force, mode);
}

// Moves

void Rigidbody::MovePosition(const Vector3& value) {
    if (!UsableVector(value, "MovePosition")) return;
    // Only a built kinematic body can defer the move to the next step; in the other cases the
    // position setter places it now.
    if (entry_ != nullptr && Body(entry_).built() && isKinematic_)
        Body(entry_).MoveTo(value);
    else
        position(value);
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    if (!detail::IsFinite(value)) return;
    if (entry_ != nullptr && Body(entry_).built() && isKinematic_)
        Body(entry_).MoveTo(value);
    else
        rotation(value);
}

bool Rigidbody::IsSleeping() const {
    return entry_ != nullptr && Body(entry_).IsSleeping();
}

void Rigidbody::Sleep() {
    // A kinematic body cannot be put to sleep by this call, though WakeUp does reach it.
    if (entry_ == nullptr || isKinematic_) return;
    Body(entry_).Sleep();
}

void Rigidbody::WakeUp() {
    if (entry_ != nullptr) Body(entry_).WakeUp();
}

}  // namespace platform
