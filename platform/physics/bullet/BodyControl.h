#pragma once
// Internal: the door from the physics components to their Bullet objects. Rigidbody and
// Collider drive their physics-world entries only through these calls, so no Bullet type or
// call appears outside this folder's sources. The entries live as long as the component is in
// the world: a component holds its entry only between the scene's Add and Remove.

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace platform::detail {

struct BodyEntry;
struct ColliderEntry;

class BodyControl {
  public:
    explicit BodyControl(BodyEntry& entry) : entry_(&entry) {}

    // Into the current physics world, if there is one.
    static void Join(Rigidbody& rigidbody);

    // Takes the body out of its physics world; the entry is gone afterwards.
    void Leave(Rigidbody& rigidbody);
    // Mass, kinematic flag or sleep settings changed: rebuilt at once when `rebuild`, else the
    // settings are applied to the body as it is.
    void SettingsChanged(bool rebuild);
    // Whether the Bullet body exists yet (it is built by the next flush after joining).
    bool built() const;

    // Kinematic switch: the body stops and forgets the moves it was asked for.
    void StopAndForgetMoves();

    Vector3 velocity() const;
    void velocity(const Vector3& value);  // and wakes the body
    Vector3 angularVelocity() const;
    void angularVelocity(const Vector3& value);

    Vector3 position() const;
    Quaternion rotation() const;
    void Place(const Vector3& position, const Quaternion& rotation);
    // Both flush pending changes first, so the shape is up to date.
    Vector3 centerOfMass() const;
    Vector3 worldCenterOfMass() const;

    // Wake the body; `mass` is the component's (already kept above zero).
    void AddForce(const Vector3& force, ForceMode mode, float mass);
    void AddTorque(const Vector3& torque, ForceMode mode);

    // For a kinematic body's next step.
    void MoveTo(const Vector3& position);
    void MoveTo(const Quaternion& rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

  private:
    BodyEntry* entry_;
};

class ColliderControl {
  public:
    explicit ColliderControl(ColliderEntry& entry) : entry_(&entry) {}

    static void Join(Collider& collider);

    void Leave(Collider& collider);
    // Leaves and joins again: its contacts end without calls.
    void Rejoin(Collider& collider);
    void ShapeChanged();
    // The world-space box of the shape as placed in the world, or none while it is not there.
    bool WorldBounds(Bounds& bounds) const;

  private:
    ColliderEntry* entry_;
};

}  // namespace platform::detail
