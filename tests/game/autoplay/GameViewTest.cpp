// What the scripted player sees of a small game scene built in code.

#include <gtest/gtest.h>

#include <cmath>

#include "app/mining_game/autoplay/GameView.h"
#include "game/PlayerData.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameSceneFixture.h"

namespace velm::app {
namespace {

using platform::SceneObject;
using platform::Vector3;

// Compares what GameView::Observe reports with a scene whose values were set by hand. SetUp leaves
// the rocks inactive, and a test that needs them calls ShowRocks first. Observe returns a snapshot
// of the moment, so a test that changes the scene has to observe again to see the change. The
// places all have different coordinates, so a mixed-up field shows.
class GameViewTest : public test::GameSceneFixture {
  protected:
    // The HUD, the currency, the miner at (0, 0, 5) and level 0 with its forge at (3, 0, 2), its
    // upgrade area at (-3, 0, 2), four rocks and the next level's base at z 60. Only the HUD and
    // the currency run; the rest holds state.
    void SetUp() override {
        GameSceneFixture::SetUp();
        MakeMainCamera().transform().position(Vector3(0, 12, -12));
        // The HUD comes before the currency, the wake order the game scene is tested for.
        hud_ = &MakeHud();
        currency_ = &MakeCurrency();
        miner_ = &MakePlayer(Vector3(0, 0, 5));
        // The 50 comes back as the upgrade cost in the snapshot.
        upgrades_ = &MakeUpgrades(50);

        SceneObject& levels = platform::SceneObject::Create("Levels");
        // Inactive before the component is added, so the controller does not start up and its
        // instance has to be registered by hand.
        levels.SetActive(false);
        levels_ = &levels.AddComponent<LevelController>();
        LevelController::_pInstance(levels_);
        level_ = &SceneObject::Create("Level 0").AddComponent<LevelBehaviour>();
        auto& base = Child(level_->sceneObject(), "Base").AddComponent<PlayersBase>();
        base._forgeBurnPoint = &Place(Child(base.sceneObject(), "Forge"), Vector3(3, 0, 2)).transform();
        base._upgradeArea = &Place(Child(base.sceneObject(), "Upgrade Area"), Vector3(-3, 0, 2)).transform();
        level_->_playersBase = &base;
        // The level sits at z 55 and its base at z 60, so a completion line of 60 can come from
        // the base but not from the level's own origin. The level is placed first, since moving it
        // later would carry the base along.
        auto& next = Place(SceneObject::Create("Level 1"), Vector3(0, 0, 55)).AddComponent<LevelBehaviour>();
        auto& nextBase =
            Place(Child(next.sceneObject(), "Base"), Vector3(1, 0, 60)).AddComponent<PlayersBase>();
        next._playersBase = &nextBase;
        levels_->_pCurrentLevelBehaviour(level_);
        levels_->_pNextLevelBehaviour(&next);
        levels_->_currentLevelIdx = 0;

        // Four rocks, two of which belong in a snapshot: Near and Far. The third is already
        // destroyed, and the fourth lies at z 61, one unit past the line at 60.
        near_ = &Rock("Near", Vector3(0, 0, 8));
        far_ = &Rock("Far", Vector3(4, 0, 20));
        Rock("Broken", Vector3(-4, 0, 12))._isDestroyed = true;
        Rock("Past the line", Vector3(0, 0, 61));
        // A dormant detector holds just what is added here, which makes Near the one rock in reach
        // without any physics running.
        auto& detector = Dormant("Detector").AddComponent<RockDetector>();
        detector.AddRock(near_);
        miner_->_rockDetector = &detector;
    }
    SceneObject& Dormant(const std::string& name) {
        SceneObject& object = SceneObject::Create(name);
        object.SetActive(false);
        return object;
    }
    static SceneObject& Place(SceneObject& object, const Vector3& at) {
        object.transform().position(at);
        return object;
    }
    RockMaster& Rock(const std::string& name, const Vector3& at) {
        SceneObject& object = Place(Child(level_->sceneObject(), name), at);
        object.SetActive(false);  // its own start-up turns and scales it
        auto& rock = object.AddComponent<RockMaster>();
        // Set again after the component is added, so the rock ends up at `at` whatever adding it
        // did.
        object.transform().position(at);
        return rock;
    }
    void ShowRocks() {
        // The true includes inactive rocks, without which none would be found here.
        for (RockMaster* rock : level_->sceneObject().GetComponentsInChildren<RockMaster>(true)) {
            // Read before activation and put back after it, because the rock's start-up runs in
            // between and the tests compare exact coordinates.
            const Vector3 at = rock->transform().position();
            rock->sceneObject().SetActive(true);
            rock->transform().position(at);
        }
    }
    platform::Button& UpgradeButton() {
        SceneObject& object = Child(hud_->sceneObject(), "Upgrade Button");
        auto& rect = object.AddComponent<platform::RectTransform>();
        // With anchors and pivot in the lower left corner, the rectangle runs from (400, 100) to
        // (600, 200), which puts its centre at (500, 150).
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.pivot({0, 0});
        rect.sizeDelta({200, 100});
        rect.anchoredPosition({400, 100});
        // The image gives a press something to hit.
        object.AddComponent<platform::Image>();
        auto& button = object.AddComponent<platform::Button>();
        // Bound by method name as in scene data, since the view finds the button by its action.
        button.onClick().persistentCalls().push_back(
            {currency_, "CurrencyController", "PurchaseNewUpgrade", nullptr});
        return button;
    }

