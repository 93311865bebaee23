/*
 * Runs scenes through the physics loop and checks that a body and its colliders keep up with
 * changes made between steps: transform writes, new parents, kinematic and enabled switches,
 * resized shapes and the loss or late arrival of the world. The usual path is to build objects,
 * step so that the world takes them in, make one change, step again and compare transform,
 * velocity or attachment. Most scenes rely on the world that PhysicsFixture owns. The last test
 * starts from the plain WorldFixture and brings its own PhysicsWorld halfway through, so it must
 * also take it out again.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace velm::test {
namespace {

using platform::PhysicsWorld;
using platform::Quaternion;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;

class BodyLifecycleTest : public PhysicsFixture {};

TEST_F(BodyLifecycleTest, MovingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    SceneObject& ball = Ball("Ball", Vector3::zero);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.useGravity(false);
    rb.velocity(Vector3(1, 0, 0));
    Steps(10);
    ball.transform().position(Vector3(0, 0, 50));
    Steps(1);
    EXPECT_NEAR(ball.transform().position().z, 50.0f, 1e-5f);
    // The write also put x back to 0, so the ten earlier steps no longer count: one step of 0.02 s
    // at speed 1 gives 0.02.
    EXPECT_NEAR(ball.transform().position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6f);
    EXPECT_NEAR(rb.position().z, 50.0f, 1e-5f);
}

TEST_F(BodyLifecycleTest, ABodyUnderAMovedParentFollowsIt) {
    SceneObject& level = SceneObject::Create("Level");
    SceneObject& ball = Ball("Ball", Vector3(0, 0, 0));
    ball.GetComponent<Rigidbody>()->useGravity(false);
    ball.transform().SetParent(&level.transform(), true);
    Steps(2);
    // Only the parent is written here. The step has to carry the new world position to the body;
    // if the body's old pose at x = 0 were written back instead, the local x would come out as 30.
    level.transform().position(Vector3(-30, 0, 0));
    Steps(1);
    EXPECT_NEAR(ball.transform().position().x, -30.0f, 1e-4f);
    EXPECT_NEAR(ball.transform().localPosition().x, 0.0f, 1e-4f);
}

TEST_F(BodyLifecycleTest, MoveRotationTurnsKinematicAndDynamicBodies) {
    Quaternion heading = Quaternion::Euler(0, 90, 0);
    // Both balls stay in the scene together, so the second one is placed at x = 5, clear of the
    // first.
    for (bool kinematic : {true, false}) {
        SceneObject& object =
            Ball(kinematic ? "Kinematic" : "Dynamic", Vector3(kinematic ? 0.0f : 5.0f, 0, 0));
        auto& rb = *object.GetComponent<Rigidbody>();
        rb.useGravity(false);
        rb.isKinematic(kinematic);
        Steps(1);
        rb.MoveRotation(heading);
        Steps(1);
        EXPECT_NEAR(Quaternion::Angle(object.transform().rotation(), heading), 0.0f, 0.05f) << object.name();
        EXPECT_NEAR(Quaternion::Angle(rb.rotation(), heading), 0.0f, 0.05f) << object.name();
    }
}

TEST_F(BodyLifecycleTest, SwitchingKinematicStopsAndRestartsTheFall) {
    SceneObject& chunk = Ball("Chunk", Vector3(0, 10, 0));
    auto& rb = *chunk.GetComponent<Rigidbody>();
    rb.isKinematic(true);
    Steps(20);
    // Exact equality is meant: nothing may write even a rounding error into the transform of a
    // kinematic body that nobody moves.
    EXPECT_EQ(chunk.transform().position().y, 10.0f);
    rb.isKinematic(false);
    rb.AddForce(Vector3(0, 0, 3), platform::ForceMode::VelocityChange);  // applies at once after the switch
    Steps(20);
    // 20 steps are 0.4 s, in which gravity pulls the chunk down by about 0.8, to roughly 9.2. The
    // fall starts from rest, not from speed gathered while kinematic.
    EXPECT_LT(chunk.transform().position().y, 9.5f);
    EXPECT_NEAR(rb.velocity().z, 3.0f, 1e-5f);
    rb.isKinematic(true);
    float y = chunk.transform().position().y;
    Steps(20);
    EXPECT_EQ(chunk.transform().position().y, y);
    // The switch drops the whole velocity, both that of the fall and the 3 along z.
    EXPECT_EQ(rb.velocity(), Vector3::zero);
}

TEST_F(BodyLifecycleTest, ASphereRadiusAndAnObjectScaleChangedAtRunTimeReshapeTheCollider) {
    Floor();
    SceneObject& ball = Ball("Ball", Vector3(0, 0.5f, 0));
    Steps(30);
    auto& sphere = *ball.GetComponent<platform::SphereCollider>();
    // The larger sphere now reaches 0.5 into the floor, whose top is at y = 0, so the contact has
    // to lift the centre from 0.5 to 1.
    sphere.radius(1.0f);
    Steps(60);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
    // The scale multiplies the radius set before: 1 · 2 = 2, which gives a resting height of 2 and
    // bounds 4 wide.
    ball.transform().localScale(Vector3(2, 2, 2));
    Steps(60);
    EXPECT_NEAR(ball.transform().position().y, 2.0f, 0.03f);
    EXPECT_NEAR(sphere.bounds().size().x, 4.0f, 1e-3f);
}

TEST_F(BodyLifecycleTest, ADisabledBodyLeavesItsColliderStaticAndABodyComesBackAtRest) {
    Floor();
    SceneObject& ball = Ball("Ball", Vector3(0, 5, 0));
    auto& rb = *ball.GetComponent<Rigidbody>();
    Steps(10);
    rb.enabled(false);
    float y = ball.transform().position().y;
    Steps(20);
    EXPECT_EQ(ball.transform().position().y, y);
    EXPECT_EQ(ball.GetComponent<platform::Collider>()->attachedRigidbody(), nullptr);
    // Same x and z as the disabled ball, so it lands squarely on top. Two radii of 0.5 put its
    // centre 1 above the other.
    SceneObject& dropped = Ball("Dropped", Vector3(0, y + 3, 0));
    Steps(100);
    EXPECT_NEAR(dropped.transform().position().y, y + 1.0f, 0.03f);  // it landed on the now static ball
    rb.enabled(true);
    // Read before any step: the speed from the first ten falling steps must not come back with the
    // body.
    EXPECT_EQ(rb.velocity(), Vector3::zero);
    Steps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyLifecycleTest, AColliderMovedUnderABodyBecomesPartOfIt) {
    Floor();
    SceneObject& cart = Ball("Cart", Vector3(0, 3, 0));
    // Without this the cart could tip over once the box hangs beneath it, and the height checked
    // at the end would not hold.
    cart.GetComponent<Rigidbody>()->freezeRotation(true);
    SceneObject& load = Box("Load", Vector3(0, 6, 0), Vector3(1, 1, 1));
    // The load has a collider but no Rigidbody yet, so it stays at 6 while the cart falls to the
    // floor below it.
    Steps(100);
    EXPECT_EQ(load.GetComponent<platform::Collider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(load.transform().position().y, 6.0f);
    cart.transform().position(Vector3(0, 5, 0));
    load.transform().SetParent(&cart.transform(), false);
    load.transform().localPosition(Vector3(0, -1.5f, 0));  // hangs below the ball, which now rests on it
    Steps(100);
    EXPECT_EQ(load.GetComponent<platform::Collider>()->attachedRigidbody(), cart.GetComponent<Rigidbody>());
    // The box centre is 1.5 below the cart and the box is 1 high, so its underside is 2 below the
    // cart's centre.
    EXPECT_NEAR(cart.transform().position().y, 2.0f, 0.03f);
}

TEST_F(BodyLifecycleTest, RestingBodiesFallAsleepUnlessKeptAwakeAndForcesWakeThem) {
    Floor();
    auto& sleeper = *Ball("Sleeper", Vector3(0, 0.5f, 0)).GetComponent<Rigidbody>();
    auto& awake = *Ball("Awake", Vector3(3, 0.5f, 0)).GetComponent<Rigidbody>();
    // With a threshold of zero this body never counts as slow enough to sleep, although it rests
    // just like the other.
    awake.sleepThreshold(0.0f);
    Steps(200);
    EXPECT_TRUE(sleeper.IsSleeping());
    EXPECT_FALSE(awake.IsSleeping());
    sleeper.AddForce(Vector3(0, 5, 0), platform::ForceMode::VelocityChange);
    // No step lies between the push and this check, so the call itself must wake the body.
    EXPECT_FALSE(sleeper.IsSleeping());
    Steps(5);
    EXPECT_GT(sleeper.transform().position().y, 0.6f);
}

TEST_F(BodyLifecycleTest, DestroyingTheWorldFirstLeavesTheComponentsInert) {
    SceneObject& ball = Ball("Ball", Vector3(0, 5, 0));
    Floor();
    Steps(5);
    // The world leaves the loop before it is destroyed, otherwise the next step would reach a dead
    // system. The ball and the floor outlive it.
    world().RemoveSystem(*physics_);
    physics_.reset();
    EXPECT_EQ(PhysicsWorld::current(), nullptr);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.AddForce(Vector3(0, 10, 0));
    rb.velocity(Vector3(1, 2, 3));
    // Without a world the component itself still holds the velocity that was set, but nothing
    // moves by it in the steps below.
    EXPECT_EQ(rb.velocity(), Vector3(1, 2, 3));
    ball.GetComponent<platform::SphereCollider>()->radius(3.0f);
    float y = ball.transform().position().y;
    Steps(5);
    EXPECT_EQ(ball.transform().position().y, y);
    platform::DestroyImmediate(ball);
    // TearDown dereferences physics_ to remove it from the loop, so a registered world must be in
    // place when the test ends.
    physics_ = std::make_unique<PhysicsWorld>();
    world().AddSystem(*physics_);
}

class WorldCreatedLaterTest : public WorldFixture {};

TEST_F(WorldCreatedLaterTest, ComponentsEnabledBeforeTheWorldJoinItWithTheirVelocity) {
    SceneObject& ball = SceneObject::Create("Ball");
    auto& rb = ball.AddComponent<Rigidbody>();
    ball.AddComponent<platform::SphereCollider>();
    rb.useGravity(false);
    rb.velocity(Vector3(0, 0, 5));
    rb.AddForce(Vector3(100, 0, 0));  // no world: nothing happens, nothing breaks
    Frames(5, 0.02);
    EXPECT_EQ(ball.transform().position(), Vector3::zero);

    // This is a local object, destroyed at the end of the test and before the fixture's TearDown,
    // hence the RemoveSystem on the last line.
    PhysicsWorld physics;
    world().AddSystem(physics);
    Frames(10, 0.02);
    // 10 frames · 0.02 s · speed 5 = 1. The x check below shows that the force added earlier was
    // dropped and not saved up for the new world.
    EXPECT_NEAR(ball.transform().position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-6f);
    world().RemoveSystem(physics);
}

}  // namespace
}  // namespace velm::test
