/*
 * Checks the velocities that forces, torques, explosions, drag and gravity give a body against
 * values worked out by hand. ForcesTest turns gravity off in SetUp so that a single influence acts
 * at a time, and tests that need gravity set it again. Forces that last are added by Pusher in
 * each physics step, while impulses are added once, usually after a first step. The explosion
 * formula is also tested directly, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ExplosionForce.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace velm::test {
namespace {

using platform::ForceMode;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;

// Adds its force in every physics step, as a game component pushing a body does.
class Pusher : public platform::Component {
    VELM_OBJECT(Pusher, platform::Component)

  public:
    Vector3 force;
    ForceMode mode = ForceMode::Force;
    // A force added in the Force or Acceleration mode lasts for one step, so a steady push has to
    // be renewed each time. The object must have a Rigidbody, as the pointer is used unchecked.
    void OnFixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force, mode); }
};

void Pusher::Reflect(platform::TypeBuilder<Pusher>&) {}
VELM_DEFINE_TYPE(Pusher, "Velm.Tests.Pusher")

class ForcesTest : public PhysicsFixture {
  protected:
    // The base class creates the physics world; gravity is zeroed after that, for every test in
    // this fixture.
    void SetUp() override {
        PhysicsFixture::SetUp();
        platform::Physics::gravity(Vector3::zero);
    }
    Rigidbody& Body(const std::string& name, const Vector3& position, float mass = 1.0f) {
        auto& rb = *Ball(name, position).GetComponent<Rigidbody>();
        rb.mass(mass);
        // No angular drag, so that nothing slows a spin the tests measure.
        rb.angularDrag(0.0f);
        return rb;
    }
};

struct ForceCase {
    ForceMode mode;
    // True for modes that act over time and are pushed in all 50 steps, false for those that
    // change the velocity once.
    bool everyStep;
    float expectedSpeed;  // after 50 steps of 0.02 s with 10 units on a body of mass 2
};

TEST_F(ForcesTest, EachForceModeGivesTheVelocityItsFormulaPredicts) {
    // The 50 steps add up to 1 s, so Force gives 10 / 2 · 1 = 5 and Acceleration, which leaves out
    // the mass, gives 10.
    const ForceCase cases[] = {
        {ForceMode::Force, true, 10.0f / 2.0f * 1.0f},  // F/m·t
        {ForceMode::Acceleration, true, 10.0f * 1.0f},  // a·t
        {ForceMode::Impulse, false, 10.0f / 2.0f},      // I/m
        {ForceMode::VelocityChange, false, 10.0f},      // Δv
    };
    for (const ForceCase& c : cases) {
        SceneObject& object = Ball("Body", Vector3::zero);
        auto& rb = *object.GetComponent<Rigidbody>();
        rb.mass(2.0f);
        if (c.everyStep) {
            auto& pusher = object.AddComponent<Pusher>();
            pusher.force = Vector3(10, 0, 0);
            pusher.mode = c.mode;
        } else {
            Steps(1);
            rb.AddForce(Vector3(10, 0, 0), c.mode);
        }
        Steps(50);
        EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
        // The next case creates its body at the same place, so this one must be gone at once or
        // the two would collide.
        platform::DestroyImmediate(object);
    }
}

TEST_F(ForcesTest, GravityAcceleratesFreeBodiesAndFollowsChanges) {
    platform::Physics::gravity(Vector3(0, -9.81f, 0));
    Rigidbody& falling = Body("Falling", Vector3::zero);
    Rigidbody& floating = Body("Floating", Vector3(5, 0, 0));
    floating.useGravity(false);
    Steps(50);
    // 50 steps of 0.02 s are 1 s, so the speed equals the gravity value.
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating.velocity().y, 0.0f);
    EXPECT_LT(falling.transform().position().y, -4.0f);

    platform::Physics::gravity(Vector3(0, 2.0f, 0));
    Steps(50);
    // The new gravity adds to the speed already gathered: -9.81 + 2 = -7.81 after another second.
    EXPECT_NEAR(falling.velocity().y, -9.81f + 2.0f, 1e-3f);
}

TEST_F(ForcesTest, ExplosionImpulsesFallOffLinearlyWithDistance) {
    // The bodies lie in different directions at distances 1, 2, 3 and 5, so each distance shows in
    // its own velocity and the balls do not touch.
    Rigidbody& near = Body("Near", Vector3(1, 0, 0));
    Rigidbody& middle = Body("Middle", Vector3(0, 2, 0));
    Rigidbody& far = Body("Far", Vector3(0, 0, -3));
    Rigidbody& outside = Body("Outside", Vector3(5, 0, 0));
    Steps(1);
    for (Rigidbody* rb : {&near, &middle, &far, &outside})
        rb->AddExplosionForce(8.0f, Vector3::zero, 4.0f, 0.0f, ForceMode::Impulse);
    // 8 · (1 - d / 4): 6, 4 and 2 along the line from the centre; nothing beyond the radius.
    EXPECT_NEAR(near.velocity().x, 6.0f, 1e-5f);
    EXPECT_NEAR(middle.velocity().y, 4.0f, 1e-5f);
    EXPECT_NEAR(far.velocity().z, -2.0f, 1e-5f);
    EXPECT_NEAR(near.velocity().magnitude() / far.velocity().magnitude(), 3.0f, 1e-5f);
    EXPECT_EQ(outside.velocity(), Vector3::zero);
}

TEST_F(ForcesTest, ExplosionAsContinuousForceActsThroughTheStep) {
    Rigidbody& rb = Body("Chunk", Vector3(2, 0, 0), 2.0f);
    Steps(1);
    // The default mode is a continuous force, so the velocity is read only after the step that
    // applies it.
    rb.AddExplosionForce(100.0f, Vector3::zero, 4.0f);
    Steps(1);
    // 100 · (1 - 2/4) = 50 for one step on mass 2.
    EXPECT_NEAR(rb.velocity().x, 50.0f / 2.0f * 0.02f, 1e-5f);
}

struct ExplosionCase {
    const char* what;
    Vector3 centerOfMass;
    float radius;
    float upwards;
    // Empty means that no force is given at all, which is kept apart from a force of zero: exactly
    // on the radius the result is a zero vector, just beyond it there is none.
    std::optional<Vector3> expected;
};

TEST(ExplosionForce, EdgesOfTheFallOff) {
    // In the last case the centre moves down by 2 for the direction only, which becomes (1, 1, 0)
    // / √2. The strength still uses the true distance of 2: 8 · (1 - 2/4) = 4. With the distance
    // to the lowered centre, 2.83, it would be about 2.3.
    const ExplosionCase cases[] = {
        {"at the centre", Vector3::zero, 4.0f, 0.0f, std::nullopt},
        {"on the radius", Vector3(4, 0, 0), 4.0f, 0.0f, Vector3::zero},
        {"beyond the radius", Vector3(4.01f, 0, 0), 4.0f, 0.0f, std::nullopt},
        {"radius zero: full force anywhere", Vector3(0, 0, 100), 0.0f, 0.0f, Vector3(0, 0, 8)},
        {"lowered centre lifts", Vector3(2, 0, 0), 4.0f, 2.0f,
         Vector3(4 / std::sqrt(2.0f), 4 / std::sqrt(2.0f), 0)},
    };
    for (const ExplosionCase& c : cases) {
        std::optional<Vector3> force =
            platform::ExplosionForce(8.0f, Vector3::zero, c.radius, c.upwards, c.centerOfMass);
        // ASSERT ends the test on a mismatch, so both optionals hold a value when they are
        // dereferenced below.
        ASSERT_EQ(force.has_value(), c.expected.has_value()) << c.what;
        if (force) {
            EXPECT_EQ(*force, *c.expected) << c.what << ": " << *force;
        }
    }
}

TEST_F(ForcesTest, SpinIsLimitedByTheMaximumAngularVelocity) {
    Rigidbody& rb = Body("Charge", Vector3::zero);
    rb.maxAngularVelocity(10.0f);
    Steps(1);
    // The torque asks for 50 about y, five times the limit, and must be cut to 10.
    rb.AddTorque(Vector3(0, 50, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().y, 10.0f, 1e-4f);
}

TEST_F(ForcesTest, ConstraintsFreezeTheirAxes) {
    platform::Physics::gravity(Vector3(0, -9.81f, 0));
    Rigidbody& rb = Body("Miner", Vector3::zero);
    // x stays free on purpose: the push along it must get through in full while gravity, the
    // upward impulse and the torque have no effect.
    rb.constraints(platform::RigidbodyConstraints::FreezePositionY |
                   platform::RigidbodyConstraints::FreezeRotation);
    Steps(1);
    rb.AddForce(Vector3(0, 100, 0), ForceMode::Impulse);
    rb.AddTorque(Vector3(5, 5, 5), ForceMode::Impulse);
    rb.AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
    Steps(10);
    EXPECT_EQ(rb.velocity().y, 0.0f);
    EXPECT_EQ(rb.angularVelocity(), Vector3::zero);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6f);
    EXPECT_EQ(rb.transform().position().y, 0.0f);
}

TEST_F(ForcesTest, DragSlowsByItsFactorEachStep) {
    Rigidbody& rb = Body("Slowed", Vector3::zero);
    rb.drag(1.0f);
    rb.velocity(Vector3(10, 0, 0));
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, 10.0f * (1.0f - 1.0f * 0.02f), 1e-4f);
}

TEST_F(ForcesTest, ForceOffTheCentreOfMassAlsoTurns) {
    Rigidbody& rb = Body("Lever", Vector3::zero);
    Steps(1);
    // The point is 1 to the side of the centre of mass. Both velocities are read without another
    // step, as an impulse acts at once.
    rb.AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().z, 1.0f, 1e-6f);
    // r × F = (1,0,0) × (0,0,1) = (0,-1,0): a turn about -y.
    EXPECT_LT(rb.angularVelocity().y, 0.0f);
    EXPECT_EQ(rb.angularVelocity().x, 0.0f);
}

TEST_F(ForcesTest, KinematicBodiesIgnoreForcesAndNonNumbersAreRefused) {
    Rigidbody& rb = Body("Kinematic", Vector3::zero);
    rb.isKinematic(true);
    Steps(1);
    rb.AddForce(Vector3(0, 0, 100), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_EQ(rb.transform().position(), Vector3::zero);

    Rigidbody& free = Body("Free", Vector3(5, 0, 0));
    // The whole vector is refused, not just its bad part. A NaN that got through would also fail
    // the comparison with zero, as NaN equals nothing.
    free.AddForce(Vector3(NAN, 0, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_EQ(free.velocity(), Vector3::zero);
    // The exact list also shows that the force on the kinematic body was ignored without an error.
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{"[Rigidbody] AddForce of Free ignored a value that is not a number."});
}

}  // namespace
}  // namespace velm::test
