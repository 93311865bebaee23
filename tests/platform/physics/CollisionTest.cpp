/*
 * Checks which colliders touch, what each side is told about it and how layers, child colliders
 * and kinematic bodies change the outcome. Scenes come from the fixture's Ball, Box and Floor,
 * whose ContactProbe writes a line such as "Ball collision Floor" to a shared journal and keeps
 * the Collision for later inspection. After stepping, tests compare resting heights and take the
 * journal with Take, which also empties it.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace velm::test {
namespace {

using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;
using Lines = std::vector<std::string>;

class CollisionTest : public PhysicsFixture {};

TEST_F(CollisionTest, AFallingBodyHitsTheFloorOnceAndBothSidesHearIt) {
    SceneObject& floor = Floor();
    SceneObject& ball = Ball("Ball", Vector3(0, 2, 0));
    Steps(100);
    // Comparing the full list, not just looking for the two lines, also rules out a second enter
    // event from a bounce.
    EXPECT_EQ(Take(), (Lines{"Floor collision Ball", "Ball collision Floor"}));
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

    const platform::Collision& hit = ball.GetComponent<ContactProbe>()->collisions.at(0);
    EXPECT_EQ(hit.sceneObject()->tag(), "Floor");
    // The floor has a collider but no Rigidbody, so the ball's side gets null here, while the
    // floor's side below does get the ball's body.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), &floor.transform());
    EXPECT_EQ(hit.collider(), floor.GetComponent<platform::Collider>());
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).normal().y, 1.0f, 1e-4f);  // away from the floor, towards the ball
    EXPECT_EQ(hit.GetContact(0).thisCollider(), ball.GetComponent<platform::Collider>());
    // The ball falls 1.5 before it touches, which gives sqrt(2 · 9.81 · 1.5) = 5.4. The value is
    // therefore the speed before the contact stopped the ball.
    EXPECT_GT(hit.relativeVelocity().y, 5.0f);  // the floor seen from the falling ball comes up
    EXPECT_GT(hit.impulse().y, 0.0f);
    // Valid indices end at contactCount() - 1, so the count itself is the first one refused.
    EXPECT_THROW(hit.GetContact(hit.contactCount()), std::out_of_range);

    // The same contact from the other side: the normal and the relative velocity both change sign.
    const platform::Collision& seen = floor.GetComponent<ContactProbe>()->collisions.at(0);
    EXPECT_EQ(seen.rigidbody(), ball.GetComponent<Rigidbody>());
    EXPECT_NEAR(seen.GetContact(0).normal().y, -1.0f, 1e-4f);
    EXPECT_LT(seen.relativeVelocity().y, -5.0f);
}

TEST_F(CollisionTest, TheNoCollisionLayerPassesThroughEverythingButTheFloor) {
    EXPECT_EQ(platform::Layers::NameToLayer("NoCollision"), platform::PhysicsLayers::NoCollision);
    EXPECT_EQ(platform::Layers::NameToLayer("Floor"), platform::PhysicsLayers::Floor);
    Floor();
    Box("Shelf", Vector3(0, 3, 0), Vector3(4, 0.5f, 4));
    SceneObject& resting = Ball("Resting", Vector3(0, 1, 0));
    // The stone starts above both the shelf and the resting ball, in line with them, so it has to
    // pass through each to reach the floor.
    SceneObject& stone = Ball("Stone", Vector3(0, 6, 0));
    stone.layer(platform::PhysicsLayers::NoCollision);
    Steps(150);
    EXPECT_NEAR(stone.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(stone.transform().position().x, 0.0f, 1e-3f);  // it went through the ball, not around it
    EXPECT_NEAR(resting.transform().position().y, 0.5f, 0.02f);
    Lines lines = Take();
    // Single lines are counted because the journal also holds the contacts of the resting ball.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Stone collision Floor"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Stone collision Shelf"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Stone collision Resting"), 0);
}

TEST_F(CollisionTest, ALayerChangedAtRunTimeTakesEffectAtTheNextStep) {
    Floor();
    Box("Shelf", Vector3(0, 3, 0), Vector3(4, 0.5f, 4));
    SceneObject& chunk = Ball("Chunk", Vector3(0, 4, 0));
    Steps(100);
    // The shelf's top is at 3 + 0.25 and the radius is 0.5, which makes 3.75.
    EXPECT_NEAR(chunk.transform().position().y, 3.75f, 0.02f);
    // The chunk already lies on the shelf, so the change has to end an existing contact, not
    // merely keep a new one from forming.
    chunk.layer(platform::Layers::NameToLayer("NoCollision"));
    Steps(100);
    EXPECT_NEAR(chunk.transform().position().y, 0.5f, 0.02f);
}

TEST_F(CollisionTest, IgnoredLayerPairsStopCollidingAtOnce) {
    const int props = 12, ghosts = 13;
    // This replaces the layer that Floor() assigned, so the pair under test is exactly 12 and 13.
    Floor().layer(props);
    SceneObject& ball = Ball("Ball", Vector3(0, 0.5f, 0));
    ball.layer(ghosts);
    Steps(20);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    platform::Physics::IgnoreLayerCollision(props, ghosts);
    // The pair is asked for in the opposite order to the call above, since ignoring works both
    // ways. In the mask of one layer, the other's bit, here 1 << 12, is cleared.
    EXPECT_TRUE(platform::Physics::GetIgnoreLayerCollision(ghosts, props));
    EXPECT_EQ(platform::Physics::GetLayerCollisionMask(ghosts) & (1 << props), 0);
    Steps(20);
    // 0.4 s of free fall is about 0.8, which takes the centre from 0.5 to below the floor's top at
    // 0.
    EXPECT_LT(ball.transform().position().y, 0.0f);

    // A number out of range is reported in the log and does not throw.
    platform::Physics::IgnoreLayerCollision(40, 1);
    EXPECT_EQ(log_.Errors(), Lines{"[Physics] Layer numbers must be between 0 and 31, not 40."});
}

TEST_F(CollisionTest, AColliderOnAChildMovesWithTheAncestorsBody) {
    Floor();
    SceneObject& crate = SceneObject::Create("Crate");
    crate.transform().position(Vector3(0, 5, 0));
    auto& body = crate.AddComponent<Rigidbody>();
    body.freezeRotation(true);
    SceneObject& bottom = SceneObject::Create("Bottom");
    bottom.transform().SetParent(&crate.transform(), false);
    bottom.transform().localPosition(Vector3(0, -1, 0));
    bottom.AddComponent<platform::BoxCollider>();
    bottom.AddComponent<ContactProbe>();
    Steps(150);
    // The child's box (1 high, 1 below the body) rests on the floor.
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.03f);
    // The child is carried by its parent and not simulated by itself, so its local position stays
    // exactly as set.
    EXPECT_EQ(bottom.transform().localPosition(), Vector3(0, -1, 0));
    EXPECT_EQ(bottom.GetComponent<platform::Collider>()->attachedRigidbody(), &body);
    // The child's box is the body's only collider, so the centre of mass lies at the box, 1 below
    // the crate's origin.
    EXPECT_NEAR(body.centerOfMass().y, -1.0f, 1e-5f);
    Lines lines = Take();
    // The lines name the object that holds the collider, not the crate that holds the body.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Bottom collision Floor"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Floor collision Bottom"), 1);
}

TEST_F(CollisionTest, BodiesWithSeveralCollidersTouchThroughEachOfThem) {
    Floor();
    SceneObject& dumbbell = SceneObject::Create("Dumbbell");
    dumbbell.transform().position(Vector3(0, 3, 0));
    dumbbell.AddComponent<Rigidbody>();
    // The dumbbell itself has no collider; both ends belong to its one body, yet each end must
    // report its own contact with the floor.
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& end = SceneObject::Create(side < 0 ? "Left" : "Right");
        end.transform().SetParent(&dumbbell.transform(), false);
        end.transform().localPosition(Vector3(side, 0, 0));
        end.AddComponent<platform::SphereCollider>();
        end.AddComponent<ContactProbe>();
    }
    Steps(150);
    EXPECT_NEAR(dumbbell.transform().position().y, 0.5f, 0.03f);
    Lines lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Left collision Floor"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Right collision Floor"), 1);
}

TEST_F(CollisionTest, AKinematicBodyPushesDynamicOnesOnItsWay) {
    SceneObject& lift = Box("Lift", Vector3(0, 0, 0), Vector3(4, 1, 4));
    // Box() adds no Rigidbody, and a collider without one is static, so the lift gets its body
    // here.
    auto& body = lift.AddComponent<Rigidbody>();
    body.isKinematic(true);
    SceneObject& ball = Ball("Passenger", Vector3(0, 1, 0));
    Steps(30);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
    for (int i = 1; i <= 50; ++i) {
        // The target is an absolute position, renewed before each step: 50 steps of 0.04 raise the
        // lift by 2, and the ball on it goes from 1 to 3.
        body.MovePosition(Vector3(0, 0.04f * static_cast<float>(i), 0));
        Steps(1);
    }
    EXPECT_NEAR(lift.transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(ball.transform().position().y, 3.0f, 0.05f);
}

}  // namespace
}  // namespace velm::test
