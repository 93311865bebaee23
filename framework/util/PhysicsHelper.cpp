/*
 * Computes impulses between two bodies on one axis, tests boxes and circles for contact, and lists
 * joints with their bodies. The impulse methods each work out a wanted change in relative velocity
 * and pass it to PerMass, which turns it into an impulse. Friction is braking with a limit taken
 * from the normal impulse. The methods keep no state and hand extra results back through reference
 * parameters.
 */
#include "framework/util/PhysicsHelper.h"

#include <algorithm>
#include <cmath>

#include "framework/util/MathHelper.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace VelmPhysics {

namespace {
float PerMass(float value, float invMassA, float invMassB) {
    const float massSum = invMassA + invMassB;
    // Two inverse masses of zero would divide by zero, so that pair gets no impulse.
    return massSum != 0.0f ? value / massSum : 0.0f;
}
}  // namespace

float PhysicsHelper::CalculateRequiredImpulse(float invMassA, float invMassB, float velA, float velB,
                                              float wantSpeedDelta) {
    // With inverse masses 0.5 and 0.5, speeds 3 and 1 and a wanted difference of 5, the impulse is
    // (5 - 2) / 1 = 3. A goes to 4.5 and B to -0.5, which are 5 apart.
    return PerMass(wantSpeedDelta - (velA - velB), invMassA, invMassB);
}

float PhysicsHelper::CalculateCollisionImpulse(float invMassA, float invMassB, float velA, float velB,
                                               float bounce) {
    // The relative velocity ends at -bounce times its old value. Inverse masses of 1, speeds 2 and
    // -2 and a bounce of 0.5 give -3, so A leaves at -1 and B at 1.
    return PerMass(-(1.0f + bounce) * (velA - velB), invMassA, invMassB);
}

float PhysicsHelper::CalculateBrakingImpulse(float invMassA, float invMassB, float velA, float velB,
                                             float maxImpulse) {
    const float impulse = PerMass(-(velA - velB), invMassA, invMassB);
    // std::clamp needs its lower bound not above the upper, hence the absolute values. A stopping
    // impulse of -6 with a limit of 4 becomes -4, leaving some relative speed.
    return std::clamp(impulse, -std::abs(maxImpulse), std::abs(maxImpulse));
}

float PhysicsHelper::CalculateFrictionImpulse(float invMassA, float invMassB, float velA, float velB,
                                              float normalImpulse, float frictionCoeff) {
    // A normal impulse of 10 with a coefficient of 0.3 allows at most 3 either way.
    return CalculateBrakingImpulse(invMassA, invMassB, velA, velB, std::abs(normalImpulse * frictionCoeff));
}

bool PhysicsHelper::DoBoundsCollisionTest(const platform::Bounds& boundsA, const platform::Bounds& boundsB,
                                          platform::Vector3& normal, float& penetration) {
    const platform::Vector3 minA = boundsA.min(), maxA = boundsA.max();
    const platform::Vector3 minB = boundsB.min(), maxB = boundsB.max();
    // Each entry is how far A must move along the normal at the same index to just clear B, so the
    // two arrays must keep the same order. If A spans x 0 to 2 and B 1.5 to 3.5, the third entry
    // is 0.5 with normal -x.
    const float overlaps[6] = {maxB.y - minA.y, maxA.y - minB.y, maxA.x - minB.x,
                               maxB.x - minA.x, maxB.z - minA.z, maxA.z - minB.z};
    const platform::Vector3 normals[6] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0},
                                          {1, 0, 0}, {0, 0, 1},  {0, 0, -1}};
    penetration = *std::min_element(std::begin(overlaps), std::end(overlaps));
    normal = platform::Vector3::zero;
    for (int i = 0; i < 6; ++i) {
        // Exact comparison works because `penetration` is a copy of one entry. On a tie the
        // earlier entry wins, so y comes before x and z.
        if (overlaps[i] == penetration) {
            normal = normals[i];
            break;
        }
    }
    // A negative minimum means a gap on some axis; the outputs are filled in even then.
    return penetration >= 0.0f;
}

bool PhysicsHelper::DoRayCircleTest(const platform::Vector2& rayStart, const platform::Vector2& rayDir,
                                    const platform::Vector2& circlePos, float circleRadius,
                                    float& rayHitDist) {
    // Putting start + t * dir into the circle's equation gives a quadratic in t. From (0, 0) along
    // (1, 0) to a circle of radius 1 at (5, 0), a = 1, b = -10 and c = 24, with roots 4 and 6; the
    // nearer, 4, is the hit.
    const platform::Vector2 d = rayStart - circlePos;
    const float a = platform::Vector2::Dot(rayDir, rayDir);
    const float b = 2.0f * platform::Vector2::Dot(d, rayDir);
    const float c = platform::Vector2::Dot(d, d) - circleRadius * circleRadius;
    float r1 = 0.0f, r2 = 0.0f;
    if (!MathHelper::SolveQuadratic(a, b, c, r1, r2)) {
        rayHitDist = 0.0f;
        return false;
    }
    const float t = std::min(r1, r2);
    if (t < -circleRadius) {
        rayHitDist = t;
        return false;
    }
    rayHitDist = t < 0.0f ? 0.0f : t;
    return true;
}

void PhysicsHelper::GetJointsAndTheirRigidbodies(std::vector<platform::Joint*>& joints,
                                                 std::vector<platform::Rigidbody*>& rigidbodies,
                                                 int layerMask) {
    joints.clear();
    rigidbodies.clear();
    for (platform::Joint* joint : platform::World::Get().FindObjectsOfType<platform::Joint>()) {
        const int layer = joint->sceneObject().layer();
        if ((layerMask & (1 << layer)) == 0) continue;
        joints.push_back(joint);
        // A missing body is stored as null rather than skipped, so both lists stay the same
        // length; callers must check for it.
        rigidbodies.push_back(joint->sceneObject().GetComponent<platform::Rigidbody>());
    }
}

}  // namespace VelmPhysics
