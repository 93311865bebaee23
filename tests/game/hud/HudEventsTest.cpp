// The HUD hears the currency and the upgrades through their events: each area with the HUD and
// without the other one, and the currency with no HUD at all.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/PlayerData.h"
#include "tests/game/GameSceneFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;
using platform::SceneObject;

// The currency and the HUD; no upgrades, miner or level.
class HudHearsCurrencyTest : public GameSceneFixture {};

TEST_F(HudHearsCurrencyTest, CarriedOreTntMoneyAndACreditedOreReachTheHud) {
    MakeMainCamera();
    UIController& ui = MakeHud();
    CurrencyController& currency = MakeCurrency();
    EXPECT_EQ(ui._txt_Current_Gold->text(), "0");  // the controller's start-up counts

    currency.AddToCarriedRocks(RockType::Gold);
    currency.AddToCarriedRocks(RockType::Gold);
    EXPECT_EQ(ui._txt_Current_Gold->text(), "2");
    EXPECT_TRUE(
        ui._rocksCarriedDisplays[static_cast<int>(RockType::Gold)]->GetBool(UIController::ANIMATOR_ID_Ready));

    currency.IncrementTnt();
    EXPECT_EQ(ui._txt_Current_Tnt->text(), "1");

    // 3000 to start with; a gold ore pays 25, shown as a popup and in the counter.
    currency.CreditDepositedRock(GameData::_pInstance()->GetRockData(RockType::Gold));
    EXPECT_EQ(ui._txt_Current_Coins->text(), "3025");
    EXPECT_EQ(Active(ui.CurrencyGainedPopupPool.get()), 1);
    EXPECT_TRUE(log_.Errors().empty()) << log_.Errors().front();
}

TEST_F(HudHearsCurrencyTest, OnlyTheFirstHudListensAndItStopsOnceDestroyed) {
    UIController& first = MakeHud();
    UIController& second = MakeHud();
    CurrencyController& currency = MakeCurrency();
    currency.IncrementTnt();
    EXPECT_EQ(first._txt_Current_Tnt->text(), "1");
    EXPECT_EQ(second._txt_Current_Tnt->text(), "");

    platform::DestroyImmediate(first.sceneObject());
    currency.IncrementTnt();  // nobody listens now; nothing fails
    EXPECT_EQ(second._txt_Current_Tnt->text(), "");
    EXPECT_TRUE(log_.Errors().empty()) << log_.Errors().front();
}

TEST_F(HudHearsCurrencyTest, WithoutAHudTheCurrencyStillReportsAndLogsNothing) {
    Lines heard;
    CurrencyController::_onCarriedRocksCountChanged().Add([&](RockType kind, int count) {
        heard.push_back(std::string(ToString(kind)) + " " + std::to_string(count));
    });
    CurrencyController::_onTntCountChanged().Add(
        [&](int count) { heard.push_back("tnt " + std::to_string(count)); });
    CurrencyController& currency = MakeCurrency();
    heard.clear();  // the start-up counts

    currency.AddToCarriedRocks(RockType::Ruby);
    currency.IncrementTnt();
    EXPECT_EQ(heard, (Lines{"Ruby 1", "tnt 1"}));
    EXPECT_EQ(currency.GetNumCarriedRocks(RockType::Ruby), 1);
    EXPECT_TRUE(log_.Errors().empty()) << log_.Errors().front();
}

// The upgrades and the HUD; no currency, miner or level.
class HudHearsUpgradesTest : public GameSceneFixture {
  protected:
    UpgradeBaseController& MakeBoostingUpgrades() {
        SceneObject& object = SceneObject::Create("Upgrades");
        object.SetActive(false);
        auto& upgrades = object.AddComponent<UpgradeBaseController>();
        upgrades._picks.clear();
        upgrades._boostTimer = 1;
        object.SetActive(true);
        return upgrades;
    }
};

TEST_F(HudHearsUpgradesTest, ABoostsTimeLeftReachesTheHudEachFrameUntilItEnds) {
    UIController& ui = MakeHud();
    UpgradeBaseController& upgrades = MakeBoostingUpgrades();
    Frames(1, 0.25);  // the first frame starts the controller
    upgrades.StartBoost();

    // 1 s of boost at 0.25 s a frame: 0.75 left after the first frame, 0.5 after the second.
    Frames(2, 0.25);
    EXPECT_EQ(ui._txt_TimeRemaining->text(), "0");  // 0.5 rounds half to even
    EXPECT_FLOAT_EQ(ui._boostSlider->value(), 0.5f);
    EXPECT_TRUE(ui._boostAnimator->GetBool(UIController::ANIMATOR_ID_Active));

    // Two more frames empty it; the next one ends the boost.
    Frames(3, 0.25);
    EXPECT_FALSE(upgrades._pIsBoosting());
    EXPECT_FALSE(ui._boostAnimator->GetBool(UIController::ANIMATOR_ID_Active));
    EXPECT_TRUE(log_.Errors().empty()) << log_.Errors().front();
}

}  // namespace
}  // namespace velm::test
