/*
 * Checks when trigger contacts are reported, to whom and in what order, including when hooks
 * disable, destroy or throw in the middle of a report. Bodies move by whole steps, probes on the
 * objects write each hook call to a shared journal, and Take empties that journal, so each check
 * sees only the lines since the one before. Most scenes reuse the ball and trigger box from SetUp;
 * the last two build further bodies well away from them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace velm::test {
namespace {

using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;
using Lines = std::vector<std::string>;
using ::testing::UnorderedElementsAre;

// A ball flies along +x at 5 units/s (0.1 per step) from x = -3 through a trigger box 2 wide
// at the origin: it touches from about step 15 and leaves after about step 45.
class TriggerTest : public PhysicsFixture {
  protected:
    // Gravity is off so that the ball keeps to the x axis. With radius 0.5 it touches the box,
    // whose half width is 1, while its centre is between x = -1.5 and 1.5.
    void SetUp() override {
        PhysicsFixture::SetUp();
        platform::Physics::gravity(Vector3::zero);
        trigger_ = &Box("Trigger", Vector3::zero, Vector3(2, 2, 2), true);
        ball_ = &Ball("Ball", Vector3(-3, 0, 0));
        ball_->GetComponent<Rigidbody>()->velocity(Vector3(5, 0, 0));
    }
    SceneObject* trigger_ = nullptr;
    SceneObject* ball_ = nullptr;
};

TEST_F(TriggerTest, EnterFiresOnceOnBothSidesAndExitWhenTheBodyLeaves) {
    // After 10 steps the ball is at x = -2, still outside; after 30 it is at 0, and after 60 at 3,
    // past the box. Staying inside must not repeat the enter lines.
    Steps(10);
    EXPECT_TRUE(Take().empty());
    Steps(20);
    EXPECT_EQ(Take(), (Lines{"Trigger enter Ball", "Ball enter Trigger"}));
    EXPECT_NEAR(ball_->transform().position().x, 0.0f, 1e-3f);  // a trigger does not stop the ball
    Steps(30);
    EXPECT_EQ(Take(), (Lines{"Trigger exit Ball", "Ball exit Trigger"}));
    Steps(10);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, DisablingEitherColliderInsideSendsNoExitAndReEnablingEntersAgain) {
    // Runs once with the trigger's collider switched off and once with the ball's. The ball ends a
    // round near x = 3.4, outside the box, so moving it back to -3 starts the next round without a
    // contact.
    for (SceneObject* side : {trigger_, ball_}) {
        SCOPED_TRACE(side->name());
        ball_->transform().position(Vector3(-3, 0, 0));
        Steps(30);
        EXPECT_EQ(Take().size(), 2u);
        auto* collider = side->GetComponent<platform::Collider>();
        collider->enabled(false);
        // The ball flies on to about x = 0.3 and is still inside when the collider returns, so the
        // next step must report a new enter.
        Steps(3);
        EXPECT_TRUE(Take().empty());
        collider->enabled(true);
        Steps(1);
        EXPECT_THAT(Take(), UnorderedElementsAre("Trigger enter Ball", "Ball enter Trigger"));
        Steps(30);
        EXPECT_THAT(Take(), UnorderedElementsAre("Trigger exit Ball", "Ball exit Trigger"));
    }
}

TEST_F(TriggerTest, DestroyingInsideSendsNoExit) {
    Steps(30);
    Take();
    // Only the collider goes; the object and its probe remain and could still receive an exit, but
    // none may come.
    platform::Destroy(*trigger_->GetComponent<platform::Collider>());
    Steps(40);
    EXPECT_TRUE(Take().empty());

    Box("Second", Vector3::zero, Vector3(2, 2, 2), true);
    // The ball has flown on to about x = 4, so it is put back inside the new box. After
    // DestroyImmediate below, ball_ points to a destroyed object and must not be used.
    ball_->transform().position(Vector3(0, 0, 0));
    Steps(1);
    EXPECT_THAT(Take(), UnorderedElementsAre("Second enter Ball", "Ball enter Second"));
    platform::DestroyImmediate(*ball_);
    Steps(40);
    EXPECT_TRUE(Take().empty());
}

// The hook runs between the two halves of one report: the trigger has heard, the ball has not yet.
// The 60 steps carry the ball out the far side, so a late exit would show up too.
TEST_F(TriggerTest, AHookThatDisablesItsColliderEndsTheContactAtOnce) {
    // As a one-shot trigger does: the other side hears nothing more.
    trigger_->GetComponent<ContactProbe>()->onTriggerEnter = [this](platform::Collider&) {
        trigger_->GetComponent<platform::Collider>()->enabled(false);
    };
    Steps(60);
    EXPECT_EQ(Take(), (Lines{"Trigger enter Ball"}));
}

// The object destroyed is the one due to be told next, so the report must drop its second half,
// and no exit may follow for the destroyed ball.
TEST_F(TriggerTest, AHookThatDestroysTheOtherObjectIsSafe) {
    trigger_->GetComponent<ContactProbe>()->onTriggerEnter = [](platform::Collider& other) {
        platform::DestroyImmediate(other.sceneObject());
    };
    Steps(60);
    EXPECT_EQ(Take(), (Lines{"Trigger enter Ball"}));
}

TEST_F(TriggerTest, AThrowingHookIsLoggedAndTheOtherSideStillHears) {
    trigger_->GetComponent<ContactProbe>()->onTriggerEnter = [](platform::Collider&) {
        throw std::runtime_error("boom");
    };
    // Stops at x = 0, inside the box, so the journal holds the enter pair and no exit.
    Steps(30);
    EXPECT_EQ(Take(), (Lines{"Trigger enter Ball", "Ball enter Trigger"}));
    EXPECT_EQ(log_.Errors(), Lines{"Exception in OnTriggerEnter of Trigger (Velm.Tests.ContactProbe): boom"});
}

// The detector has no Rigidbody, so its collider belongs to the carrier's body, and a contact goes
// to the detector and then to the carrier. The rock is told of the detector, the object that holds
// the collider, not of the carrier.
TEST_F(TriggerTest, ATriggerOnAChildReportsToTheChildAndToTheBodysObject) {
    SceneObject& carrier = Ball("Carrier", Vector3(0, 10, 0));
    SceneObject& detector = SceneObject::Create("Detector");
    detector.transform().SetParent(&carrier.transform(), false);
    auto& sphere = detector.AddComponent<platform::SphereCollider>();
    sphere.isTrigger(true);
    sphere.radius(0.2f);
    detector.AddComponent<ContactProbe>();
    Steps(1);
    EXPECT_EQ(sphere.attachedRigidbody(), carrier.GetComponent<Rigidbody>());
    Take();
    // A static box below the carrier; the detector grows until it reaches it.
    Box("Rock", Vector3(0, 8, 0), Vector3(1, 1, 1));
    Steps(2);
    EXPECT_TRUE(Take().empty());
    // The rock's top is at y = 8.5, 1.5 below the detector's centre. Radius 0.2 stops well short,
    // while 1.6 overlaps by 0.1; the carrier's own solid ball, radius 0.5, never reaches it.
    sphere.radius(1.6f);
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Detector enter Rock", "Carrier enter Rock", "Rock enter Detector"}));
}

TEST_F(TriggerTest, AKinematicTriggerSeesStaticAndKinematicBodiesButStaticsDoNotMeet) {
    SceneObject& sweeper = SceneObject::Create("Sweeper");
    sweeper.transform().position(Vector3(0, 20, -5));
    auto& body = sweeper.AddComponent<Rigidbody>();
    body.isKinematic(true);
    sweeper.AddComponent<platform::SphereCollider>().isTrigger(true);
    sweeper.AddComponent<ContactProbe>();
    Box("Wall", Vector3(0, 20, 0), Vector3(1, 1, 1));
    SceneObject& platformObject = Box("Lift", Vector3(0, 20, 5), Vector3(1, 1, 1));
    platformObject.AddComponent<Rigidbody>().isKinematic(true);
    Box("Zone", Vector3(0, 20, 3), Vector3(30, 1, 1), true);  // a static trigger over a static box: nothing
    Box("Block", Vector3(14, 20, 3), Vector3(1, 1, 1));
    Steps(1);
    Take();
    for (int i = 1; i <= 100; ++i) {
        // The target is worked out from i rather than added up, so rounding does not build up over
        // 100 moves from z = -5 to 5. The sweep ends inside the lift, so only the wall is checked
        // for an exit.
        body.MovePosition(Vector3(0, 20, -5 + 0.1f * static_cast<float>(i)));
        Steps(1);
    }
    Lines lines = Take();
    // Single lines are counted instead of comparing the whole journal, because it also holds the
    // other sides' lines and those of SetUp's ball, which crosses its trigger during the same
    // steps.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sweeper enter Wall"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sweeper enter Lift"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sweeper enter Zone"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sweeper exit Wall"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Zone enter Block"), 0);
    EXPECT_NEAR(sweeper.transform().position().z, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace velm::test
