#pragma once
// Impulse formulas for two bodies A and B moving along one axis (each result goes to A, its
// negative to B, and changes the relative velocity velA - velB by impulse * (invMassA +
// invMassB)); two contact tests; and the joints of the loaded scenes with their bodies.

#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace VelmPhysics {

class PhysicsHelper {
  public:
    // With a mass sum of zero (two immovable bodies) every impulse is zero.
    static float CalculateRequiredImpulse(float invMassA, float invMassB, float velA, float velB,
                                          float wantSpeedDelta);
    static float CalculateCollisionImpulse(float invMassA, float invMassB, float velA, float velB,
                                           float bounce);
    static float CalculateBrakingImpulse(float invMassA, float invMassB, float velA, float velB,
                                         float maxImpulse);
    static float CalculateFrictionImpulse(float invMassA, float invMassB, float velA, float velB,
                                          float normalImpulse, float frictionCoeff);

    // Axis-aligned box contact: true when the boxes overlap or touch; moving A by `penetration`
    // along `normal` separates them.
    static bool DoBoundsCollisionTest(const platform::Bounds& boundsA, const platform::Bounds& boundsB,
                                      platform::Vector3& normal, float& penetration);
    // A ray against a circle in the plane; `rayHitDist` in lengths of `rayDir`.
    static bool DoRayCircleTest(const platform::Vector2& rayStart, const platform::Vector2& rayDir,
                                const platform::Vector2& circlePos, float circleRadius, float& rayHitDist);

    // Every joint in the loaded scenes whose object's layer is in `layerMask`, each with the
    // rigid body on the joint's own object (same index).
    static void GetJointsAndTheirRigidbodies(std::vector<platform::Joint*>& joints,
                                             std::vector<platform::Rigidbody*>& rigidbodies,
                                             int layerMask = ~0);
};

}  // namespace VelmPhysics
