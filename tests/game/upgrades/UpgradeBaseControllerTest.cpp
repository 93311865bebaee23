// The power level's damage and price, the pickaxe models and their rewards, boosts and the
// development keys.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Levels.h"
#include "game/PlayerData.h"
#include "game/Upgrades.h"
#include "platform/input/InputSource.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/support/GameFixture.h"

namespace velm::test {
namespace {

using platform::Ref;
using platform::SceneObject;

class UpgradeBaseControllerTest : public GameFixture {
  protected:
    // Models: entry 0 is the boost pickaxe (never reached by power), entries 1..3 show from
    // power 0, 3 and 5. Reward pictures 0..3 sit on a reward screen.
    void Build(float savedPower) {
        PlayerData::_pPower(savedPower);
        SceneObject& rewardScreen = SceneObject::Create("Rewards");
        rewardScreen.SetActive(false);
        rewards_ = &rewardScreen.AddComponent<RewardController>();
        for (int i = 0; i < 4; ++i) {
            SceneObject& picture = SceneObject::Create("Reward" + std::to_string(i));
            picture.SetActive(false);
            rewards_->Rewards.emplace_back(&picture);
        }
        rewardScreen.SetActive(true);

        SceneObject& object = SceneObject::Create("Upgrades");
        upgrades_ = &object.AddComponent<UpgradeBaseController>();
        upgrades_->_playerBaseDamage = 2;
        upgrades_->_playerDamageIncrementPerLevel = 1.5f;
        upgrades_->_baseCost = 100;
        upgrades_->_costIncrementPerLevel = 1.2f;
        upgrades_->_boostModifier = 4;
        upgrades_->_boostTimer = 1;
        const float triggers[] = {1000, 0, 3, 5};
        upgrades_->_picks.clear();
        for (int i = 0; i < 4; ++i) {
            SceneObject& model = SceneObject::Create("Pick" + std::to_string(i));
            upgrades_->_picks.push_back({Ref<SceneObject>(&model), triggers[i]});
        }
        Frames(1, kFrame);  // before the first frame: instance, models, price
    }

