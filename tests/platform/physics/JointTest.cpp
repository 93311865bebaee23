#include "platform/physics/Joint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/WaitForFixedUpdate.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace velm::test {
namespace {

using platform::Vector3;

class JointTest : public PhysicsFixture {};

// A pendulum of length L released 20 degrees from the vertical swings through the bottom at
// v = sqrt(2 g L (1 - cos 20)) = 1.07 m/s. Within one 0.02 s step the solver moves the body along
// the tangent, off the circle by about v^2 dt^2 / 2L = 0.23 mm, which the next step corrects:
// so the anchor stays within a millimetre of the pivot while a hinge that did not hold would
// fall away at once.
Vector3 PendulumStart(float length, float degrees) {
    const float radians = degrees * 3.14159274f / 180.0f;
    return Vector3(length * std::sin(radians), -length * std::cos(radians), 0);
}

TEST_F(JointTest, AHingeToTheWorldKeepsItsAnchorWithinAMillimetreOver600Steps) {
    const Vector3 start = PendulumStart(1.0f, 20.0f);
    platform::SceneObject& ball = Ball("Ball", start, 0.2f);
    auto& hinge = ball.AddComponent<platform::HingeJoint>();
    hinge.anchor(-start);  // the pivot at the world origin
    hinge.axis(Vector3(0, 0, 1));
    float drift = 0.0f;
    float leftmost = start.x;
    for (int i = 0; i < 600; ++i) {
        Steps(1);
        drift = std::max(drift, hinge.WorldAnchor().magnitude());
        leftmost = std::min(leftmost, ball.transform().position().x);
        ASSERT_NEAR(ball.transform().position().z, 0.0f, 1e-3f);
    }
    EXPECT_LT(drift, 1e-3f);
    EXPECT_LT(leftmost, -0.3f);  // it swung through to the other side
}

TEST_F(JointTest, AHingeBetweenTwoBodiesKeepsTheirAnchorsTogether) {
    const Vector3 start = PendulumStart(1.0f, 20.0f);
    platform::SceneObject& upper = Ball("Upper", start, 0.2f);
    auto& top = upper.AddComponent<platform::HingeJoint>();
    top.anchor(-start);
    top.axis(Vector3(0, 0, 1));
    platform::SceneObject& lower = Ball("Lower", start * 1.5f, 0.2f);
    auto& link = lower.AddComponent<platform::HingeJoint>();
    link.connectedBody(upper.GetComponent<platform::Rigidbody>());
    link.anchor(-start * 0.5f);  // halfway back to the upper ball
    link.axis(Vector3(0, 0, 1));
    const Vector3 onUpper = upper.transform().InverseTransformPoint(link.WorldAnchor());
    float drift = 0.0f;
    for (int i = 0; i < 600; ++i) {
        Steps(1);
        drift = std::max(drift, (link.WorldAnchor() - upper.transform().TransformPoint(onUpper)).magnitude());
    }
    EXPECT_LT(drift, 1e-3f);
    EXPECT_LT(top.WorldAnchor().magnitude(), 1e-3f);
}

TEST_F(JointTest, AFixedJointHoldsTheBodiesTogether) {
    platform::SceneObject& a = Ball("A", Vector3(0, 5, 0));
    platform::SceneObject& b = Ball("B", Vector3(2, 5, 0));
    b.AddComponent<platform::FixedJoint>().connectedBody(a.GetComponent<platform::Rigidbody>());
    a.GetComponent<platform::Rigidbody>()->velocity(Vector3(0.6f, 0.8f, 0));
    Steps(50);
    EXPECT_NEAR((b.transform().position() - a.transform().position()).magnitude(), 2.0f, 1e-3f);
    EXPECT_GT(a.transform().position().x, 0.2f);  // the pair moved off together
}

TEST_F(JointTest, ASpringPullsTheBodyBack) {
    platform::Physics::gravity(Vector3::zero);
    platform::SceneObject& ball = Ball("Ball", Vector3(0, 0, 0));
    auto& spring = ball.AddComponent<platform::SpringJoint>();
    spring.spring(50.0f);
    spring.damper(5.0f);
    Steps(1);
    ball.GetComponent<platform::Rigidbody>()->velocity(Vector3(5, 0, 0));
    float farthest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        farthest = std::max(farthest, ball.transform().position().x);
    }
    EXPECT_GT(farthest, 0.2f);
    EXPECT_LT(std::abs(ball.transform().position().x), 0.1f);
}

TEST_F(JointTest, AJointBreaksAboveItsBreakForceAndIsDestroyed) {
    platform::SceneObject& held = Ball("Held", Vector3(0, 5, 0));
    held.AddComponent<platform::FixedJoint>();  // to the world; gravity pulls with 9.81 N
    platform::SceneObject& weak = Ball("Weak", Vector3(5, 5, 0));
    auto& breaking = weak.AddComponent<platform::FixedJoint>();
    breaking.breakForce(1.0f);
    platform::Ref<platform::Joint> watch(&breaking);
    Steps(30);
    EXPECT_FALSE(watch);
    EXPECT_NEAR(held.transform().position().y, 5.0f, 1e-3f);
    EXPECT_LT(weak.transform().position().y, 4.0f);
}

TEST_F(JointTest, DestroyingEitherBodyOrTheJointLeavesTheWorldSound) {
    platform::SceneObject& held = Ball("Held", Vector3(0, 8, 0));
    held.AddComponent<platform::FixedJoint>();
    platform::SceneObject& a = Ball("A", Vector3(0, 5, 0));
    platform::SceneObject& b = Ball("B", Vector3(2, 5, 0));
    b.AddComponent<platform::HingeJoint>().connectedBody(a.GetComponent<platform::Rigidbody>());
    platform::SceneObject& c = Ball("C", Vector3(4, 5, 0));
    auto& third = c.AddComponent<platform::FixedJoint>();
    third.connectedBody(b.GetComponent<platform::Rigidbody>());
    Steps(2);
    platform::Destroy(a);
    Steps(2);
    platform::Destroy(third);
    Steps(2);
    platform::DestroyImmediate(b);
    Steps(2);
    physics_.reset();  // the world goes while a joint's object still lives
    world().Step(0.02);
    physics_ = std::make_unique<platform::PhysicsWorld>();  // and a new one takes the joint in
    world().AddSystem(*physics_);
    Steps(20);
    EXPECT_NEAR(held.transform().position().y, 8.0f, 1e-3f);
}

class StepCounter : public platform::Component {
    VELM_OBJECT(StepCounter, platform::Component)

  public:
    int resumed = 0;
    platform::Routine CountSteps() {
        for (int i = 0; i < 3; ++i) {
            platform::WaitForFixedUpdate step;
            co_await step;
            ++resumed;
        }
    }
};
void StepCounter::Reflect(platform::TypeBuilder<StepCounter>&) {}
VELM_DEFINE_TYPE(StepCounter, "Velm.Tests.StepCounter")

TEST_F(JointTest, WaitForFixedUpdateEndsAfterTheNextStep) {
    auto& counter = platform::SceneObject::Create("Counter").AddComponent<StepCounter>();
    counter.StartRoutine(counter.CountSteps());
    EXPECT_EQ(counter.resumed, 0);
    Steps(1);
    EXPECT_EQ(counter.resumed, 1);
    Frames(1, 0.001);  // a frame without a physics step
    EXPECT_EQ(counter.resumed, 1);
    Steps(3);
    EXPECT_EQ(counter.resumed, 3);
}

}  // namespace
}  // namespace velm::test
