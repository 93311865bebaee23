/*
 * Tests the physics helpers at two levels. The first tests feed plain numbers, boxes and rays to
 * static functions and compare the results with tables, so they need no scene. The later ones
 * build real bodies and joints on a fixture that runs a physics world inside the test world, then
 * ask which bodies hang together and move such a group as one. Joints are stored on one body and
 * point at another, and the group search has to follow them in both directions.
 */
#include "framework/util/PhysicsHelper.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "framework/util/PhysicsExtensions.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::Bounds;
using platform::Vector2;
using platform::Vector3;
using VelmPhysics::PhysicsHelper;

// The first two arguments act as inverse masses and are added in the divisor. Required: -(4 - 0 -
// 1) / 2 = -1.5, which leaves a relative speed of 1. Collision: -(1 + 0.5) * (3 - 1) / (0.5 + 0.5)
// = -3. Friction would need -2 to stop the sliding, but is held to 0.25 * 2 = 0.5. When both
// inverse masses are zero the result is 0 instead of a division by zero.
TEST(PhysicsHelper, ImpulsesForTwoBodiesOnOneAxis) {
    struct Case {
        const char* what;
        float value;
        float expected;
    };
    // Braking: -(4 - 0) / (1 + 1) = -2, clamped to the maximum when that is smaller.
    const std::vector<Case> cases{
        {"braking clamped", PhysicsHelper::CalculateBrakingImpulse(1, 1, 4, 0, 1), -1},
        {"braking free", PhysicsHelper::CalculateBrakingImpulse(1, 1, 4, 0, 5), -2},
        {"required", PhysicsHelper::CalculateRequiredImpulse(1, 1, 4, 0, 1), -1.5f},
        {"collision", PhysicsHelper::CalculateCollisionImpulse(0.5f, 0.5f, 3, 1, 0.5f), -3},
        {"friction", PhysicsHelper::CalculateFrictionImpulse(1, 1, 4, 0, -2, 0.25f), -0.5f},
        {"no mass required", PhysicsHelper::CalculateRequiredImpulse(0, 0, 4, 0, 1), 0},
        {"no mass collision", PhysicsHelper::CalculateCollisionImpulse(0, 0, 4, 0, 1), 0},
        {"no mass braking", PhysicsHelper::CalculateBrakingImpulse(0, 0, 4, 0, 5), 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.value, c.expected) << c.what;
}

// Both boxes have side 1, so the overlap on an axis is 1 minus the distance between centres: 1 -
// 0.9 = 0.1. The normal points from B towards A along the axis with the least overlap. A gap comes
// back as a negative penetration, 1 - 3 = -2, still with a normal, while an overlap of exactly 0
// counts as touching.
TEST(PhysicsHelper, BoxContactFindsTheSmallestOverlapAndItsNormal) {
    struct Case {
        Vector3 centreA;
        bool touching;
        float penetration;
        Vector3 normal;
    };
    const std::vector<Case> cases{
        {{0, 0.9f, 0}, true, 0.1f, {0, 1, 0}},  // A rests on B: push A up
        {{0, 1, 0}, true, 0, {0, 1, 0}},        // faces just touch
        {{-0.95f, 0, 0}, true, 0.05f, {-1, 0, 0}}, {{0, 0, 0.8f}, true, 0.2f, {0, 0, 1}},
        {{0, 3, 0}, false, -2, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Vector3 normal;
        float penetration = 0;
        EXPECT_EQ(PhysicsHelper::DoBoundsCollisionTest(Bounds(c.centreA, Vector3(1, 1, 1)),
                                                       Bounds(Vector3::zero, Vector3(1, 1, 1)), normal,
                                                       penetration),
                  c.touching)
            << c.centreA;
        EXPECT_NEAR(penetration, c.penetration, 1e-5f) << c.centreA;
        EXPECT_EQ(normal, c.normal) << c.centreA;
    }
}

// The circle has radius 1 around (5, 0), so a ray from the origin enters at 5 - 1 = 4. Distance is
// counted in lengths of the direction vector, hence 2 for direction (2, 0). Starting at the centre
// is a hit at 0, but starting beyond it is a miss with a negative distance: 4 - 5.5 = -1.5. A ray
// passing to the side and a zero direction both report 0.
TEST(PhysicsHelper, RayAgainstCircle) {
    struct Case {
        Vector2 start, dir;
        bool hit;
        float distance;
    };
    const std::vector<Case> cases{
        {{0, 0}, {1, 0}, true, 4},   {{5, 0}, {1, 0}, true, 0},  {{5.5f, 0}, {1, 0}, false, -1.5f},
        {{0, 0}, {2, 0}, true, 2},   {{0, 5}, {1, 0}, false, 0}, {{0, 0}, {0, 0}, false, 0},
        {{8, 0}, {1, 0}, false, -4},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that leaves the output unwritten fails,
        // even on a miss.
        float distance = 99;
        EXPECT_EQ(PhysicsHelper::DoRayCircleTest(c.start, c.dir, Vector2(5, 0), 1, distance), c.hit)
            << c.start;
        EXPECT_FLOAT_EQ(distance, c.distance) << c.start;
    }
}

class JointedBodies : public velm::test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        physics_ = std::make_unique<platform::PhysicsWorld>();
        world().AddSystem(*physics_);
        // Without gravity the bodies stay where they are placed, so positions can be compared
        // after stepping.
        platform::Physics::gravity(Vector3::zero);
    }
    void TearDown() override {
        // The world was handed a reference to this system, so it must be taken out before the
        // object is destroyed.
        world().RemoveSystem(*physics_);
        physics_.reset();
        WorldFixture::TearDown();
    }
    platform::Rigidbody& Body(const char* name, const Vector3& position) {
        platform::SceneObject& o = platform::SceneObject::Create(name);
        o.transform().position(position);
        o.AddComponent<platform::SphereCollider>().radius(0.25f);
        return o.AddComponent<platform::Rigidbody>();
    }
    // The joint component sits on the first body and points at the second; a null second body
    // leaves the joint without a partner.
    template <class J>
    J& Join(platform::Rigidbody& from, platform::Rigidbody* to) {
        J& joint = from.sceneObject().AddComponent<J>();
        joint.connectedBody(to);
        return joint;
    }
    std::unique_ptr<platform::PhysicsWorld> physics_;
};