    // Index of the one shown model, or -1 when none or several are shown.
    int ShownPick() const {
        int shown = -1;
        for (std::size_t i = 0; i < upgrades_->_picks.size(); ++i) {
            if (!upgrades_->_picks[i]._pickyPick->activeSelf()) continue;
            if (shown != -1) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }
    std::optional<int> ShownReward() const {
        std::optional<int> shown;
        for (std::size_t i = 0; i < rewards_->Rewards.size(); ++i)
            if (rewards_->Rewards[i]->activeSelf()) shown = static_cast<int>(i);
        return shown;
    }

    static constexpr double kFrame = 0.25;  // exact in binary, so the boost timer counts down exactly
    UpgradeBaseController* upgrades_ = nullptr;
    RewardController* rewards_ = nullptr;
};

TEST_F(UpgradeBaseControllerTest, DamageAndPriceFollowThePowerLevel) {
    Build(3);
    EXPECT_EQ(UpgradeBaseController::instance.get(), upgrades_);
    EXPECT_FLOAT_EQ(upgrades_->GetPlayerDamagePerLevel(), 3);
    EXPECT_FLOAT_EQ(upgrades_->GetPlayerCurrentDamage(), 9);
    EXPECT_FLOAT_EQ(upgrades_->GetBoostDamage(), 12);
    EXPECT_FLOAT_EQ(upgrades_->_pCurrentCost(), 360);

    upgrades_->IncrementPlayerLevel();
    EXPECT_FLOAT_EQ(PlayerData::_pPower(), 4);
    EXPECT_FLOAT_EQ(upgrades_->_pCurrentPowerLevel(), 4);
    EXPECT_FLOAT_EQ(upgrades_->GetPlayerCurrentDamage(), 12);
    EXPECT_FLOAT_EQ(upgrades_->_pCurrentCost(), 480);
}

TEST_F(UpgradeBaseControllerTest, AStartUpAtAModelsExactLevelAnnouncesItsReward) {
    struct Case {
        float power;
        int model;
        std::optional<int> reward;
    };
    const Case cases[] = {
        {1, 1, std::nullopt},  // past entry 1's level, and entry 1 never has a reward
        {4, 2, std::nullopt},  // past entry 2's level
        {3, 2, 2},
        {5, 3, 3},  // _prevLevel starts at 0, so a saved level is announced again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        Build(c.power);
        EXPECT_EQ(ShownPick(), c.model);
        EXPECT_EQ(ShownReward(), c.reward);
        TearDown();
        SetUp();
    }
}

TEST_F(UpgradeBaseControllerTest, BuyingTheNextModelsLevelShowsItAndAnnouncesItOnce) {
    Build(4);
    upgrades_->IncrementPlayerLevel();
    EXPECT_EQ(ShownPick(), 3);
    EXPECT_EQ(ShownReward(), 3);

    rewards_->HideScreen();
    upgrades_->RefreshPickVisuals();
    upgrades_->StartBoost();
    Frames(6, kFrame);  // the boost runs out and the models are shown again
    ASSERT_FALSE(upgrades_->_pIsBoosting());
    EXPECT_EQ(ShownPick(), 3);
    EXPECT_EQ(ShownReward(), std::nullopt);

    upgrades_->IncrementPlayerLevel();  // 6: no model's level
    EXPECT_EQ(ShownPick(), 3);
    EXPECT_EQ(ShownReward(), std::nullopt);
}

TEST_F(UpgradeBaseControllerTest, ABoostShowsItsPickaxeAndEndsInTheFrameAfterItsTimeRanOut) {
    Build(3);
    upgrades_->StartBoost();
    EXPECT_TRUE(upgrades_->_pIsBoosting());
    EXPECT_EQ(ShownPick(), 0);
    EXPECT_FLOAT_EQ(upgrades_->_boostTimerRemaining, 1);

    Frames(4, kFrame);
    EXPECT_TRUE(upgrades_->_pIsBoosting());
    EXPECT_FLOAT_EQ(upgrades_->_boostTimerRemaining, 0);
    EXPECT_EQ(ShownPick(), 0);
    Frames(1, kFrame);
    EXPECT_FALSE(upgrades_->_pIsBoosting());
    EXPECT_EQ(ShownPick(), 2);

    // Starting a boost while one runs restarts it at full length.
    upgrades_->StartBoost();
    Frames(2, kFrame);
    upgrades_->StartBoost();
    EXPECT_FLOAT_EQ(upgrades_->_boostTimerRemaining, 1);
}

TEST_F(UpgradeBaseControllerTest, QRaisesThePowerWithoutPaymentAndWStartsABoostWhenNoneRuns) {
    platform::ScriptedInput input;
    platform::InputSystem inputSystem(input);
    world().AddSystem(inputSystem);
    Build(3);

    input.SetKey(platform::KeyCode::Q, true);
    Frames(2, kFrame);  // held: one press
    EXPECT_FLOAT_EQ(PlayerData::_pPower(), 4);
    EXPECT_FLOAT_EQ(upgrades_->_pCurrentCost(), 480);
    input.SetKey(platform::KeyCode::Q, false);

    input.SetKey(platform::KeyCode::W, true);
    Frames(1, kFrame);
    EXPECT_TRUE(upgrades_->_pIsBoosting());
    input.SetKey(platform::KeyCode::W, false);
    Frames(1, kFrame);
    input.SetKey(platform::KeyCode::W, true);
    Frames(1, kFrame);  // a running boost is not restarted by the key
    EXPECT_FLOAT_EQ(upgrades_->_boostTimerRemaining, 0.5f);
    world().RemoveSystem(inputSystem);
}

}  // namespace
}  // namespace velm::test
