// Damage from the swing's hit frame and from the pickaxe's contacts during a boost.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/player/MinerFixture.h"

namespace velm::test {
namespace {

using platform::Vector3;

// Checks the two ways a miner damages a rock. The model's relay passes the animation's hit frame
// to the controller above it, which damages its current target; pickaxe contacts damage the
// touched rock while a boost runs and the animator is in BigHit. Both take their amounts from the
// shared UpgradeBaseController instance and add up in the rock's _damageRecieved. A test therefore
// builds the miner and upgrades first, steps the world where a target or contact is needed, and
// then reads the rock's total.
class SwingDamageTest : public MinerFixture {
  protected:
    // A rock that no damage here breaks.
    RockMaster& ToughRock(const Vector3& position) { return MakeRock("Rock", position, 1, {{10000, {}}}); }

    // The swing's relay on the miner's animated model, below the controller's object.
    InformPlayerOfAttack& Model(Miner& miner) {
        // The child position matters: the relay finds its controller on its own object or above
        // it, so an object outside the miner's hierarchy would leave the swing without a receiver.
        return Child(*miner.object, "Model").AddComponent<InformPlayerOfAttack>();
    }
};

TEST_F(SwingDamageTest, TheHitFrameDealsThePowerLevelsDamageToTheTargetUnlessBoosting) {
    Miner miner = MakeMiner();
    InformPlayerOfAttack& model = Model(miner);
    EXPECT_EQ(model._playerController.get(), miner.controller);
    UpgradeBaseController& upgrades = MakeUpgrades(2, 1.5f, 5, 4);  // 2 x 1.5 x power 4
    RockMaster& rock = ToughRock(Vector3(0, 0, 2));
    // The target is chosen during a step, not when the rock is made, so the swing needs this step
    // first.
    Steps(1);
    ASSERT_EQ(miner.controller->_targetRock.get(), &rock);

    model.attack();
    EXPECT_FLOAT_EQ(rock._damageRecieved, 12.0f);
    EXPECT_TRUE(rock._modelShattered->activeSelf());
    EXPECT_FALSE(rock._modelWhole->activeSelf());

    // The total stays at the first swing's 12. If the hit frame also counted during a boost, the
    // rock would reach 24.
    upgrades._isBoosting = true;
    model.attack();
    EXPECT_FLOAT_EQ(rock._damageRecieved, 12.0f);
}

TEST_F(SwingDamageTest, ASwingWithoutATargetOrUpgradesDealsNothing) {
    Miner miner = MakeMiner();
    InformPlayerOfAttack& model = Model(miner);
    RockMaster& rock = ToughRock(Vector3(0, 0, 20));  // out of reach
    MakeUpgrades(2, 1.5f, 5, 4);
    Steps(1);
    model.attack();
    EXPECT_FLOAT_EQ(rock._damageRecieved, 0.0f);

    // The target is set by hand after the step, so this swing has a rock to hit and the missing
    // upgrades are the one reason it deals nothing.
    UpgradeBaseController::instance = nullptr;
    miner.controller->_targetRock = platform::Ref<RockMaster>(&rock);
    model.attack();
    EXPECT_FLOAT_EQ(rock._damageRecieved, 0.0f);
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{
                  "[PlayerController] No UpgradeBaseController instance: the swing deals no damage"});
}

TEST_F(SwingDamageTest, ARelayWithoutAControllerAboveItReportsTheLostSwing) {
    platform::SceneObject& model = platform::SceneObject::Create("LooseModel");
    model.AddComponent<InformPlayerOfAttack>().attack();
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{"[InformPlayerOfAttack] No PlayerController on LooseModel "
                                       "or above it: the swing deals no damage"});
}

TEST_F(SwingDamageTest, PickaxeContactsDealBoostDamageOnlyDuringTheBigHit) {
    struct Case {
        bool boosting;
        const char* state;
        float damage;
    };
    // The first row gives 4 x 5 = 20. Each of the other rows drops one of the two conditions and
    // expects 0, so neither the boost nor the state is enough alone.
    for (const Case& c : std::vector<Case>{{true, "BigHit", 20}, {true, "Idle", 0}, {false, "BigHit", 0}}) {
        SCOPED_TRACE(std::string(c.boosting ? "boosting, " : "not boosting, ") + c.state);
        Restart();
        Miner miner = MakeMiner();
        platform::Animator& animator = GiveAnimator(miner);
        MakeUpgrades(2, 1.5f, 5, 4)._isBoosting = c.boosting;  // boost damage: power 4 x 5
        // At 20 units the rock is out of the swing's reach, and the contact is reported by a
        // direct call below.
        RockMaster& rock = ToughRock(Vector3(0, 0, 20));
        animator.Play(c.state, 0);
        miner.controller->OnPickaxeCollideWithRock(&rock);
        EXPECT_FLOAT_EQ(rock._damageRecieved, c.damage);
    }
}

TEST_F(SwingDamageTest, ThePickaxeVolumeReportsRocksItTouchesAndNothingElse) {
    Miner miner = MakeMiner(Vector3::zero, 0.5f);
    platform::Animator& animator = GiveAnimator(miner);
    MakeUpgrades(1, 1, 5, 2)._isBoosting = true;  // boost damage 10
    // The blade's centre is at z = 1 and its radius is 0.6, so it extends to z = 1.6, towards the
    // rocks centred at z = 2.
    platform::SceneObject& pickaxe = Child(*miner.object, "Pickaxe", Vector3(0, 0, 1));
    auto& blade = pickaxe.AddComponent<platform::SphereCollider>();
    blade.isTrigger(true);
    blade.radius(0.6f);
    pickaxe.AddComponent<Pickaxecollider>();

    RockMaster& rock = ToughRock(Vector3(0, 0, 2));
    // A rock's component on an object not tagged "Rock" is not hit.
    RockMaster& untagged = ToughRock(Vector3(0, 0, 2));
    untagged.sceneObject().tag("Untagged");
    // The state has to be playing before the step, because the contact found in that step is
    // judged by the state of that moment.
    animator.Play("BigHit", 0);
    Steps(1);
    EXPECT_FLOAT_EQ(rock._damageRecieved, 10.0f);
    EXPECT_FLOAT_EQ(untagged._damageRecieved, 0.0f);
    Steps(5);  // one contact, one hit
    EXPECT_FLOAT_EQ(rock._damageRecieved, 10.0f);
}

}  // namespace
}  // namespace velm::test
