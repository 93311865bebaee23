// The physics world reads a transform's world placement again only when the transform or an
// ancestor changed: every kind of move, high up the hierarchy too, must still reach Bullet, for
// a static collider (its own object, its shape's scale) and for a body under a moving parent.

#include <functional>

#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace velm::test {
namespace {

using platform::Physics;
using platform::RaycastHit;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;

class AncestorMovesTest : public PhysicsFixture {};

TEST_F(AncestorMovesTest, StaticCollidersAndBodiesFollowEveryMoveOfTheirAncestors) {
    SceneObject& grandparent = SceneObject::Create("Grandparent");
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& other = SceneObject::Create("Other");
    other.transform().position(Vector3(-10, 0, 0));
    parent.transform().SetParent(&grandparent.transform(), false);
    SceneObject& box = Box("Box", Vector3(5, 0, 0), Vector3::one);
    box.transform().SetParent(&parent.transform(), false);
    SceneObject& ball = Ball("Ball", Vector3::zero);
    ball.transform().SetParent(&parent.transform(), false);
    ball.GetComponent<Rigidbody>()->useGravity(false);
    SceneObject& carrier = Ball("Carrier", Vector3::zero);
    carrier.transform().SetParent(&parent.transform(), false);
    carrier.transform().localPosition(Vector3(0, 2, 0));
    carrier.GetComponent<Rigidbody>()->isKinematic(true);
    Steps(2);

    // Cumulative moves. The box sits at (2, 0, 0) under the parent, the ball at the parent's origin
    // and the kinematic carrier 2 above it; a turn of 90° about y takes (x, z) to (z, -x); a scale
    // of 2 doubles the box and the carrier's height.
    struct Move {
        const char* what;
        std::function<void()> move;
        Vector3 boxCentre;
        float boxHalfHeight;
        Vector3 ball;
        Vector3 carrier;
    };
    const Move moves[] = {
        {"the box moves",
         [&] { box.transform().localPosition(Vector3(2, 0, 0)); },
         {2, 0, 0},
         0.5f,
         {0, 0, 0},
         {0, 2, 0}},
        {"the parent moves",
         [&] { parent.transform().localPosition(Vector3(0, 0, 3)); },
         {2, 0, 3},
         0.5f,
         {0, 0, 3},
         {0, 2, 3}},
        {"the grandparent turns",
         [&] { grandparent.transform().Rotate(Vector3(0, 90, 0)); },
         {3, 0, -2},
         0.5f,
         {3, 0, 0},
         {3, 2, 0}},
        {"the grandparent grows",
         [&] { grandparent.transform().localScale(Vector3(2, 2, 2)); },
         {6, 0, -4},
         1.0f,
         {6, 0, 0},
         {6, 4, 0}},
        {"the box changes parent",
         [&] { box.transform().SetParent(&other.transform(), false); },
         {-8, 0, 0},
         0.5f,
         {6, 0, 0},
         {6, 4, 0}},
        {"the new parent moves",
         [&] { other.transform().position(Vector3(-20, 0, 0)); },
         {-18, 0, 0},
         0.5f,
         {6, 0, 0},
         {6, 4, 0}},
    };
    for (const Move& m : moves) {
        m.move();
        Steps(1);
        RaycastHit hit;  // straight down onto the box's top, which Bullet's margin lifts a little
        const Vector3 above = m.boxCentre + Vector3(0, 50, 0);
        ASSERT_TRUE(Physics::Raycast(above, Vector3(0, -1, 0), hit)) << m.what;
        EXPECT_EQ(hit.collider(), box.GetComponent<platform::Collider>()) << m.what;
        EXPECT_NEAR(hit.point().y, m.boxCentre.y + m.boxHalfHeight, 0.02f) << m.what;
        const Vector3 carrierAt = carrier.GetComponent<Rigidbody>()->position();
        EXPECT_NEAR(Vector3::Distance(carrierAt, m.carrier), 0.0f, 1e-3f)
            << m.what << ": carrier at " << carrierAt.x << ", " << carrierAt.y << ", " << carrierAt.z;
        const Vector3 ballAt = ball.GetComponent<Rigidbody>()->position();
        EXPECT_NEAR(Vector3::Distance(ballAt, m.ball), 0.0f, 1e-3f)
            << m.what << ": ball at " << ballAt.x << ", " << ballAt.y << ", " << ballAt.z;
    }
}

}  // namespace
}  // namespace velm::test
