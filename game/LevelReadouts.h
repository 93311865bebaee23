#pragma once
// The rules behind the HUD's level readouts, kept apart from the scene so they can be checked
// alone: how far the miner is on the way to the next base, what an unaffordable upgrade still
// needs, and what a level yielded (ore by kind, rocks broken, money earned).

#include <array>
#include <optional>
#include <string>

#include "game/RockType.h"

// The share (0..1) of the way from this level's start to the next base that the miner has
// covered; 0 when there is no next base to reach (the way has no length).
float LevelProgressShare(float startZ, float baseZ, float minerZ);

// "NEED 450" when the money does not cover the cost (the shortfall rounded up to a whole coin),
// else empty.
std::string MissingMoneyText(float cost, float money);

// What one level yielded, from what the game shows frame by frame.
class LevelTally {
  public:
    static constexpr std::size_t KIND_COUNT = 6;
    using OreCounts = std::array<int, KIND_COUNT>;  // indexed by RockType

    // Starts the count again from this frame's carried ore and money.
    void Restart(const OreCounts& carried, float money);
    // One frame: ore the miner picked up (a kind's carried count gain, plus the one deposited of
    // it in the frame: the game deposits at most one per frame, so a pick-up and a deposit can
    // cancel out), money gained (purchases spend and are not earnings), and rocks that broke
    // since the last frame. Without the deposited kind, the kind whose count fell is taken, else
    // the lowest one held (the game deposits those first).
    void Frame(const OreCounts& carried, float money, int rocksBrokenNow, bool deposited = false,
               std::optional<RockType> depositedKind = std::nullopt);

    const OreCounts& ore() const { return ore_; }
    int rocksBroken() const { return rocksBroken_; }
    float moneyEarned() const { return moneyEarned_; }

    // The card's lines: each ore kind collected with its count, then rocks and money.
    std::string SummaryText() const;

  private:
    OreCounts ore_{};
    OreCounts lastCarried_{};
    float lastMoney_ = 0;
    int rocksBroken_ = 0;
    float moneyEarned_ = 0;
};
