#pragma once
// What the scripted player does next, decided from what it sees (GameSnapshot): walk to the best
// rock ahead and stand at it so the miner swings, wait while the chunks fly in, go back to the
// forge with enough ore (or when the level's rocks are used up), buy power at the upgrade area
// while the money lasts, throw carried TNT at the rock it mines, then walk past the next level's
// base; the level-complete and reward panels are answered first.
//
// Pure logic over plain values; how an action becomes pointer input is the PointerDriver's job.

#include <cstdint>
#include <optional>
#include <set>

#include "app/mining_game/autoplay/GameSnapshot.h"

namespace velm::app {

struct AutoplaySettings {
    // Carried ore that sends the player back to the forge.
    int depositAtCarriedOre = 1;
    // Seconds of walking towards one rock before it is given up as out of reach.
    float reachTimeout = 15;
    // Seconds of swinging at one rock without breaking it before it is given up.
    float strikeTimeout = 30;
    // Longest wait for the chunks of a broken rock.
    float chunkWaitLimit = 6;
    // Longest stay at the forge once there.
    float depositWaitLimit = 20;
    // Longest wait for the upgrade panel once at the upgrade area.
    float upgradePanelWaitLimit = 3;
    // After this long on one level the player stops mining it and moves on.
    float levelTimeBudget = 1200;
    // Ore is deposited within 10 units of the forge's burn point; standing this close is safe.
    float forgeStandDistance = 7;
    // Ground distance from the upgrade area at which the player stops looking for the panel.
    float upgradeAreaStandDistance = 0.75f;
    // How far past the completing line the player aims when it walks on.
    float advancePastLine = 5;
    // A rock behind the miner counts as this much farther away.
    float behindPenalty = 15;
    // Walking that gains less than stuckDistance in stuckSeconds is blocked: step aside.
    float stuckSeconds = 2.5f;
    float stuckDistance = 0.4f;
    float sidestepSeconds = 0.8f;
    float sidestepLength = 5;
    // Seconds between two TNT throws (the count takes a frame to drop).
    float tntInterval = 1.5f;
    // Seconds a person spends on the level-complete card (it grows in for 0.6 s) before continuing.
    float levelCompleteReadSeconds = 1.5f;
};

struct PlayerAction {
    enum class Kind {
        Stand,  // pointer up: the miner stops and swings at a rock in reach
        Walk,   // drag towards a world point
        Click,  // press and release on a screen point
    };
    Kind kind = Kind::Stand;
    platform::Vector3 walkTowards;
    platform::Vector2 clickAt;

    static PlayerAction Stand() { return {}; }
    static PlayerAction Walk(const platform::Vector3& towards) { return {Kind::Walk, towards, {}}; }
    static PlayerAction Click(const platform::Vector2& at) { return {Kind::Click, {}, at}; }
};

enum class AutoplayGoal { Mine, CollectChunks, Deposit, Upgrade, Advance };
const char* ToString(AutoplayGoal goal);

class AutoplayDecisions {
  public:
    explicit AutoplayDecisions(const AutoplaySettings& settings = {}) : settings_(settings) {}

    // Called once per frame with what the player sees then.
    PlayerAction Decide(const GameSnapshot& seen);

    AutoplayGoal goal() const { return goal_; }
    std::optional<std::int64_t> targetRock() const { return target_; }

  private:
    // The action of the current goal; it may change the goal instead (Decide then asks again).
    PlayerAction Act(const GameSnapshot& seen);
    void EnterLevel(const GameSnapshot& seen);
    void SetGoal(AutoplayGoal goal, const GameSnapshot& seen);
    // No rock left worth trying, or the level's time is up.
    bool MinedOut(const GameSnapshot& seen) const;
    bool CanAffordUpgrade(const GameSnapshot& seen) const;
    bool ShouldUpgrade(const GameSnapshot& seen) const;
    // Where mining goes on once a trip ends: more mining, or the forge, upgrades and on.
    AutoplayGoal GoalAfterTrip(const GameSnapshot& seen) const;
    const SeenRock* FindRock(const GameSnapshot& seen, std::int64_t id) const;
    const SeenRock* ChooseRock(const GameSnapshot& seen) const;
    void GiveUpTarget();

    PlayerAction Mine(const GameSnapshot& seen);
    PlayerAction CollectChunks(const GameSnapshot& seen);
    PlayerAction Deposit(const GameSnapshot& seen);
    PlayerAction Upgrade(const GameSnapshot& seen);
    PlayerAction Advance(const GameSnapshot& seen);
    // A walk, turned aside for a moment when the miner makes no headway.
    PlayerAction WalkTo(const GameSnapshot& seen, const platform::Vector3& towards);
    PlayerAction StandStill();
    PlayerAction ClickOn(const SeenButton& button);

    AutoplaySettings settings_;
    AutoplayGoal goal_ = AutoplayGoal::Mine;
    float goalSince_ = 0;
    int levelIndex_ = -1;
    float levelSince_ = 0;
    std::set<std::int64_t> givenUp_;
    std::optional<std::int64_t> target_;
    float targetSince_ = 0;
    std::optional<float> inReachSince_;
    std::optional<float> arrivedSince_;  // at the forge or the upgrade area
    std::optional<float> lastTntThrow_;
    std::optional<float> levelCompleteSince_;
    // Given up for the current level after a trip there failed.
    bool forgeUnreachable_ = false;
    bool upgradeUnreachable_ = false;
    // Headway while walking.
    bool walking_ = false;
    platform::Vector3 headwayFrom_;
    float headwaySince_ = 0;
    float sidestepUntil_ = -1;
    float sidestepSign_ = 1;
    platform::Vector3 sidestepTowards_;
};

}  // namespace velm::app
