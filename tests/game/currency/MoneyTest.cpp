/*
 * Checks the saved player values, the ore table, upgrade purchases and the TNT count. PlayerData
 * reads through to the saved preferences and falls back on defaults held by the scene's
 * controllers, so a test chooses which controllers exist and then compares the value read, the
 * value stored, the HUD text and the error log. The purchase rule runs as a parameterised test
 * over its limit cases.
 */
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/savedata/SaveDataFacade.h"
#include "game/GameData.h"
#include "game/PlayerData.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Asset.h"
#include "tests/game/GameSceneFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;
using VelmEngine::SaveData::SaveDataFacade;

// Builds no controllers of its own, because several tests depend on one of them being absent.
class PlayerDataTest : public GameSceneFixture {};

// Reading the default does not store it. The first gain does: with the default changed to 500, a
// gain of 25 stores 525 and not a bare 25.
TEST_F(PlayerDataTest, NewPlayerReadsTheControllersDefaultAndTheFirstGainStoresDefaultPlusValue) {
    UIController& ui = MakeHud();
    CurrencyController& currency = MakeCurrency();
    EXPECT_FALSE(SaveDataFacade::HasKey(PlayerData::PPK_MONEY));
    EXPECT_EQ(PlayerData::_pMoney(), 3000.0f);
    currency._defaultMoney = 500;  // read afresh each time: nothing is cached
    EXPECT_EQ(PlayerData::_pMoney(), 500.0f);

    currency.IncrementCurrentMoney(25);
    // The fallback of -1 can't be mistaken for a real amount, so a missing key would show up here.
    EXPECT_EQ(SaveDataFacade::GetFloat(PlayerData::PPK_MONEY, -1), 525.0f);
    EXPECT_EQ(ui._txt_Current_Coins->text(), "525");
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(PlayerDataTest, MoneyNeverDropsBelowZero) {
    MakeHud();
    CurrencyController& currency = MakeCurrency();
    // 3000 - 1000 leaves 2000; taking 5000 from that would give -3000, which is held at 0.
    currency.DecrementCurrentMoney(1000);
    EXPECT_EQ(PlayerData::_pMoney(), 2000.0f);
    currency.DecrementCurrentMoney(5000);
    EXPECT_EQ(PlayerData::_pMoney(), 0.0f);
}

TEST_F(PlayerDataTest, WithoutTheirComponentsMoneyAndPowerReadTheDocumentedDefaultsWithAnError) {
    EXPECT_EQ(PlayerData::_pMoney(), 3000.0f);
    EXPECT_EQ(PlayerData::_pPower(), 1.0f);
    EXPECT_EQ(
        log_.Errors(),
        (Lines{"[PlayerData] No CurrencyController instance: reading \"Money\" with the default 3000",
               "[PlayerData] No UpgradeBaseController instance: reading \"Power\" with the default 1"}));

    log_.Clear();
    // The controller now exists, so its own default of 2 replaces the fallback of 1 and the error
    // is gone.
    MakeUpgrades(0)._defaultPowerLevel = 2;
    EXPECT_EQ(PlayerData::_pPower(), 2.0f);
    PlayerData::_pPower(4);
    EXPECT_EQ(PlayerData::_pPower(), 4.0f);  // a stored value wins over the default
    EXPECT_TRUE(log_.Errors().empty());
}

// A damaged save must not lock the game: NaN money buys nothing again, endless money buys every
// level at once, and a power that is NaN, zero or negative breaks every rock or none.
TEST_F(PlayerDataTest, UnplayableSavedMoneyAndPowerReadAsTheirDefaultsWhichAreWrittenBack) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // One saved value, what reading it must give, and the error text without its common prefix,
    // which is added at the check.
    struct Case {
        const char* key;
        float saved;
        float read;
        std::string error;  // empty: the saved value is played
    };
    // The rows sit on both sides of the limits: money of 0 is kept while NaN and both infinities
    // are replaced; power is kept from 1 upwards, so 0.99 is replaced and 1 is not.
    const std::vector<Case> cases = {
        {PlayerData::PPK_MONEY, kNaN, 3000, "\"Money\" NaN cannot be played: replaced by the default 3000"},
        {PlayerData::PPK_MONEY, kInf, 3000,
         "\"Money\" Infinity cannot be played: replaced by the default 3000"},
        {PlayerData::PPK_MONEY, -kInf, 3000,
         "\"Money\" -Infinity cannot be played: replaced by the default 3000"},
        {PlayerData::PPK_MONEY, 0, 0, ""},
        {PlayerData::PPK_MONEY, 12.5f, 12.5f, ""},
        {PlayerData::PPK_POWER, kNaN, 1, "\"Power\" NaN cannot be played: replaced by the default 1"},
        {PlayerData::PPK_POWER, kInf, 1, "\"Power\" Infinity cannot be played: replaced by the default 1"},
        {PlayerData::PPK_POWER, 0, 1, "\"Power\" 0 cannot be played: replaced by the default 1"},
        {PlayerData::PPK_POWER, -3, 1, "\"Power\" -3 cannot be played: replaced by the default 1"},
        {PlayerData::PPK_POWER, 0.99f, 1, "\"Power\" 0.99 cannot be played: replaced by the default 1"},
        {PlayerData::PPK_POWER, 1, 1, ""},
        {PlayerData::PPK_POWER, 7, 7, ""},
    };
    MakeHud();
    MakeCurrency();
    MakeUpgrades(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
        log_.Clear();
        // Writes to the save directly and so bypasses PlayerData, the way a damaged file would
        // deliver the value.
        SaveDataFacade::SetFloat(c.key, c.saved);
        // Made into a string so that the comparison is by content and not by pointer.
        const bool money = std::string(c.key) == PlayerData::PPK_MONEY;
        EXPECT_EQ(money ? PlayerData::_pMoney() : PlayerData::_pPower(), c.read);
        EXPECT_EQ(log_.Errors(), c.error.empty() ? Lines{} : Lines{"[PlayerData] The saved " + c.error});
        // Written back: the next read is quiet.
        EXPECT_EQ(SaveDataFacade::GetFloat(c.key, -1), c.read);
        log_.Clear();
        // If the default had not been stored, this second read would log the same error again.
        EXPECT_EQ(money ? PlayerData::_pMoney() : PlayerData::_pPower(), c.read);
        EXPECT_TRUE(log_.Errors().empty());
    }
}

