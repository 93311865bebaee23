/*
 * Checks the HUD controller by calling it directly, by changing the currency it listens to and by
 * running world frames, then reading its labels, sliders, animators and panels. Frames matter for
 * the upgrade panel, which is decided and refreshed per frame, and for the level-complete panel,
 * whose clip needs an animation system in the world. Several tests take away a controller or a
 * link and expect either silence or one exact error, so the log is part of the expected result.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/PlayerData.h"
#include "platform/animation/AnimationSystem.h"
#include "tests/game/GameSceneFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;
using platform::SceneObject;
using platform::Vector3;

class HudTest : public GameSceneFixture {
  protected:
    // The order is silver, gold, topaz, ruby, emerald. Stone is left out because it has no label.
    std::vector<std::string> HeldOreTexts(const UIController& ui) const {
        return {ui._txt_Current_Silver->text(), ui._txt_Current_Gold->text(), ui._txt_Current_Topaz->text(),
                ui._txt_Current_Ruby->text(), ui._txt_Current_Emerald->text()};
    }
    std::vector<bool> ReadyWidgets(const UIController& ui) const {
        std::vector<bool> ready;
        // Displays are indexed by rock kind and index 0 is stone, so the loop starts at 1. An
        // entry in the result therefore sits one place below its kind: ruby, kind 4, is at 3.
        for (std::size_t kind = 1; kind < ui._rocksCarriedDisplays.size(); ++kind)
            ready.push_back(ui._rocksCarriedDisplays[kind]->GetBool(UIController::ANIMATOR_ID_Ready));
        return ready;
    }
};

TEST_F(HudTest, TheNextPickSliderWrapsWhenItReachesItsEnd) {
    struct Case {
        float max;
        std::vector<float> shown;
    };
    // An end that is not a whole number of steps away still wraps.
    const Case cases[] = {{5, {1, 2, 3, 4, 0, 1}}, {4.5f, {1, 2, 3, 4, 0}}};
    // Each step adds 1, and a step that reaches or passes the end shows 0. With an end of 5 the
    // fifth step would be 5 and wraps; with 4.5 it would also be 5, which is past the end, and
    // wraps too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        UIController& ui = MakeHud([&](UIController& u) { u._maxSlider = c.max; });
        EXPECT_EQ(ui._nextPickSlider->value(), 0.0f);
        std::vector<float> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            ui.IncrementSlider();
            shown.push_back(ui._nextPickSlider->value());
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(HudTest, TheBoostShowsWholeSecondsRoundedHalfToEvenAndItsShareLeft) {
    struct Case {
        float max;
        float current;
        bool boosting;
        const char* label;
        float share;
    };
    // 2.5 and 3.5 both lie halfway and go to the even neighbours 2 and 4. The small negative rest
    // must read "0" and not "-0", with an empty slider. A maximum of 0 must give a share of 0 and
    // not the NaN of 0 / 0.
    const Case cases[] = {
        {10, 2.5f, true, "2", 0.25f}, {10, 3.5f, true, "4", 0.35f},
        {10, 0.4f, true, "0", 0.04f}, {10, -0.02f, false, "0", 0},  // the last frame of a boost
        {0, 0, false, "0", 0},                                      // a boost of no length
    };
    UIController& ui = MakeHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        ui.SetBoostVisuals(c.max, c.current, c.boosting);
        EXPECT_EQ(ui._txt_TimeRemaining->text(), c.label);
        EXPECT_FLOAT_EQ(ui._boostSlider->value(), c.share);
        EXPECT_EQ(ui._boostAnimator->GetBool(UIController::ANIMATOR_ID_Active), c.boosting);
    }
}

TEST_F(HudTest, HeldOreGoesToItsKindsLabelAndWidgetAndStoneToNone) {
    UIController& ui = MakeHud();
    // Made after the HUD so that its start-up counts reach the labels; otherwise the untouched
    // ones would be empty instead of "0".
    CurrencyController& currency = MakeCurrency();
    currency.AddToCarriedRocks(RockType::Ruby);
    EXPECT_EQ(HeldOreTexts(ui), (std::vector<std::string>{"0", "0", "0", "1", "0"}));
    EXPECT_EQ(ReadyWidgets(ui), (std::vector<bool>{false, false, false, true, false}));

    // Called directly, past the currency controller, so only the HUD hears of these 7 emeralds.
    ui.SetNumHeldRocks(RockType::Emerald, 7);
    EXPECT_EQ(ui._txt_Current_Emerald->text(), "7");
    // Stone has neither label nor widget; the call changes nothing and logs no error.
    ui.SetNumHeldRocks(RockType::Stone, 9);
    EXPECT_EQ(HeldOreTexts(ui), (std::vector<std::string>{"0", "0", "0", "1", "7"}));
    // Emerald is still not ready although its label says 7: the widget goes by what the currency
    // controller holds, and that is no emerald.
    EXPECT_EQ(ReadyWidgets(ui), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(HudTest, TheUpgradePanelOpensNearTheUpgradeAreaWithTheUpgradeNumbers) {
    UIController& ui = MakeHud();  // within 4 units on the ground
    MakeLevel(Vector3(0, 0, 50), Vector3(10, 0, 10));
    // The upgrade area is at (10, 0, 10), so on the ground the miner is sqrt(2 * 2 + 1 * 1), about
    // 2.24 units away and within 4. Counting the height of 50 would keep the panel closed.
    PlayerController& player = MakePlayer(Vector3(12, 50, 11));  // height does not count
    UpgradeBaseController& upgrades = MakeUpgrades(450);
    upgrades._playerBaseDamage = 2;
    upgrades._playerDamageIncrementPerLevel = 1.5f;
    PlayerData::_pPower(3);
    // Closed beforehand, so that only the frame's own check can have opened it.
    ui.Panel_Upgrades->SetActive(false);

    Frames(1);
    EXPECT_TRUE(ui.Panel_Upgrades->activeSelf());
    EXPECT_EQ(ui._txt_Upgrade_Cost->text(), "450");
    EXPECT_EQ(ui._txt_Upgrade_Level->text(), "PICKAXE POWER LVL.3");
    // The figures fit base times increment times level: 2 * 1.5 * 3 = 9. One more level adds 2 *
    // 1.5 = 3, which is the increase shown next and leads to the 12 further down.
    EXPECT_EQ(ui._txt_Upgrade_CurrentDamage->text(), "DAMAGE: 9");
    EXPECT_EQ(ui._txt_Upgrade_DamageIncrease->text(), "POWERUP + 3 DAMAGE");

    PlayerData::_pPower(4);
    Frames(1);  // refreshed every frame while shown
    EXPECT_EQ(ui._txt_Upgrade_Level->text(), "PICKAXE POWER LVL.4");
    EXPECT_EQ(ui._txt_Upgrade_CurrentDamage->text(), "DAMAGE: 12");

    // The miner is now exactly 4 units away along x. The distance has to be below the limit, so
    // the panel closes.
    player.transform().position(Vector3(14, 0, 10));  // exactly at the trigger distance
    Frames(1);
    EXPECT_FALSE(ui.Panel_Upgrades->activeSelf());
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(HudTest, WithoutALoadedLevelTheUpgradePanelIsLeftAlone) {
    UIController& ui = MakeHud();
    PlayersBase& base = MakeLevel(Vector3(0, 0, 50), Vector3(10, 0, 10));
    // These references are kept so that each link can be put back after a case has cut it.
    LevelController& levels = *LevelController::_pInstance();
    LevelBehaviour& level = *levels._pCurrentLevelBehaviour();
    platform::Transform& upgradeArea = *base._upgradeArea;
    PlayerController& player = MakePlayer(Vector3(100, 0, 100));  // far away: a working check hides the panel
    MakeUpgrades(100);

    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    };
    // The check needs the level controller, its current level, that level's base, the base's
    // upgrade area, and the miner. Each case cuts one of these, so a missing guard shows up under
    // its own name.
    const Case cases[] = {
        {"no level controller", [] { LevelController::_pInstance(nullptr); },
         [&] { LevelController::_pInstance(&levels); }},
        {"no current level", [&] { levels._pCurrentLevelBehaviour(nullptr); },
         [&] { levels._pCurrentLevelBehaviour(&level); }},
        {"no base", [&] { level._playersBase = nullptr; }, [&] { level._playersBase = &base; }},
        {"no upgrade area", [&] { base._upgradeArea = nullptr; }, [&] { base._upgradeArea = &upgradeArea; }},
        {"no miner", [] { PlayerController::_pInstance(nullptr); },
         [&] { PlayerController::_pInstance(&player); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        // Opened by hand before the frame. A check that went on in spite of the cut link would
        // close it, since the miner is far away.
        ui.Panel_Upgrades->SetActive(true);
        Frames(1);
        EXPECT_TRUE(ui.Panel_Upgrades->activeSelf());
        // Mended before the next case, so that only one link is missing at a time.
        c.mendIt();
    }
    // With every link back, the same miner position closes the panel. This proves that the cases
    // above stayed open because of the cut link and not because the check never ran.
    Frames(1);
    EXPECT_FALSE(ui.Panel_Upgrades->activeSelf());
    EXPECT_TRUE(log_.Errors().empty());
}

// Adds an animation system to the world, so that frames advance the level-complete panel's clip
// and its scale shows how far the clip has played.
class HudPanelTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        world().AddSystem(animation_);
    }
    void TearDown() override {
        // Undoes the set-up in reverse: the system leaves the world before the base fixture takes
        // its own parts down.
        world().RemoveSystem(animation_);
        HudTest::TearDown();
    }

    // The panel grows from nothing to full size in 0.4 s.
    static std::shared_ptr<const platform::AnimationClip> PopClip() {
        platform::DataErrors errors;
        auto clip = platform::ReadAnimationClip(
            nlohmann::json::parse(R"({ "length": 0.4, "curves": [ { "path": "", "property": "localScale",
                "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [1, 1, 1] } ] } ] })"),
            "Pop", "pop.clip.json", errors);
        // `ADD_FAILURE` is used because the fatal assertions of GoogleTest work only in functions
        // returning void. A bad clip is thus reported here with its reason, and not only as an odd
        // scale later.
        for (const auto& e : errors)
            ADD_FAILURE() << e.ToString();
        return clip;
    }
    UIController& MakeHudWithPanel() {
        return MakeHud([](UIController& ui) { ui._levelCompletePanel->animationClip(PopClip()); });
    }
    // The clip's keys have equal x, y and z, so x alone tells the progress.
    static float Scale(const UIController& ui) { return ui._levelCompletePanel->transform().localScale().x; }

    platform::AnimationSystem animation_;
};

TEST_F(HudPanelTest, TheLevelCompletePanelStartsHiddenAndOpeningItAgainDoesNotRestartIt) {
    UIController& ui = MakeHudWithPanel();
    SceneObject& panel = ui._levelCompletePanel->sceneObject();
    EXPECT_FALSE(panel.activeSelf());

    ui.ShowLevelCompletePanel();
    EXPECT_TRUE(panel.activeSelf());
    Frames(2, 0.1);
    // Two frames of 0.1 s are half of the clip's 0.4 s.
    EXPECT_FLOAT_EQ(Scale(ui), 0.5f);
    ui.ShowLevelCompletePanel();
    Frames(1, 0.1);
    // 0.3 of 0.4 s. Had the second call restarted the clip, this would read 0.25.
    EXPECT_FLOAT_EQ(Scale(ui), 0.75f);

    // Hiding the panel is what lets the next opening start from the beginning: after one frame the
    // scale is 0.1 / 0.4 = 0.25 again.
    panel.SetActive(false);
    ui.ShowLevelCompletePanel();  // opened anew: from the start
    Frames(1, 0.1);
    EXPECT_FLOAT_EQ(Scale(ui), 0.25f);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(HudPanelTest, ContinueHidesThePanelAndGivesTheMinerBackItsInput) {
    UIController& ui = MakeHudWithPanel();
    MakeLevel(Vector3(0, 0, 50), Vector3(10, 0, 10));
    PlayerController& player = MakePlayer(Vector3::zero);
    // Locked by hand, so that the release by the continue button can be seen.
    player._pInputLocked(true);
    ui.ShowLevelCompletePanel();

    ui.LevelCompleteContinueClicked();
    EXPECT_FALSE(ui._levelCompletePanel->sceneObject().activeSelf());
    EXPECT_FALSE(player._pInputLocked());
    // The level controller here lists no level, so the next one is refused; continuing asked for it.
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{"Level index 0 is out of bounds - max level index = -1"});
}

TEST_F(HudTest, TheRewardPanelFollowsTheRewardScreen) {
    UIController& ui = MakeHud();
    SceneObject& rewards = SceneObject::Create("Rewards");
    rewards.SetActive(false);
    // `ShowRewardPanel` reports an error when there is no instance. The test assigns one itself,
    // on an object that stays inactive.
    RewardController::instance = &rewards.AddComponent<RewardController>();
    ui.ShowRewardPanel();
    EXPECT_TRUE(ui.Panel_Rewards->activeSelf());
    ui.HideRewardPanel();
    EXPECT_FALSE(ui.Panel_Rewards->activeSelf());
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(HudTest, TheCollectedOreIconAppearsWithinAUnitOfTheMinerOnScreen) {
    platform::Camera& camera = MakeMainCamera();
    UIController& ui = MakeHud();
    const Vector3 miner(0, 0, 20);
    MakePlayer(miner);
    ui.CreateRockCollectedPopup(platform::Sprite::Solid(platform::Color::red));
    // The call hands nothing back to the test, so the popup is looked up among the canvas's
    // children.
    const auto popups = canvas_->sceneObject().GetComponentsInChildren<RockCollectedPopup>();
    ASSERT_EQ(popups.size(), 1u);
    const Vector3 at = popups[0]->transform().position();
    // The popup's position is in screen coordinates, so the box around the miner is projected too.
    // Moving the corners only in x and y keeps both at the miner's depth.
    const Vector3 low = camera.WorldToScreenPoint(miner - Vector3(1, 1, 0));
    const Vector3 high = camera.WorldToScreenPoint(miner + Vector3(1, 1, 0));
    EXPECT_GE(at.x, low.x);
    EXPECT_LE(at.x, high.x);
    EXPECT_GE(at.y, low.y);
    EXPECT_LE(at.y, high.y);
    EXPECT_FLOAT_EQ(at.z, 20);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(HudTest, MissingPartsAreReportedAndSkipped) {
    struct Case {
        const char* what;
        std::function<void(UIController&)> call;
        Lines errors;
    };
    // A missing part must not stop the rest of a call: continuing without miner and levels reports
    // both, one after the other. All cases share one HUD, so what an earlier case changed is still
    // there for the later ones and for the checks after the loop.
    const Case cases[] = {
        {"throw without a miner",
         [](UIController& ui) { ui.OnThrowTntClicked(); },
         {"[UIController] OnThrowTntClicked: No PlayerController instance"}},
        {"continue without miner or levels",
         [](UIController& ui) { ui.LevelCompleteContinueClicked(); },
         {"[UIController] LevelCompleteContinueClicked: No PlayerController instance",
          "[UIController] LevelCompleteContinueClicked: No LevelController instance"}},
        {"reward panel without reward screen",
         [](UIController& ui) { ui.ShowRewardPanel(); },
         {"[UIController] ShowRewardPanel: No RewardController instance"}},
        {"held ore without currency",
         [](UIController& ui) { ui.SetNumHeldRocks(RockType::Gold, 2); },
         {"[UIController] No CurrencyController instance to read the held ore from"}},
        {"ore popup without a miner",
         [](UIController& ui) { ui.CreateRockCollectedPopup(platform::Sprite::Solid(platform::Color::red)); },
         {"[UIController] CreateRockCollectedPopup: no PlayerController instance"}},
        {"burst without its controller",
         [](UIController& ui) {
             // This takes a part out of the shared HUD for good, which is harmless only because no
             // later case needs it.
             ui._coinExplosionManager = nullptr;
             ui.CreateCoinExplosion(15);
         },
         {"[UIController] CreateCoinExplosion: no CoinExplosionController"}},
    };
    MakeMainCamera();
    UIController& ui = MakeHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the set-up or the previous case logged, so that each comparison sees its own
        // lines only.
        log_.Clear();
        c.call(ui);
        EXPECT_EQ(log_.Errors(), c.errors);
    }
    EXPECT_EQ(ui._txt_Current_Gold->text(), "2");  // the label is still set
    // Still open from the reward case: the missing reward screen was reported, but the panel was
    // shown all the same.
    EXPECT_TRUE(ui.Panel_Rewards->activeSelf());
}

}  // namespace
}  // namespace velm::test
