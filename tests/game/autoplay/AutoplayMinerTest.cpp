// The scripted player driving the real miner through the pointer: it walks the miner to a rock
// it sees and lets go there, so the miner swings at it.

#include <gtest/gtest.h>

#include "app/mining_game/autoplay/Autoplayer.h"
#include "game/Hud.h"
#include "platform/camera/Camera.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Time.h"
#include "tests/game/player/MinerFixture.h"

namespace velm::app {
namespace {

using platform::SceneObject;
using platform::Vector3;

// Builds a miner, a main camera and two levels from bare components, then lets an Autoplayer
// supply the pointer input. SetUp lays the scene out around the miner and makes the player the
// input source last, so the tests just step the world and read the outcome from the miner, the
// rock and the currency. A rock has to be added through LevelRock, which hangs it under the level
// that SetUp made.
class AutoplayMinerTest : public test::MinerFixture {
  protected:
    void SetUp() override {
        MinerFixture::SetUp();
        SceneObject& camera = SceneObject::Create("Main Camera");
        camera.tag(platform::Camera::MAIN_CAMERA_TAG);
        // With no yaw, +z on the ground is up on the screen and +x is right, so the drag towards
        // the rock at (4, 0, 9) points up and to the right.
        camera.transform().position(Vector3(0, 12, -12));
        camera.transform().rotation(platform::Quaternion::Euler(40, 0, 0));
        camera.AddComponent<platform::Camera>().fieldOfView(55);

        // Level 0: its base (forge and upgrade area) behind the miner, the next level's base at z 40.
        SceneObject& controller = SceneObject::Create("Levels");
        // Deactivated before the component goes on, so the controller's own start-up does not run
        // and the fields set below stay as written.
        controller.SetActive(false);
        auto& levels = controller.AddComponent<LevelController>();
        level_ = &SceneObject::Create("Level 0");
        auto& behaviour = level_->AddComponent<LevelBehaviour>();
        auto& base = Child(*level_, "Base").AddComponent<PlayersBase>();
        base._forgeBurnPoint = &Child(base.sceneObject(), "Forge", Vector3(0, 0, -20)).transform();
        base._upgradeArea = &Child(base.sceneObject(), "Upgrade Area", Vector3(-6, 0, -20)).transform();
        behaviour._playersBase = &base;
        SceneObject& next = SceneObject::Create("Level 1");
        auto& nextBehaviour = next.AddComponent<LevelBehaviour>();
        nextBehaviour._playersBase = &Child(next, "Base", Vector3(0, 0, 40)).AddComponent<PlayersBase>();
        levels._pCurrentLevelBehaviour(&behaviour);
        levels._pNextLevelBehaviour(&nextBehaviour);
        levels._currentLevelIdx = 0;
        // The inactive controller gets no wake-up, so the shared instance is set by hand.
        LevelController::_pInstance(&levels);

        miner_ = MakeMiner(Vector3::zero, 2.0f);
        // Damping makes the speed level off under a steady push and lets the miner come to rest
        // once the finger lifts.
        miner_.body->drag(3);
        inputSystem_.SetSource(player_);
    }

    // A rock of level 0, ahead of the miner and to the right.
    RockMaster& LevelRock(const std::vector<PartSpec>& parts) {
        rock_ = &MakeRock("Rock", Vector3(4, 0, 9), 1, parts);
        // The true keeps the rock's world position while it joins level 0's hierarchy.
        rock_->transform().SetParent(&level_->transform(), true);
        return *rock_;
    }
    // Steps until `done` holds, at most `limit`; whether it did.
    template <class F>
    bool StepsUntil(int limit, F&& done) {
        for (int step = 0; step < limit; ++step) {
            if (done()) return true;
            Steps(1);
        }
        // Checks once more after the last step, so a condition met by step number `limit` still
        // counts. With a limit of 1000 there are up to 1001 checks.
        return done();
    }

