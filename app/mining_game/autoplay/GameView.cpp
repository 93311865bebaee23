/*
 * Builds each snapshot by reading the game's shared controllers in turn: the miner and level
 * first, then rocks and chunks, the base, the purse, the HUD and last the buttons. Without a miner
 * or a current level it stops early, leaving everything but the time at its defaults. The level's
 * rocks and chunks are gathered once and held as Refs, so later frames filter those lists instead
 * of searching the scene. Later steps rest on earlier ones: rocks need the completing line, icons
 * need the forge, and buttons need the panel flags and the TNT count.
 */
#include "app/mining_game/autoplay/GameView.h"

#include <limits>

#include "game/Currency.h"
#include "game/Hud.h"
#include "game/Levels.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "game/Rocks.h"
#include "game/Upgrades.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace velm::app {

namespace {

// The game marks "no next level" with the largest float.
constexpr float NO_LEVEL_END = 3.0e38f;

bool Shown(const platform::SceneObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

GameSnapshot GameView::Observe() {
    GameSnapshot seen;
    seen.time = platform::Time::time();
    PlayerController* miner = PlayerController::_pInstance();
    LevelController* levels = LevelController::_pInstance();
    LevelBehaviour* level = levels != nullptr ? levels->_pCurrentLevelBehaviour() : nullptr;
    if (miner == nullptr || level == nullptr) return seen;
    seen.playing = true;
    seen.levelIndex = levels->_pCurrentLevelIndex();
    // Must run before the loops below, which would otherwise walk the previous level's rocks and
    // chunks.
    if (level_.get() != level) Follow(*level);
    seen.minerPosition = miner->transform().position();
    const float end = levels->_pZForLevelComplete();
    // The largest float, about 3.4e38, passes the 3.0e38 threshold and becomes infinity, so no
    // rock at a finite z is dropped below as lying past the line.
    seen.levelCompleteZ = end >= NO_LEVEL_END ? std::numeric_limits<float>::infinity() : end;

    const RockDetector* detector = miner->_rockDetector.get();
    for (const platform::Ref<RockMaster>& ref : rocks_) {
        RockMaster* rock = ref.get();
        if (rock == nullptr || rock->_isDestroyed || !rock->sceneObject().activeInHierarchy()) continue;
        const platform::Vector3 position = rock->transform().position();
        if (position.z >= seen.levelCompleteZ) continue;
        seen.rocks.push_back(
            {rock->GetInstanceID(), position, detector != nullptr && detector->Contains(rock)});
    }
    for (const platform::Ref<RockHoming>& ref : chunks_) {
        const RockHoming* chunk = ref.get();
        if (chunk == nullptr || !chunk->isActiveAndEnabled()) continue;
        // A stone chunk on the ground is not waited for; it counts only once it is floating to the
        // player.
        const bool lying = chunk->_state == RockHoming::State::Exploded && chunk->rockType != RockType::Stone;
        if (lying || chunk->_state == RockHoming::State::FloatingToPlayer) ++seen.chunksComing;
    }

    if (const PlayersBase* base = level->_pPlayersBase(); base != nullptr) {
        if (const platform::Transform* forge = base->_pForgeBurnPoint(); forge != nullptr)
            seen.forge = forge->position();
        if (const platform::Transform* area = base->_pUpgradeArea(); area != nullptr)
            seen.upgradeArea = area->position();
    }
    if (const LevelBehaviour* next = levels->_pNextLevelBehaviour(); next != nullptr)
        if (const PlayersBase* base = next->_pPlayersBase(); base != nullptr)
            seen.nextBase = base->transform().position();

    if (const CurrencyController* currency = CurrencyController::instance.get(); currency != nullptr) {
        // Stepping through the integers relies on the enum values from Silver to Emerald being
        // consecutive.
        for (int kind = static_cast<int>(RockType::Silver); kind <= static_cast<int>(RockType::Emerald);
             ++kind)
            seen.carriedOre += currency->GetNumCarriedRocks(static_cast<RockType>(kind));
        seen.carriedTnt = currency->ReturnCurrentTnt();
        seen.money = PlayerData::_pMoney();
    }
    if (const UpgradeBaseController* upgrades = UpgradeBaseController::instance.get(); upgrades != nullptr)
        seen.upgradeCost = upgrades->_pCurrentCost();

    if (const UIController* hud = UIController::instance.get(); hud != nullptr) {
        seen.upgradePanelShown = Shown(hud->Panel_Upgrades.get());
        seen.rewardPanelShown = Shown(hud->Panel_Rewards.get());
        const platform::Animation* panel = hud->_levelCompletePanel.get();
        // Without a panel object, the level's own completion flag stands in, so the continue
        // button is still looked for.
        seen.levelCompletePanelShown =
            panel != nullptr ? Shown(&panel->sceneObject()) : levels->_isCurrLevelComplete;
    }
    // The distance includes height, and its limit of 12 lies outside the 10 units within which ore
    // is deposited, so icons are watched over the whole deposit range.
    if (seen.forge && platform::Vector3::Distance(seen.minerPosition, *seen.forge) < ICON_WATCH_DISTANCE)
        seen.oreIconsInFlight = CountOreIconsInFlight();

    // Buttons are looked at only when their panel (or the TNT counter) says they are there.
    if (seen.upgradePanelShown) seen.upgradeButton = buttons_.See(UPGRADE_ACTION);
    if (seen.levelCompletePanelShown) seen.continueButton = buttons_.See(CONTINUE_ACTION);
    if (seen.rewardPanelShown) seen.closeRewardButton = buttons_.See(CLOSE_REWARD_ACTION);
    if (seen.carriedTnt > 0) seen.throwTntButton = buttons_.See(THROW_TNT_ACTION);
    return seen;
}

void GameView::Follow(LevelBehaviour& level) {
    level_ = platform::Ref<LevelBehaviour>(&level);
    rocks_.clear();
    chunks_.clear();
    // Passing true includes inactive objects, so one switched on later is already listed; Observe
    // skips it until then. Anything added under the level after this call stays unseen until
    // another level is followed.
    for (RockMaster* rock : level.sceneObject().GetComponentsInChildren<RockMaster>(true))
        rocks_.emplace_back(rock);
    for (RockHoming* chunk : level.sceneObject().GetComponentsInChildren<RockHoming>(true))
        chunks_.emplace_back(chunk);
}

int GameView::CountOreIconsInFlight() const {
    const UIController* hud = UIController::instance.get();
    const platform::Canvas* canvas = hud != nullptr ? hud->TargetCanvas.get() : nullptr;
    if (canvas == nullptr) return 0;
    return OreToBurnUIElementController::CountActiveUnder(canvas->sceneObject());
}

}  // namespace velm::app
