#pragma once
// Reads what a person playing would see of the running game into a GameSnapshot: the miner and
// the rocks of the current level with the one it swings at, the base's forge and upgrade area,
// the next level's base, the HUD's ore, TNT and money counters and the upgrade price, the open
// panels and where their buttons are. It only reads; it never changes the game.

#include <vector>

#include "app/mining_game/autoplay/GameSnapshot.h"
#include "app/mining_game/autoplay/ScreenButtons.h"
#include "platform/core/Ref.h"

class LevelBehaviour;
class RockMaster;
class RockHoming;

namespace velm::app {

class GameView {
  public:
    // The actions the HUD's buttons are bound to.
    static constexpr const char* UPGRADE_ACTION = "PurchaseNewUpgrade";
    static constexpr const char* THROW_TNT_ACTION = "OnThrowTntClicked";
    static constexpr const char* CONTINUE_ACTION = "LevelCompleteContinueClicked";
    static constexpr const char* CLOSE_REWARD_ACTION = "HideScreen";
    // Flying ore icons are looked for only this close to the forge (they come from deposits).
    static constexpr float ICON_WATCH_DISTANCE = 12;

    GameSnapshot Observe();

  private:
    // The rocks and chunks of a newly loaded level (they are part of its scene data).
    void Follow(LevelBehaviour& level);
    int CountOreIconsInFlight() const;

    platform::Ref<LevelBehaviour> level_;
    std::vector<platform::Ref<RockMaster>> rocks_;
    std::vector<platform::Ref<RockHoming>> chunks_;
    ScreenButtons buttons_;
};

}  // namespace velm::app