TEST_F(PlayerDataTest, HighestCompletedStageIsNoneUntilSetAndSurvivesARestart) {
    EXPECT_EQ(PlayerData::_pHighestCompletedStage(), std::nullopt);
    PlayerData::_pHighestCompletedStage(0);  // the first level: a value, not none
    EXPECT_EQ(PlayerData::_pHighestCompletedStage(), 0);

    // Stands in for a restart: static state is reset and the preferences are closed, then opened
    // again from the same file. The 0 read afterwards can therefore only come from disk.
    platform::StaticReset::ResetAll();
    platform::Preferences::Close();
    ASSERT_TRUE(platform::Preferences::Open(prefsFolder_.path() / "preferences.sqlite"));
    EXPECT_EQ(PlayerData::_pHighestCompletedStage(), 0);

    // None can be read but not stored. The attempt throws and leaves the stored 0 untouched.
    EXPECT_THROW(PlayerData::_pHighestCompletedStage(std::nullopt), std::logic_error);
    EXPECT_EQ(PlayerData::_pHighestCompletedStage(), 0);
}

class GameDataTest : public GameSceneFixture {};

TEST_F(GameDataTest, LooksUpEachKindOfTheResource) {
    EXPECT_EQ(GameData::NUM_ROCK_TYPES, 6);
    const GameData& data = *GameData::_pInstance();
    EXPECT_EQ(data.GetRockData(RockType::Gold)._value, 25);
    EXPECT_EQ(data.GetRockData(RockType::Gold)._type, RockType::Gold);
    // Ruby has a sprite and Topaz has none; having one decides whether a deposit shows an icon.
    EXPECT_TRUE(data.GetRockData(RockType::Ruby)._sprite);
    EXPECT_FALSE(data.GetRockData(RockType::Topaz)._sprite);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(GameDataTest, AKindListedTwiceKeepsItsFirstEntryAndAMissingKindIsRefused) {
    auto& data = platform::Asset::CreateInstance<GameData>();
    data._rockDatas = {{RockType::Silver, {}, 1}, {RockType::Silver, {}, 2}};
    // The asset is built in code, so the load step is called by hand once the list is filled. It
    // reports the duplicate Silver, and the lookup keeps the value 1 of the first entry.
    data.OnAfterLoad();
    EXPECT_EQ(log_.Errors(),
              Lines{"[GameData] The ore kind Silver is listed more than once; the first entry is used"});
    EXPECT_EQ(data.GetRockData(RockType::Silver)._value, 1);
    // HasRockData is the way to ask without risk of an exception, as GetRockData throws for a kind
    // that isn't listed.
    EXPECT_FALSE(data.HasRockData(RockType::Gold));
    EXPECT_THROW(data.GetRockData(RockType::Gold), std::out_of_range);
}

// The money and cost before a purchase, whether it must go through, and the money left. When it is
// refused, moneyAfter equals money.
struct PurchaseCase {
    float money;
    float cost;
    bool bought;
    float moneyAfter;
};

class PurchaseTest : public GameSceneFixture, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, BuysWhenTheCostIsAtMostTheMoneyAndOtherwiseDoesNothing) {
    const PurchaseCase& c = GetParam();
    MakeMainCamera();
    UIController& ui = MakeHud();
    CurrencyController& currency = MakeCurrency();
    UpgradeBaseController& upgrades = MakeUpgrades(c.cost);
    upgrades._picks.clear();
    // Stores the amount explicitly, so the controller's default of 3000 plays no part in the case.
    PlayerData::_pMoney(c.money);

