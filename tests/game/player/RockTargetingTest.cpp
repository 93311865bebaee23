// The rock detector's list and the choice of the target rock, with the heading and the attack
// flag that follow from it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/player/MinerFixture.h"

namespace velm::test {
namespace {

using platform::Vector2;
using platform::Vector3;
using Rocks = std::vector<platform::Ref<RockMaster>>;

// Targets emerge over frames: a physics step lets rocks enter the detector's sphere, the detector
// lists them, and the controller picks one from that list. The tests therefore run at least one
// step between placing a rock and checking the target.
class RockTargetingTest : public MinerFixture {
  protected:
    // One part with threshold 1 and one part needed to destroy, so a single hit can break the
    // rock. It has no chunks whose bodies could disturb the detector.
    RockMaster& PlainRock(const std::string& name, const Vector3& position) {
        return MakeRock(name, position, 1, {{1, {}}});
    }
};

TEST_F(RockTargetingTest, TheDetectorListsRocksInEntryOrderAndDropsThemWhenTheyLeave) {
    Miner miner = MakeMiner();
    RockMaster& ahead = PlainRock("Ahead", Vector3(0, 0, 2));
    // Stepping between the two rocks fixes their entry order, which the list comparison below
    // depends on.
    Steps(1);
    RockMaster& right = PlainRock("Right", Vector3(2, 0, 0));
    // Something solid without a RockMaster (a flying chunk, say) is not listed.
    platform::SceneObject& debris = platform::SceneObject::Create("Debris");
    debris.transform().position(Vector3(-2, 0, 0));
    debris.AddComponent<platform::BoxCollider>();
    Steps(1);
    EXPECT_EQ(miner.detector->_rocks(), (Rocks{&ahead, &right}));

    // Far outside the detector's reach of 3, so the next physics step ends the overlap, and the
    // same frame already picks the remaining rock.
    ahead.transform().position(Vector3(0, 0, 50));
    Steps(1);
    EXPECT_EQ(miner.detector->_rocks(), (Rocks{&right}));
    EXPECT_EQ(miner.controller->_targetRock.get(), &right);
}

TEST_F(RockTargetingTest, AmongRocksAtTheSameBearingTheFirstToEnterStaysTheTargetWhateverItsDistance) {
    // Running both orders rules out a tie-break by distance: the first rock must win at 2.5
    // against 1.5 and also at 1.5 against 2.5.
    for (bool farFirst : {true, false}) {
        SCOPED_TRACE(farFirst ? "far rock entered first" : "near rock entered first");
        Restart();
        Miner miner = MakeMiner();
        RockMaster* first = &PlainRock("First", Vector3(0, 0, farFirst ? 2.5f : 1.5f));
        Steps(1);
        PlainRock("Second", Vector3(0, 0, farFirst ? 1.5f : 2.5f));
        Steps(3);
        EXPECT_EQ(miner.controller->_targetRock.get(), first);
        EXPECT_TRUE(miner.controller->_canAttackTargetRock);
        EXPECT_FLOAT_EQ(miner.controller->_targetAngle, 0.0f);
    }
}

TEST_F(RockTargetingTest, TheRockMostNearlyInFrontWinsAndARockBehindIsTargetedWhenAlone) {
    Miner miner = MakeMiner();
    // Aside is created first and is slightly nearer (2.01 against 2.24), but lies about 84 degrees
    // off the facing direction while Front is about 27 degrees off. Only the bearing can make
    // Front win.
    PlainRock("Aside", Vector3(2, 0, 0.2f));
    RockMaster& front = PlainRock("Front", Vector3(-1, 0, 2));
    Steps(2);
    EXPECT_EQ(miner.controller->_targetRock.get(), &front);

    // The restart replaces the scene, so the old miner's pointers must be refilled before use.
    Restart();
    miner = MakeMiner();
    RockMaster& behind = PlainRock("Behind", Vector3(0, 0, -2));
    // The turn is a lerp that approaches the heading gradually, so it gets two seconds to settle.
    Steps(100);
    EXPECT_EQ(miner.controller->_targetRock.get(), &behind);
    EXPECT_FLOAT_EQ(miner.controller->_targetAngle, 180.0f);
    EXPECT_NEAR(miner.object->transform().eulerAngles().y, 180.0f, 0.01f);
}

TEST_F(RockTargetingTest, ABrokenRockLeavesTheListInTheSameCallAndTheNextFrameTargetsAnother) {
    Miner miner = MakeMiner();
    RockMaster& ahead = PlainRock("Ahead", Vector3(0, 0, 2));
    RockMaster& right = PlainRock("Right", Vector3(2, 0, 0));
    Steps(2);
    ASSERT_EQ(miner.controller->_targetRock.get(), &ahead);

    ahead.ImpactWithDamage(5);
    EXPECT_TRUE(ahead._isDestroyed);
    // Checked before any step: the removal cannot wait for a physics exit, or the next frame could
    // still choose the broken rock.
    EXPECT_EQ(miner.detector->_rocks(), (Rocks{&right}));
    Steps(1);
    EXPECT_EQ(miner.controller->_targetRock.get(), &right);
    EXPECT_FLOAT_EQ(miner.controller->_targetAngle, 90.0f);
}

TEST_F(RockTargetingTest, RocksGoneWithoutBreakingAreForgottenAndNeverTargeted) {
    Miner miner = MakeMiner();
    RockMaster& ahead = PlainRock("Ahead", Vector3(0, 0, 2));
    Steps(2);
    ASSERT_EQ(miner.controller->_targetRock.get(), &ahead);
    platform::DestroyImmediate(ahead.sceneObject());  // no exit is sent for a destroyed collider
    Steps(1);
    EXPECT_EQ(miner.controller->_targetRock.get(), nullptr);
    EXPECT_FALSE(miner.controller->_canAttackTargetRock);

    RockMaster& next = PlainRock("Next", Vector3(2, 0, 0));
    Steps(2);
    // An exact match shows that the destroyed rock's entry was removed from the list, not merely
    // passed over when choosing.
    EXPECT_EQ(miner.detector->_rocks(), (Rocks{&next}));
}

TEST_F(RockTargetingTest, AttackAndHeadingFollowTargetDragAndBoost) {
    struct Case {
        const char* name;
        bool withTarget, dragging, boosting;
        bool attack;
        float targetAngle;  // the drag points screen-up (0); the rock lies at +x (90)
    };
    // With a target, the miner attacks and faces it unless a drag is running without a boost; then
    // the drag sets the heading and the attack stays off. Without a target the heading stays at
    // the drag's 0.
    const std::vector<Case> cases = {
        {"no target", false, false, false, false, 0},
        {"no target while boosting", false, false, true, false, 0},
        {"target while dragging", true, true, false, false, 0},
        {"target while dragging and boosting", true, true, true, true, 90},
        {"target, standing", true, false, false, true, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Miner miner = MakeMiner();
        miner.controller->speed = 0;  // the miner stays where the rock's bearing is known
        platform::Animator& animator = GiveAnimator(miner);
        // Only the boost flag matters here; the four numbers feed the damage, which is not
        // checked.
        MakeUpgrades(1, 1, 1, 1)._isBoosting = c.boosting;
        if (c.withTarget) PlainRock("Rock", Vector3(2, 0, 0));
        // Every case drags first, so the last drag heading is 0 throughout. The press needs its
        // own frame to set the start point before the 100-pixel move passes the threshold.
        input_.Press(Vector2(500, 500));
        Steps(1);
        input_.MoveTo(Vector2(500, 600));
        Steps(1);
        if (!c.dragging) input_.Release();
        Steps(1);

        EXPECT_EQ(miner.controller->_isDragging, c.dragging);
        EXPECT_EQ(miner.controller->_canAttackTargetRock, c.attack);
        EXPECT_FLOAT_EQ(miner.controller->_targetAngle, c.targetAngle);
        EXPECT_EQ(animator.GetBool("Attack"), c.attack);
        EXPECT_EQ(animator.GetBool("SuperAttack"), c.attack && c.boosting);
    }
}

TEST_F(RockTargetingTest, TheSpeedParameterIsTheBodysSpeed) {
    Miner miner = MakeMiner();
    platform::Animator& animator = GiveAnimator(miner);
    input_.Press(Vector2(500, 500));
    Steps(1);
    input_.MoveTo(Vector2(500, 900));
    Steps(10);
    // Guards the next check against passing with both sides zero. Nine pushes of 20 * 0.02 give
    // about 3.6.
    EXPECT_GT(animator.GetFloat("Speed"), 1.0f);
    // The body gains about 0.4 each step, so equality also requires the parameter to be written
    // after the frame's physics step.
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), miner.body->velocity().magnitude());
}

TEST_F(RockTargetingTest, WithoutADetectorOrAnimatorThereIsNoTargetAndNoFault) {
    Miner miner = MakeMiner();
    // Only the controller's link is cut. The rock is straight ahead and within reach, so it would
    // be targeted otherwise.
    miner.controller->_rockDetector = nullptr;
    PlainRock("Rock", Vector3(0, 0, 2));
    Steps(3);
    EXPECT_EQ(miner.controller->_targetRock.get(), nullptr);
    EXPECT_FALSE(miner.controller->_canAttackTargetRock);
    EXPECT_TRUE(log_.Errors().empty());
}

}  // namespace
}  // namespace velm::test
