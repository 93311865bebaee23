#pragma once
// What a person playing sees of the game in one frame, as plain values: the miner, the rocks of
// the current level, its forge and upgrade area, the next level's base, the HUD's numbers, which
// panels are open and where their buttons are on screen. The decisions work on this alone, so
// they can be tried on hand-made pictures of the game.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace velm::app {

struct SeenRock {
    std::int64_t id = 0;  // the rock's instance id, stable while it lives
    platform::Vector3 position;
    bool inReach = false;  // the miner turns to it and swings at it when it stands still
};

struct SeenButton {
    bool clickable = false;    // shown, interactable and on top at its centre
    platform::Vector2 centre;  // screen pixels, y up
};

struct GameSnapshot {
    bool playing = false;  // a miner and a current level exist
    float time = 0;        // game time, seconds
    int levelIndex = -1;
    platform::Vector3 minerPosition;
    // The unbroken rocks of the current level, short of the line that completes it.
    std::vector<SeenRock> rocks;
    // Ore chunks lying on the ground or flying in to the miner.
    int chunksComing = 0;
    std::optional<platform::Vector3> forge;
    std::optional<platform::Vector3> upgradeArea;
    std::optional<platform::Vector3> nextBase;
    // Walking past this world z completes the level; infinite on the last level.
    float levelCompleteZ = std::numeric_limits<float>::infinity();
    int carriedOre = 0;
    int carriedTnt = 0;
    float money = 0;
    float upgradeCost = 0;
    // Deposited ore still flying to the forge on screen (its money is not in yet); counted only
    // while the miner is at the forge.
    int oreIconsInFlight = 0;
    bool upgradePanelShown = false;
    bool rewardPanelShown = false;
    bool levelCompletePanelShown = false;
    SeenButton upgradeButton;
    SeenButton throwTntButton;
    SeenButton continueButton;
    SeenButton closeRewardButton;
};

}  // namespace velm::app