    currency.PurchaseNewUpgrade();
    EXPECT_EQ(PlayerData::_pMoney(), c.moneyAfter);
    // A purchase shows in three places: the money, the slider's minimum going from 0 to 1, and a
    // burst of 15 coins. A refused one changes none of them and is not an error.
    EXPECT_EQ(ui._minSlider, c.bought ? 1.0f : 0.0f);
    EXPECT_EQ(Active(ui._coinExplosionManager->_pool.get()), c.bought ? 15 : 0);
    EXPECT_TRUE(log_.Errors().empty());
}

// The limit itself is included: 100 buys at a cost of 100 and leaves 0, while 99 does not buy and
// stays 99.
INSTANTIATE_TEST_SUITE_P(Money, PurchaseTest,
                         ::testing::Values(PurchaseCase{100, 100, true, 0}, PurchaseCase{250, 100, true, 150},
                                           PurchaseCase{99, 100, false, 99}));

TEST_F(PlayerDataTest, PurchaseWithoutAnUpgradeControllerIsRefusedWithAnError) {
    MakeHud();
    CurrencyController& currency = MakeCurrency();
    currency.PurchaseNewUpgrade();
    EXPECT_EQ(log_.Errors(),
              Lines{"[CurrencyController] PurchaseNewUpgrade: No UpgradeBaseController instance"});
    // The refusal comes before anything is paid, so the money is still the default.
    EXPECT_EQ(PlayerData::_pMoney(), 3000.0f);
}

class TntCountTest : public GameSceneFixture {};

TEST_F(TntCountTest, TheHudAndTheThrowButtonFollowTheCarriedCount) {
    UIController& ui = MakeHud();
    // The callback sets the starting count while the controller is being made, so that its first
    // frame already shows 2.
    CurrencyController& currency = MakeCurrency([](CurrencyController& c) { c._tntCarried = 2; });
    platform::Animator& button = *currency._tnt_UI_Animator;
    Frames(1);  // the first frame shows the starting values
    EXPECT_EQ(ui._txt_Current_Tnt->text(), "2");
    EXPECT_EQ(ui._txt_Current_Coins->text(), "3000");
    EXPECT_EQ(button.GetInteger(CurrencyController::ANIMATOR_ID_CurrentTnt), 2);

    // No frame runs between a change and its check, so the label must follow within the call
    // itself: 2 + 1 = 3, then two less is 1, and the button's animator has to hold the same
    // number.
    currency.IncrementTnt();
    EXPECT_EQ(ui._txt_Current_Tnt->text(), "3");
    currency.DecrementTnt();
    currency.DecrementTnt();
    EXPECT_EQ(currency.ReturnCurrentTnt(), 1);
    EXPECT_EQ(ui._txt_Current_Tnt->text(), "1");
    EXPECT_EQ(button.GetInteger(CurrencyController::ANIMATOR_ID_CurrentTnt), 1);
}

}  // namespace
}  // namespace velm::test