    UIController* hud_ = nullptr;
    CurrencyController* currency_ = nullptr;
    PlayerController* miner_ = nullptr;
    UpgradeBaseController* upgrades_ = nullptr;
    LevelController* levels_ = nullptr;
    LevelBehaviour* level_ = nullptr;
    RockMaster* near_ = nullptr;
    RockMaster* far_ = nullptr;
    GameView view_;
};

TEST_F(GameViewTest, SeesTheMinerTheLevelsPlacesAndTheUnbrokenRocksBeforeTheLine) {
    ShowRocks();
    const GameSnapshot seen = view_.Observe();
    ASSERT_TRUE(seen.playing);
    EXPECT_EQ(0, seen.levelIndex);
    EXPECT_EQ(Vector3(0, 0, 5), seen.minerPosition);
    EXPECT_EQ(Vector3(3, 0, 2), seen.forge);
    EXPECT_EQ(Vector3(-3, 0, 2), seen.upgradeArea);
    EXPECT_EQ(Vector3(1, 0, 60), seen.nextBase);
    EXPECT_EQ(60.0f, seen.levelCompleteZ);
    // Broken and the rock past the line are left out although both are active now. Near is in
    // reach through the detector, Far is not.
    ASSERT_EQ(2u, seen.rocks.size());
    EXPECT_EQ(near_->GetInstanceID(), seen.rocks[0].id);
    EXPECT_TRUE(seen.rocks[0].inReach);
    EXPECT_EQ(Vector3(4, 0, 20), seen.rocks[1].position);
    EXPECT_FALSE(seen.rocks[1].inReach);
}

TEST_F(GameViewTest, HiddenRocksAreNotSeenAndTheLastLevelNeverEnds) {
    // Without a next level there is no base to pass, so the completion line moves to infinity and
    // the next base is empty.
    levels_->_pNextLevelBehaviour(nullptr);
    const GameSnapshot seen = view_.Observe();
    EXPECT_TRUE(seen.rocks.empty()) << "the rocks are inactive";
    EXPECT_TRUE(std::isinf(seen.levelCompleteZ));
    EXPECT_FALSE(seen.nextBase);
}

TEST_F(GameViewTest, SeesTheHudsCountersPanelsAndButtons) {
    // Two silver and one gold make the 3 expected below; the stone added after them must not raise
    // it.
    currency_->AddToCarriedRocks(RockType::Silver);
    currency_->AddToCarriedRocks(RockType::Silver);
    currency_->AddToCarriedRocks(RockType::Gold);
    currency_->AddToCarriedRocks(RockType::Stone);  // never carried to the forge
    currency_->_tntCarried = 2;
    // Hidden first and shown further down, so both states of the panel are observed.
    hud_->Panel_Upgrades->SetActive(false);
    GameSnapshot seen = view_.Observe();
    EXPECT_EQ(3, seen.carriedOre);
    EXPECT_EQ(2, seen.carriedTnt);
    EXPECT_EQ(3000.0f, seen.money) << "a new player's money";
    EXPECT_EQ(50.0f, seen.upgradeCost);
    EXPECT_FALSE(seen.upgradePanelShown);
    EXPECT_FALSE(seen.levelCompletePanelShown);
    EXPECT_FALSE(seen.throwTntButton.clickable) << "the HUD has no throw button";

    // Added only now, because the first snapshot is about a HUD without this button.
    UpgradeButton();
    hud_->Panel_Upgrades->SetActive(true);
    seen = view_.Observe();
    EXPECT_TRUE(seen.upgradePanelShown);
    EXPECT_TRUE(seen.upgradeButton.clickable);
    EXPECT_EQ(platform::Vector2(500, 150), seen.upgradeButton.centre);
}

TEST_F(GameViewTest, CountsDepositedOreStillFlyingToTheForge) {
    currency_->AddToCarriedRocks(RockType::Silver);
    currency_->AddToCarriedRocks(RockType::Gold);
    EXPECT_EQ(0, view_.Observe().oreIconsInFlight);
    // Depositing turns carried ore into icons on their way to the forge, and these are counted
    // until they land.
    currency_->DepositRock(RockType::Silver);
    currency_->DepositRock(RockType::Gold);
    EXPECT_EQ(2, view_.Observe().oreIconsInFlight);
    // The forge is at (3, 0, 2). The miner goes from about 4 units away to about 28, and the two
    // icons drop out of the count though nothing removed them.
    miner_->transform().position(Vector3(0, 0, 30));
    EXPECT_EQ(0, view_.Observe().oreIconsInFlight) << "looked for only at the forge";
}

TEST_F(GameViewTest, ChunksLyingOrFlyingInAreSeenButStoneIsNot) {
    ShowRocks();
    struct Chunk {
        RockType type;
        RockHoming::State state;
    };
    // Gold lying loose and silver floating in make the expected 2. Stone is dropped for its type,
    // the idle ruby for its state.
    for (const Chunk& c : {Chunk{RockType::Gold, RockHoming::State::Exploded},
                           Chunk{RockType::Stone, RockHoming::State::Exploded},
                           Chunk{RockType::Silver, RockHoming::State::FloatingToPlayer},
                           Chunk{RockType::Ruby, RockHoming::State::Idle}}) {
        SceneObject& object = Child(far_->sceneObject(), "Chunk");
        // Inactive while it is put together, so type and state are set before the chunk wakes.
        object.SetActive(false);
        object.AddComponent<platform::Rigidbody>();
        auto& chunk = object.AddComponent<RockHoming>();
        chunk.rockType = c.type;
        chunk._state = c.state;
        object.SetActive(true);
        // An idle chunk is one still sitting in its rock, with its homing switched off.
        chunk.enabled(c.state != RockHoming::State::Idle);
    }
    EXPECT_EQ(2, view_.Observe().chunksComing);
}

}  // namespace
}  // namespace velm::app
