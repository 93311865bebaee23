/*
 * Casts rays into a small fixed scene and checks which collider comes back, with what hit data,
 * and which settings make a ray miss. The fixture places a floor, a solid box, a trigger box
 * behind it and a ball, then runs one step; the tests then vary origin, direction, range, layer
 * mask and trigger handling. The compound test adds a body of its own, and the last test runs
 * without the fixture.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace velm::test {
namespace {

using platform::Physics;
using platform::QueryTriggerInteraction;
using platform::RaycastHit;
using platform::Vector3;

class RaycastTest : public PhysicsFixture {
  protected:
    // The ray from (0, 1, -5) along +z meets the wall's near face at z = 4.5 and, with the wall
    // filtered out, the zone's at 9.5. The ball stands off that line at x = 5. Gravity is zero so
    // that the step leaves it at y = 1, where a later ray along x looks for it.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Physics::gravity(Vector3::zero);
        floor_ = &Floor();
        wall_ = &Box("Wall", Vector3(0, 1, 5), Vector3(1, 1, 1));
        wall_->layer(12);
        zone_ = &Box("Zone", Vector3(0, 1, 10), Vector3(1, 1, 1), true);
        ball_ = &Ball("Ball", Vector3(5, 1, 0));
        Steps(1);
    }
    platform::SceneObject* floor_ = nullptr;
    platform::SceneObject* wall_ = nullptr;
    platform::SceneObject* zone_ = nullptr;
    platform::SceneObject* ball_ = nullptr;
};

TEST_F(RaycastTest, FindsTheNearestColliderWithItsPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, -5), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider(), wall_->GetComponent<platform::Collider>());
    EXPECT_NEAR(hit.distance(), 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point().z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal().z, -1.0f, 1e-4f);
    // A collider without a body reports no rigidbody, and the hit's transform is then that of the
    // collider's own object.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), &wall_->transform());

    // The direction has length 2, yet the distance from y = 10 down to the floor's top at y = 0
    // must read 10, not 5: distances are in world units, not in multiples of the direction.
    ASSERT_TRUE(Physics::Raycast(platform::Ray(Vector3(3, 10, 3), Vector3(0, -2, 0)), hit));
    EXPECT_EQ(hit.collider(), floor_->GetComponent<platform::Collider>());
    EXPECT_NEAR(hit.distance(), 10.0f, 1e-3f);
    EXPECT_NEAR(hit.normal().y, 1.0f, 1e-4f);

    ASSERT_TRUE(Physics::Raycast(Vector3(-5, 1, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.rigidbody(), ball_->GetComponent<platform::Rigidbody>());
    EXPECT_EQ(hit.transform(), &ball_->transform());
}

TEST_F(RaycastTest, LayerMasksTriggersAndDistanceLimitTheSearch) {
    const Vector3 origin(0, 1, -5), ahead(0, 0, 1);
    RaycastHit hit;
    // Clears only bit 12, the layer given to the wall in SetUp, so the ray passes through it and
    // the next thing ahead is the trigger zone.
    int allButWall = ~(1 << 12);
    ASSERT_TRUE(Physics::Raycast(origin, ahead, hit, platform::Mathf::Infinity, allButWall));
    EXPECT_EQ(hit.collider(), zone_->GetComponent<platform::Collider>());
    EXPECT_FALSE(Physics::Raycast(origin, ahead, 100.0f, allButWall, QueryTriggerInteraction::Ignore));
    // An explicit Collide overrides this global setting, while a call that names no trigger
    // handling follows it. It has to be true again before the last cast below, which expects the
    // zone by default.
    Physics::queriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(origin, ahead, 100.0f, allButWall));
    EXPECT_TRUE(Physics::Raycast(origin, ahead, 100.0f, allButWall, QueryTriggerInteraction::Collide));
    Physics::queriesHitTriggers(true);

    // The wall is 9.5 away, so a range of 9.0 falls short and 9.6 reaches it. A zero direction and
    // a negative range find nothing rather than fail.
    EXPECT_FALSE(Physics::Raycast(origin, ahead, 9.0f));
    EXPECT_TRUE(Physics::Raycast(origin, ahead, 9.6f));
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::zero, 100.0f));
    EXPECT_FALSE(Physics::Raycast(origin, ahead, -1.0f));
    EXPECT_FALSE(Physics::Raycast(origin, Vector3(0, 0, -1)));

    wall_->layer(2);  // "Ignore Raycast": skipped by the default mask
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(origin, ahead, hit));
    EXPECT_EQ(hit.collider(), zone_->GetComponent<platform::Collider>());
}

// Two boxes sit on child objects at x = -2 and x = 2 under one Rigidbody, and a hit must name the
// box, not just the body. No step runs after they are built, so the query has to see colliders
// added since the last one. From y = 30 to the box top at 20.5 is 9.5.
TEST_F(RaycastTest, ReportsWhichColliderOfACompoundBodyWasHit) {
    platform::SceneObject& body = platform::SceneObject::Create("Body");
    body.transform().position(Vector3(0, 20, 0));
    body.AddComponent<platform::Rigidbody>();
    platform::Collider* parts[2] = {};
    for (int i = 0; i < 2; ++i) {
        platform::SceneObject& part = platform::SceneObject::Create("Part");
        part.transform().SetParent(&body.transform(), false);
        part.transform().localPosition(Vector3(i == 0 ? -2.0f : 2.0f, 0, 0));
        parts[i] = &part.AddComponent<platform::BoxCollider>();
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 30, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider(), parts[1]);
    EXPECT_NEAR(hit.distance(), 9.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vector3(-2, 30, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider(), parts[0]);
}

// A plain TEST, so the fixture sets up no physics world here; the query returns false and leaves
// the hit without a collider.
TEST(RaycastWithoutWorld, FindsNothing) {
    platform::RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider(), nullptr);
}

}  // namespace
}  // namespace velm::test
