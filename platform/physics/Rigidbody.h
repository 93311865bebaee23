#pragma once
// A rigid body: the object moves under forces and contacts (or, kinematic, only where the game
// puts it). Colliders on its object and on descendants without a body of their own make up its
// shape; its centre of mass is the volume-weighted centre of those colliders.
//
// Configuration fields (scene files): "mass", "drag", "angularDrag", "useGravity",
// "isKinematic", "constraints" (the engine's integer flags), "maxAngularVelocity",
// "sleepThreshold" (0 keeps the body awake).
//
// Without a physics world the component keeps its values and does nothing else.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/scene/Component.h"

namespace platform {

namespace detail {
struct BodyEntry;
class PhysicsScene;
}  // namespace detail

class Rigidbody final : public Component {
    VELM_OBJECT(Rigidbody, Component)

  public:
    static constexpr const char* LOG_TAG = "[Rigidbody] ";

    ~Rigidbody() override;

    float mass() const { return mass_; }
    void mass(float value);
    // Linear and angular damping per second, applied each step as v *= max(0, 1 - drag * dt).
    float drag() const { return drag_; }
    void drag(float value);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void useGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void constraints(RigidbodyConstraints value);
    bool freezeRotation() const;
    void freezeRotation(bool value);
    // Radians per second; the body never spins faster.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void maxAngularVelocity(float value);
    // The mass-normalised kinetic energy below which the body may fall asleep; 0 never sleeps.
    float sleepThreshold() const { return sleepThreshold_; }
    void sleepThreshold(float value);

    Vector3 velocity() const;
    void velocity(const Vector3& value);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void angularVelocity(const Vector3& value);

    // The body's placement in the physics world (its object's origin); setting it teleports.
    Vector3 position() const;
    void position(const Vector3& value);
    Quaternion rotation() const;
    void rotation(const Quaternion& value);

    // Relative to the object's origin, in its rotated frame, in world units.
    Vector3 centerOfMass() const;
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        AddForce(Vector3(x, y, z), mode);
    }
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        AddTorque(Vector3(x, y, z), mode);
    }
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: also turns the body about its centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Along the line from `explosionPosition` (lowered by `upwardsModifier`) to the centre of
    // mass, falling off linearly to zero at `explosionRadius`; none at zero distance or beyond
    // the radius; a radius of 0 applies the full force at any distance.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Kinematic bodies travel to the placement during the next physics step (pushing dynamic
    // bodies on the way); dynamic ones are placed there at once.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Only the physics scene links a component to its entry.
    friend class detail::PhysicsScene;
    detail::BodyEntry* physicsEntry() const { return entry_; }
    void physicsEntry(detail::BodyEntry* entry) { entry_ = entry; }

    bool UsableVector(const Vector3& v, const char* what) const;
    void SettingsChanged(bool rebuild);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;
    float sleepThreshold_ = 0.005f;
    // Kept while the body is in no physics world.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    detail::BodyEntry* entry_ = nullptr;
};

}  // namespace platform