    SceneObject* level_ = nullptr;
    Miner miner_;
    RockMaster* rock_ = nullptr;
    Autoplayer player_;
};

TEST_F(AutoplayMinerTest, WalksTheMinerToTheRockAndLetsGoSoItSwings) {
    // One part with a threshold of 1000 and no SwingProbe in the scene: the rock stays whole, so
    // the target cannot vanish during the checks.
    LevelRock({{1000, {}}});
    int frames = 0;
    while (frames < 500 && !miner_.detector->Contains(rock_)) {
        Steps(1);
        ++frames;
    }
    ASSERT_TRUE(miner_.detector->Contains(rock_))
        << "the miner is at " << miner_.object->transform().position();
    // Rules out a rock that was in reach from the start, which would prove nothing about walking.
    EXPECT_GT(frames, 10) << "it walked there";
    // Gives the player time to lift the finger and the controller time to take up its target.
    Steps(10);
    EXPECT_EQ(AutoplayGoal::Mine, player_.decisions().goal());
    EXPECT_EQ(rock_->GetInstanceID(), player_.decisions().targetRock());
    EXPECT_FALSE(miner_.controller->_isDragging) << "the finger is up";
    EXPECT_TRUE(miner_.controller->_canAttackTargetRock);
    EXPECT_EQ(rock_, miner_.controller->_targetRock.get());
}

// Stands in for the swing animation: its hit frame, every `interval` seconds while the miner swings.
class SwingProbe : public platform::Component {
  public:
    PlayerController* miner = nullptr;
    float interval = 0.25f;
    float next = 0;
    void OnUpdate() override {
        // The null check covers the time between adding the component and setting its miner.
        if (miner == nullptr || !miner->_canAttackTargetRock || platform::Time::time() < next) return;
        // Counted from now, not from the previous `next`, so a pause in mining is not followed by
        // a burst of overdue swings.
        next = platform::Time::time() + interval;
        miner->OnPickaxeSwing();
    }
};

TEST_F(AutoplayMinerTest, MinesTheRockCarriesTheOreToTheForgeThenWalksPastTheNextBase) {
    // The HUD is made before the currency, the same wake order the game scene is tested for.
    SceneObject::Create("HUD").AddComponent<UIController>();
    CurrencyController& currency = MakeCurrency();
    MakeUpgrades(1, 1, 1, 1);  // one damage a swing
    SceneObject::Create("Swing").AddComponent<SwingProbe>().miner = miner_.controller;
    // A threshold of 3 at one damage a swing takes three swings, and the part then yields two gold
    // and one silver.
    RockMaster& rock = LevelRock({{3, {RockType::Gold, RockType::Gold, RockType::Silver}}});
    const float money = PlayerData::_pMoney();

    ASSERT_TRUE(StepsUntil(1000, [&] { return rock._isDestroyed; })) << "three swings break it";
    // The broken rock's chunks still have to reach the miner, so the count is waited for.
    ASSERT_TRUE(StepsUntil(1000, [&] { return currency.GetNumCarriedRocks(RockType::Gold) == 2; }));
    EXPECT_EQ(1, currency.GetNumCarriedRocks(RockType::Silver));
    const auto carried = [&] {
        return currency.GetNumCarriedRocks(RockType::Silver) + currency.GetNumCarriedRocks(RockType::Gold);
    };
    ASSERT_TRUE(StepsUntil(2000, [&] { return carried() == 0; }))
        << "deposited at the forge; the miner is at " << miner_.object->transform().position();
    // Two gold and one silver pay 50 together, compared with the balance noted before mining.
    EXPECT_EQ(money + 50, PlayerData::_pMoney());
    // From the forge at z -20 the miner has to cross the level to pass the next base at z 40.
    ASSERT_TRUE(StepsUntil(3000, [&] { return miner_.object->transform().position().z > 40; }))
        << "the miner is at " << miner_.object->transform().position();
    EXPECT_EQ(AutoplayGoal::Advance, player_.decisions().goal());
}

}  // namespace
}  // namespace velm::app
