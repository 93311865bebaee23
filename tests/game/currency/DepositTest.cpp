/*
 * Checks how carried ore becomes money: a deposit takes one ore from the carried count, sends an
 * icon from the miner to the forge on the HUD, and credits the ore's value with a popup when the
 * icon arrives. Where no icon can be shown, the value is credited at once, so an ore taken from
 * the count is still paid. The tests share one scene built in SetUp and drive it through
 * CurrencyController and stepped frames. Money starts at the default 3000, which the expected
 * totals build on.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/PlayerData.h"
#include "platform/scene/Time.h"
#include "tests/game/GameSceneFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;
using platform::Vector3;

const Vector3 kMinerAt(0, 0, 20);
const Vector3 kForgeAt(5, 0, 30);  // 30 units in front of the camera

// Holds a complete deposit scene: camera, HUD, currency, miner and forge. The pointers refer to
// objects made by the fixture's helpers and are not owned here; a test that switches one of them
// off has to restore it before the scene is used again.
class DepositTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        // The base set-up has to come first, since the helpers below build on the fixture it
        // prepares.
        GameSceneFixture::SetUp();
        camera_ = &MakeMainCamera();
        ui_ = &MakeHud();
        currency_ = &MakeCurrency();
        player_ = &MakePlayer(kMinerAt);
        MakeLevel(kForgeAt, Vector3(-100, 0, 0));
    }

    // Flying icons on the HUD now.
    std::vector<OreToBurnUIElementController*> Icons() const {
        return canvas_->sceneObject().GetComponentsInChildren<OreToBurnUIElementController>();
    }
    std::vector<CoinPopup*> CoinPopups() const {
        return canvas_->sceneObject().GetComponentsInChildren<CoinPopup>();
    }
    // Reads the flag from the animator of that kind's carried display. The display list is indexed
    // by the numeric value of the kind, so only kinds that have a display may be passed.
    bool Ready(RockType kind) const {
        return ui_->_rocksCarriedDisplays[static_cast<std::size_t>(kind)]->GetBool(
            UIController::ANIMATOR_ID_Ready);
    }

    platform::Camera* camera_ = nullptr;
    UIController* ui_ = nullptr;
    CurrencyController* currency_ = nullptr;
    PlayerController* player_ = nullptr;
};

TEST_F(DepositTest, DepositsOneOreAtATimeAtLeastAFiftiethOfASecondApartLowestKindFirst) {
    // The kinds are added out of order on purpose: the expected deposits are three silver and then
    // two gold, which shows that the kind decides the order and not the time of pickup.
    for (RockType kind : {RockType::Gold, RockType::Silver, RockType::Gold, RockType::Silver,
                          RockType::Silver, RockType::Stone})
        currency_->AddToCarriedRocks(kind);
    EXPECT_EQ(ui_->_txt_Current_Silver->text(), "3");
    EXPECT_EQ(ui_->_txt_Current_Gold->text(), "2");

    std::vector<std::pair<RockType, float>> deposits;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1, 0.02);
        // The counts are taken before the two calls and compared after them, so a drop tells which
        // kind was deposited in this frame.
        const int silver = currency_->GetNumCarriedRocks(RockType::Silver);
        const int gold = currency_->GetNumCarriedRocks(RockType::Gold);
        currency_->UpdateDepositRocks();
        currency_->UpdateDepositRocks();  // a second call in the same frame is too soon
        if (currency_->GetNumCarriedRocks(RockType::Silver) < silver)
            deposits.emplace_back(RockType::Silver, platform::Time::time());
        if (currency_->GetNumCarriedRocks(RockType::Gold) < gold)
            deposits.emplace_back(RockType::Gold, platform::Time::time());
        // The sum covers both kinds, so one silver and one gold leaving in the same frame would
        // fail here too.
        EXPECT_LE(silver + gold - currency_->GetNumCarriedRocks(RockType::Silver) -
                      currency_->GetNumCarriedRocks(RockType::Gold),
                  1);
    }

    std::vector<RockType> order;
    for (const auto& [kind, time] : deposits)
        order.push_back(kind);
    EXPECT_EQ(order, (std::vector<RockType>{RockType::Silver, RockType::Silver, RockType::Silver,
                                            RockType::Gold, RockType::Gold}));
    // Compares neighbouring deposit times, starting at the second one. The 1e-6 allows for
    // rounding, as the times are sums of float frame steps.
    for (std::size_t i = 1; i < deposits.size(); ++i)
        EXPECT_GE(deposits[i].second - deposits[i - 1].second,
                  CurrencyController::MIN_TIME_BETWEEN_ROCK_DEPOSITS - 1e-6f);
    EXPECT_EQ(currency_->GetNumCarriedRocks(RockType::Stone), 1);  // stone is never deposited
    EXPECT_EQ(ui_->_txt_Current_Silver->text(), "0");
    EXPECT_EQ(ui_->_txt_Current_Gold->text(), "0");
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(DepositTest, TheIconRisesAboveTheMinerThenFliesToTheForgeAndPaysOnArrival) {
    currency_->AddToCarriedRocks(RockType::Gold);
    EXPECT_TRUE(Ready(RockType::Gold));
    Frames(1);
    currency_->UpdateDepositRocks();
    // The last gold ore has left the count, so its display is no longer ready even though the icon
    // is still in flight.
    EXPECT_FALSE(Ready(RockType::Gold));
    EXPECT_EQ(PlayerData::_pMoney(), 3000.0f);  // paid on arrival, not at the deposit

    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 1u);
    OreToBurnUIElementController& icon = *icons[0];
    EXPECT_EQ(icon.rockData._type, RockType::Gold);
    EXPECT_EQ(icon.iconImage->sprite(), GameData::_pInstance()->GetRockData(RockType::Gold)._sprite);
    // The icon starts around a point 100 pixels above the miner's place on screen, up to 50 to
    // either side and up to 86 higher. Its z is 0 and not the miner's depth, which matters for the
    // arrival distance tested further down.
    const Vector3 above = camera_->WorldToScreenPoint(kMinerAt) + Vector3(0, 100, 0);
    const Vector3 at = icon.transform().position();
    EXPECT_GE(at.x, above.x - 50);
    EXPECT_LE(at.x, above.x + 50);
    EXPECT_GE(at.y, above.y);
    EXPECT_LE(at.y, above.y + 86);
    EXPECT_EQ(at.z, 0.0f);

    // Stops as soon as the icon is hidden. The limit of 120 frames keeps an icon that never
    // arrives from hanging the test; the check after the loop then fails instead.
    for (int frame = 0; frame < 120 && icon.sceneObject().activeInHierarchy(); ++frame)
        Frames(1);
    EXPECT_FALSE(icon.sceneObject().activeInHierarchy());
    EXPECT_EQ(icon.transform().parent(), &currency_->transform());  // back in its pool
    // Gold is worth 25, so 3000 becomes 3025, and the popup shows the gain and not the total.
    EXPECT_EQ(PlayerData::_pMoney(), 3025.0f);
    EXPECT_EQ(ui_->_txt_Current_Coins->text(), "3025");
    const auto popups = CoinPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->_txtPopup->text(), "25");
    EXPECT_TRUE(log_.Errors().empty());
}

// The count of icons in flight keeps a list of the icons alive: it must agree with a walk over
// the HUD as icons are drawn, arrive (back to their pool), are destroyed and are hidden.
TEST_F(DepositTest, TheIconsInFlightAreCountedAsAWalkOverTheHudFindsThem) {
    // Compares the two ways of counting at the moment of the call; the text passed in names the
    // stage in a failure message.
    const auto expectCountAgrees = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(static_cast<int>(Icons().size()),
                  OreToBurnUIElementController::CountActiveUnder(canvas_->sceneObject()));
    };
    for (RockType kind : {RockType::Gold, RockType::Silver, RockType::Silver, RockType::Ruby, RockType::Gold})
        currency_->AddToCarriedRocks(kind);
    // Remembers the largest number of icons seen at once. Without the later check for at least
    // two, the counts could agree merely because hardly any icon was in flight.
    std::size_t most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1, 0.02);
        // Four calls for five ores, one per frame and 0.02 s apart. The fifth ore supplies the
        // icon that is destroyed after the loop.
        if (frame < 4) currency_->UpdateDepositRocks();  // one ore is left for later
        most = std::max(most, Icons().size());
        expectCountAgrees("in flight or back in the pool");
    }
    EXPECT_GE(most, 2u);

    currency_->UpdateDepositRocks();
    Frames(1, 0.02);
    ASSERT_FALSE(Icons().empty());
    platform::Destroy(Icons()[0]->sceneObject());
    Frames(1, 0.02);
    expectCountAgrees("one destroyed");
    // Hiding the canvas hides the icons below it without sending them back to their pool, so the
    // count drops to 0 and has to recover when the canvas is shown again.
    canvas_->sceneObject().SetActive(false);
    EXPECT_EQ(0, OreToBurnUIElementController::CountActiveUnder(canvas_->sceneObject()));
    canvas_->sceneObject().SetActive(true);
    expectCountAgrees("shown again");
    // The miner is outside the HUD, so icons flying elsewhere must not be counted under it.
    EXPECT_EQ(0, OreToBurnUIElementController::CountActiveUnder(player_->sceneObject()));
}

TEST_F(DepositTest, AnIconArrivesOnceItsDistanceToTheForgeWithItsDepthIsBelowAHundredPixels) {
    // One frame of 0.01 s closes 5% of the gap: √(10000 − 30²) ≈ 95.39 pixels on screen arrive.
    struct Case {
        float startGap;
        bool arrives;
    };
    // The depth gap of 30 stays while the gap on screen shrinks to 95%. From 100 it becomes 95,
    // and √(95² + 30²) ≈ 99.6 arrives; from 100.5 it becomes 95.475, and the distance of about
    // 100.1 does not. From 104 it becomes 98.8, which would arrive on screen distance alone but is
    // about 103.3 with the depth.
    const Case cases[] = {{100.0f, true}, {100.5f, false}, {104.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startGap);
        // Money carries over from case to case, so each case is measured against its own starting
        // amount.
        const float money = PlayerData::_pMoney();
        currency_->AddToCarriedRocks(RockType::Gold);
        Frames(1);
        currency_->DepositRock(RockType::Gold);
        const auto icons = Icons();
        ASSERT_EQ(icons.size(), 1u);
        const Vector3 forge = camera_->WorldToScreenPoint(kForgeAt);
        // The start gaps in the table were worked out for this depth; with another one they would
        // no longer lie at the limit.
        ASSERT_EQ(forge.z, 30.0f);
        // Overrides the random start position, so that the gap to the forge is exact and purely
        // horizontal on screen.
        icons[0]->transform().position(Vector3(forge.x + c.startGap, forge.y, 0));
        Frames(1, 0.01);
        EXPECT_EQ(icons[0]->sceneObject().activeInHierarchy(), !c.arrives);
        EXPECT_EQ(PlayerData::_pMoney(), c.arrives ? money + 25 : money);
        // An icon that has not arrived is flown home first, because the next case expects to find
        // exactly one icon.
        if (!c.arrives) {
            for (int frame = 0; frame < 60 && icons[0]->sceneObject().activeInHierarchy(); ++frame)
                Frames(1);
        }
    }
}

TEST_F(DepositTest, AnOreWithoutAnIconIsCreditedAtOnce) {
    EXPECT_EQ(currency_->sceneObject().GetComponents<PrefabPool>().size(), 4u);  // one per kind with a sprite
    // Topaz has no sprite and so no icon pool. Its 40 is credited in the deposit call itself, 3000
    // + 40 = 3040, and no error is logged because this is a normal case.
    currency_->AddToCarriedRocks(RockType::Topaz);
    Frames(1);
    currency_->UpdateDepositRocks();
    EXPECT_EQ(PlayerData::_pMoney(), 3040.0f);
    EXPECT_EQ(ui_->_txt_Current_Topaz->text(), "0");
    EXPECT_FALSE(Ready(RockType::Topaz));
    EXPECT_TRUE(Icons().empty());
    const auto popups = CoinPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->_txtPopup->text(), "40");
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(DepositTest, WhenNoIconCanBeShownTheOreIsCreditedAtOnceWithAnError) {
    // One way to make the icon impossible: breakIt removes a part of the scene, mendIt puts it
    // back for the next case, and errors lists the exact log in order.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        Lines errors;
    };
    // The camera and the canvas are needed by the popup as well as by the icon, so losing either
    // logs two errors. The miner matters to the icon alone, so that case logs one and the popup
    // still appears.
    const Case cases[] = {
        {"no camera",
         [&] { camera_->sceneObject().SetActive(false); },
         [&] { camera_->sceneObject().SetActive(true); },
         {"[CurrencyController] DepositRock: no main camera to show the ore's icon",
          "[UIController] CreateCoinCounter: no main camera"}},
        {"no miner",
         [] { PlayerController::_pInstance(nullptr); },
         [&] { PlayerController::_pInstance(player_); },
         {"[CurrencyController] DepositRock: no PlayerController instance to show the ore's icon"}},
        {"no canvas",
         [&] { ui_->TargetCanvas = nullptr; },
         [&] { ui_->TargetCanvas = canvas_; },
         {"[CurrencyController] DepositRock: no HUD canvas to show the ore's icon",
          "[UIController] CreateCoinCounter: no target canvas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        const float money = PlayerData::_pMoney();
        currency_->AddToCarriedRocks(RockType::Gold);
        c.breakIt();
        currency_->DepositRock(RockType::Gold);
        EXPECT_EQ(log_.Errors(), c.errors);
        // The gain is the same in each case: a popup that fails must not cost the player the 25.
        EXPECT_EQ(PlayerData::_pMoney(), money + 25);
        EXPECT_TRUE(Icons().empty());
        c.mendIt();
    }
}

TEST_F(DepositTest, AnIconWithNowhereToFlyPaysWhereItIs) {
    currency_->AddToCarriedRocks(RockType::Silver);
    Frames(1);
    currency_->DepositRock(RockType::Silver);
    ASSERT_EQ(Icons().size(), 1u);
    // The level goes away while the icon is in flight. On its next frame the icon finds no forge,
    // credits the silver's 10 and disappears.
    LevelController::_pInstance(nullptr);
    Frames(1);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(PlayerData::_pMoney(), 3010.0f);
    EXPECT_EQ(log_.Errors(),
              Lines{"[OreToBurnUIElementController] No forge to fly to; the ore is credited where it is"});
}

TEST_F(DepositTest, AFailedPopupDrawIsLoggedAndTheMoneyStillCounts) {
    PrefabPool& popups = *ui_->CurrencyGainedPopupPool;
    // With FAIL an exhausted pool returns nothing, so drawing until no popup is free makes the
    // next draw fail.
    popups._onInstantiateFailed = PrefabPool::EInstantiateFailedPolicy::FAIL;
    while (popups._pFreeCount() > 0)
        ASSERT_NE(popups.Instantiate(), nullptr);  // every popup is on screen
    currency_->AddToCarriedRocks(RockType::Topaz);
    // Topaz is chosen because it is credited without an icon, so the popup is requested within
    // this call and no frame is needed.
    currency_->DepositRock(RockType::Topaz);
    EXPECT_EQ(log_.Errors(), Lines{"[UIController] CreateCoinCounter: the popup pool gave no popup"});
    EXPECT_EQ(PlayerData::_pMoney(), 3040.0f);
}

TEST_F(DepositTest, UnknownOreKindsAreRefusedWithAnError) {
    const auto unknown = static_cast<RockType>(9);
    currency_->AddToCarriedRocks(unknown);
    currency_->DepositRock(unknown);
    // Asking for the count of an unknown kind gives 0 and logs nothing; the list below holds only
    // the errors of the two calls above.
    EXPECT_EQ(currency_->GetNumCarriedRocks(unknown), 0);
    EXPECT_EQ(log_.Errors(), (Lines{"[CurrencyController] AddToCarriedRocks: unknown ore kind 9",
                                    "[CurrencyController] DepositRock: unknown ore kind 9"}));
}

}  // namespace
}  // namespace velm::test