TEST_F(JointedBodies, ConnectedBodiesAreFoundThroughJointsBothWays) {
    // a <- b <- c (joints on b and c), d joined to nothing, e on another layer joined to a.
    platform::Rigidbody& a = Body("a", Vector3(0, 0, 0));
    platform::Rigidbody& b = Body("b", Vector3(1, 0, 0));
    platform::Rigidbody& c = Body("c", Vector3(2, 0, 0));
    platform::Rigidbody& d = Body("d", Vector3(3, 0, 0));
    platform::Rigidbody& e = Body("e", Vector3(4, 0, 0));
    Join<platform::FixedJoint>(b, &a);
    Join<platform::HingeJoint>(c, &b);
    Join<platform::FixedJoint>(d, nullptr);
    Join<platform::FixedJoint>(e, &a);
    e.sceneObject().layer(3);
    // Every bit set except bit 3, so the mask excludes e, although e is joined directly to a.
    const int notLayer3 = ~(1 << 3);
    // Nearer bodies come first and the starting body is left out. From a, both joints are followed
    // against their direction; from c, both along it.
    EXPECT_EQ(Extensions::GetConnectedBodies(a, notLayer3), (std::vector<platform::Rigidbody*>{&b, &c}));
    EXPECT_EQ(Extensions::GetConnectedBodies(c, notLayer3), (std::vector<platform::Rigidbody*>{&b, &a}));
    EXPECT_TRUE(Extensions::GetConnectedBodies(d).empty());
    // With the default mask e counts as well, giving b, c and e.
    EXPECT_EQ(Extensions::GetConnectedBodies(a).size(), 3u);
}

TEST_F(JointedBodies, MoveToTakesTheGroupAlongAndKeepsItsJointsWholeForTwoSteps) {
    platform::Rigidbody& a = Body("a", Vector3(0, 0, 0));
    platform::Rigidbody& b = Body("b", Vector3(1, 0, 0));
    auto& joint = Join<platform::FixedJoint>(b, &a);
    joint.breakForce(5.0f);
    Frames(1, 0.02);
    // The offset of b from a, (1, 0, 0), turns with the group to (0, 0, -1) and is added to the
    // new position of a. The returned list holds the companions, not a itself.
    const auto moved = Extensions::MoveTo(a, Vector3(10, 0, 0), platform::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(moved, (std::vector<platform::Rigidbody*>{&b}));
    EXPECT_NEAR((b.position() - Vector3(10, 0, -1)).magnitude(), 0.0f, 1e-4f);  // +x turned to -z
    // The limit of 5 is lifted while the joint settles after the jump, and comes back after two
    // more steps. The break torque was not set in this test and ends up infinite.
    EXPECT_EQ(joint.breakForce(), std::numeric_limits<float>::infinity());
    Frames(2, 0.02);
    EXPECT_EQ(joint.breakForce(), 5.0f);
    EXPECT_EQ(joint.breakTorque(), std::numeric_limits<float>::infinity());
}

}  // namespace
