/*
 * Chooses the scripted player's next pointer action from one snapshot of the game, as a small
 * state machine over goals. Decide answers open panels first and then asks the current goal's
 * method, which either returns an action or switches the goal, and the new goal is asked within
 * the same frame. Waits and trips are bounded by time limits; what fails them, a rock, the forge
 * or the upgrade area, is given up until the next level. The timers hold snapshot times, so
 * snapshots must arrive in time order.
 */
#include "app/mining_game/autoplay/AutoplayDecisions.h"

#include <cmath>

namespace velm::app {

using platform::Vector3;

namespace {

// Trips to the forge or the upgrade area that take longer than this are given up for the level.
constexpr float TRIP_LIMIT = 60;
// The game deposits within 10 units of the forge's burn point; a little less to be sure.
constexpr float GAME_DEPOSIT_REACH = 9.5f;
// Goal changes within one frame settle in a few steps; more means a cycle.
constexpr int MAX_GOAL_CHANGES_PER_FRAME = 4;

// Ignores height, so a target above or below the miner counts as near once he stands level with it
// in x and z.
float GroundDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

const char* ToString(AutoplayGoal goal) {
    switch (goal) {
        case AutoplayGoal::Mine:
            return "Mine";
        case AutoplayGoal::CollectChunks:
            return "CollectChunks";
        case AutoplayGoal::Deposit:
            return "Deposit";
        case AutoplayGoal::Upgrade:
            return "Upgrade";
        case AutoplayGoal::Advance:
            return "Advance";
    }
    return "?";
}

PlayerAction AutoplayDecisions::Decide(const GameSnapshot& seen) {
    // Nothing else is touched here, so goal and timers survive a pause in play.
    if (!seen.playing) return StandStill();
    // Must precede every other decision: given-up rocks and unreachable flags belong to the level
    // just left.
    if (seen.levelIndex != levelIndex_) EnterLevel(seen);

    // What the screen asks comes first, as it would for a person.
    if (seen.rewardPanelShown)
        return seen.closeRewardButton.clickable ? ClickOn(seen.closeRewardButton) : StandStill();
    if (seen.levelCompletePanelShown) {
        // The first frame with the panel starts the reading time; later frames keep that start.
        if (!levelCompleteSince_) levelCompleteSince_ = seen.time;
        const bool read = seen.time - *levelCompleteSince_ >= settings_.levelCompleteReadSeconds;
        return read && seen.continueButton.clickable ? ClickOn(seen.continueButton) : StandStill();
    }
    // Cleared once the panel is gone, so the next one gets its full reading time.
    levelCompleteSince_.reset();
    // Independent of the goal: an affordable upgrade is bought whenever its panel happens to be
    // open.
    if (seen.upgradePanelShown && seen.upgradeButton.clickable && CanAffordUpgrade(seen))
        return ClickOn(seen.upgradeButton);

    // An action counts only if the goal survived the call that produced it. For example, Mine
    // finds its rock broken and switches to CollectChunks, which sees no chunks coming and
    // switches back to Mine, which picks the next rock: three calls, one action.
    for (int changes = 0; changes < MAX_GOAL_CHANGES_PER_FRAME; ++changes) {
        const AutoplayGoal before = goal_;
        PlayerAction action = Act(seen);
        if (goal_ == before) return action;
    }
    // The goal reached last is kept, and the next frame goes on from it.
    return StandStill();
}

PlayerAction AutoplayDecisions::Act(const GameSnapshot& seen) {
    switch (goal_) {
        case AutoplayGoal::Mine:
            return Mine(seen);
        case AutoplayGoal::CollectChunks:
            return CollectChunks(seen);
        case AutoplayGoal::Deposit:
            return Deposit(seen);
        case AutoplayGoal::Upgrade:
            return Upgrade(seen);
        case AutoplayGoal::Advance:
            return Advance(seen);
    }
    return StandStill();
}

// Forgets what was learned about the previous level. The time of the last TNT throw stays, so the
// throwing interval runs on across levels.
void AutoplayDecisions::EnterLevel(const GameSnapshot& seen) {
    levelIndex_ = seen.levelIndex;
    levelSince_ = seen.time;
    givenUp_.clear();
    target_.reset();
    forgeUnreachable_ = false;
    upgradeUnreachable_ = false;
    walking_ = false;
    // A time before zero means that no sidestep is under way.
    sidestepUntil_ = -1;
    SetGoal(AutoplayGoal::Mine, seen);
}

// Restarts the goal's clock and clears both arrival timers, so time waited under one goal is not
// charged to the next.
void AutoplayDecisions::SetGoal(AutoplayGoal goal, const GameSnapshot& seen) {
    goal_ = goal;
    goalSince_ = seen.time;
    arrivedSince_.reset();
    inReachSince_.reset();
}

// True when the level's time budget is spent, even with rocks standing, or when every rock seen
// has been given up; an empty list counts as mined out.
bool AutoplayDecisions::MinedOut(const GameSnapshot& seen) const {
    if (seen.time - levelSince_ > settings_.levelTimeBudget) return true;
    for (const SeenRock& rock : seen.rocks)
        if (givenUp_.count(rock.id) == 0) return false;
    return true;
}

bool AutoplayDecisions::CanAffordUpgrade(const GameSnapshot& seen) const {
    // A free level would be bought without end.
    return seen.upgradeCost > 0 && seen.money >= seen.upgradeCost;
}

// True also guarantees that upgradeArea is set, which Upgrade relies on when it dereferences it.
bool AutoplayDecisions::ShouldUpgrade(const GameSnapshot& seen) const {
    return CanAffordUpgrade(seen) && seen.upgradeArea && !upgradeUnreachable_;
}

// While rocks remain, only a large enough load is worth a trip. Once mined out, any ore is
// deposited first, so that its money can count towards an upgrade before the level is left.
AutoplayGoal AutoplayDecisions::GoalAfterTrip(const GameSnapshot& seen) const {
    const bool canDeposit = seen.forge && !forgeUnreachable_;
    if (!MinedOut(seen)) {
        if (canDeposit && seen.carriedOre >= settings_.depositAtCarriedOre) return AutoplayGoal::Deposit;
        return AutoplayGoal::Mine;
    }
    if (canDeposit && seen.carriedOre > 0) return AutoplayGoal::Deposit;
    if (ShouldUpgrade(seen)) return AutoplayGoal::Upgrade;
    return AutoplayGoal::Advance;
}

// The pointer leads into the snapshot and must not outlive it; that is why the target is
// remembered by id.
const SeenRock* AutoplayDecisions::FindRock(const GameSnapshot& seen, std::int64_t id) const {
    for (const SeenRock& rock : seen.rocks)
        if (rock.id == id) return &rock;
    return nullptr;
}

const SeenRock* AutoplayDecisions::ChooseRock(const GameSnapshot& seen) const {
    // A rock the miner can already swing at beats any other; then the nearest, ahead before behind.
    constexpr float IN_REACH_BONUS = 1e6f;
    const SeenRock* best = nullptr;
    float bestScore = 0;
    for (const SeenRock& rock : seen.rocks) {
        if (givenUp_.count(rock.id) != 0) continue;
        float score = GroundDistance(rock.position, seen.minerPosition);
        // Larger z is ahead. A rock more than 1 unit behind scores its distance plus the penalty,
        // so it wins only if those ahead are farther than that sum.
        if (rock.position.z < seen.minerPosition.z - 1) score += settings_.behindPenalty;
        // A rock in reach at distance 3 scores -999997, below any rock out of reach at ordinary
        // distances, while distance still ranks several in reach.
        if (rock.inReach) score -= IN_REACH_BONUS;
        if (best == nullptr || score < bestScore) {
            best = &rock;
            bestScore = score;
        }
    }
    return best;
}

// The id stays in givenUp_ until the next level, so ChooseRock will not offer this rock again.
void AutoplayDecisions::GiveUpTarget() {
    if (target_) givenUp_.insert(*target_);
    target_.reset();
    inReachSince_.reset();
}

PlayerAction AutoplayDecisions::Mine(const GameSnapshot& seen) {
    if (target_ && FindRock(seen, *target_) == nullptr) {
        // The rock broke: its ore is on the way.
        target_.reset();
        SetGoal(AutoplayGoal::CollectChunks, seen);
        return StandStill();
    }
    // Also interrupts a rock in progress when the load is large enough or the time budget has run
    // out.
    if (const AutoplayGoal next = GoalAfterTrip(seen); next != AutoplayGoal::Mine) {
        SetGoal(next, seen);
        return StandStill();
    }
    if (!target_) {
        const SeenRock* chosen = ChooseRock(seen);
        if (chosen == nullptr) return StandStill();
        target_ = chosen->id;
        targetSince_ = seen.time;
        inReachSince_.reset();
    }
    // Cannot be null: the target was either found in this snapshot above or just chosen from it.
    const SeenRock& rock = *FindRock(seen, *target_);
    if (rock.inReach) {
        // Keeps the walking clock fresh, so a miner pushed out of reach gets the whole
        // reachTimeout to return.
        targetSince_ = seen.time;
        if (!inReachSince_) inReachSince_ = seen.time;
        // Counts unbroken time in reach only, as leaving reach clears the timer.
        if (seen.time - *inReachSince_ > settings_.strikeTimeout) {
            GiveUpTarget();
            return StandStill();
        }
        const bool tntReady = !lastTntThrow_ || seen.time - *lastTntThrow_ >= settings_.tntInterval;
        if (seen.carriedTnt > 0 && seen.throwTntButton.clickable && tntReady) {
            lastTntThrow_ = seen.time;
            return ClickOn(seen.throwTntButton);
        }
        return StandStill();
    }
    inReachSince_.reset();
    if (seen.time - targetSince_ > settings_.reachTimeout) {
        GiveUpTarget();
        return StandStill();
    }
    return WalkTo(seen, rock.position);
}

PlayerAction AutoplayDecisions::CollectChunks(const GameSnapshot& seen) {
    // The time limit covers chunks that never arrive, for instance ones stuck somewhere.
    if (seen.chunksComing == 0 || seen.time - goalSince_ > settings_.chunkWaitLimit)
        SetGoal(GoalAfterTrip(seen), seen);
    return StandStill();
}

PlayerAction AutoplayDecisions::Deposit(const GameSnapshot& seen) {
    if (!seen.forge || forgeUnreachable_) {
        SetGoal(GoalAfterTrip(seen), seen);
        return StandStill();
    }
    // Unlike the other distances here, this one includes height.
    const float distance = Vector3::Distance(seen.minerPosition, *seen.forge);
    // The money counts once the last icon has reached the forge.
    const bool done = seen.carriedOre == 0 && seen.oreIconsInFlight == 0;
    const bool stayedLongEnough = arrivedSince_ && seen.time - *arrivedSince_ > settings_.depositWaitLimit;
    // The game deposits within its own reach, so a miner held short of the stand distance by the
    // forge's walls may be done already.
    if ((done && distance < GAME_DEPOSIT_REACH) || stayedLongEnough) {
        // Still carrying after the wait: this forge takes nothing, so stop coming back to it.
        if (seen.carriedOre > 0) forgeUnreachable_ = true;
        // The flag above must be set first, or GoalAfterTrip could send the miner straight back
        // here. An affordable upgrade goes ahead of the remaining rocks at this point, which
        // GoalAfterTrip alone would not do.
        SetGoal(ShouldUpgrade(seen) ? AutoplayGoal::Upgrade : GoalAfterTrip(seen), seen);
        return StandStill();
    }
    if (distance > settings_.forgeStandDistance) {
        arrivedSince_.reset();
        // Measured from the start of the goal, so stepping in and out of range does not extend it.
        if (seen.time - goalSince_ > TRIP_LIMIT) {
            forgeUnreachable_ = true;
            SetGoal(GoalAfterTrip(seen), seen);
            return StandStill();
        }
        return WalkTo(seen, *seen.forge);
    }
    if (!arrivedSince_) arrivedSince_ = seen.time;
    return StandStill();
}

PlayerAction AutoplayDecisions::Upgrade(const GameSnapshot& seen) {
    // Also the normal way out: after a purchase the money may no longer cover the next cost.
    if (!ShouldUpgrade(seen)) {
        SetGoal(GoalAfterTrip(seen), seen);
        return StandStill();
    }
    // An open panel counts as arrival wherever the miner stands.
    const bool there = seen.upgradePanelShown || GroundDistance(seen.minerPosition, *seen.upgradeArea) <=
                                                     settings_.upgradeAreaStandDistance;
    if (!there) {
        arrivedSince_.reset();
        if (seen.time - goalSince_ > TRIP_LIMIT) {
            upgradeUnreachable_ = true;
            SetGoal(GoalAfterTrip(seen), seen);
            return StandStill();
        }
        return WalkTo(seen, *seen.upgradeArea);
    }
    // At the area, but no panel (or no button on it) to buy with.
    if (!arrivedSince_) arrivedSince_ = seen.time;
    // Decide clicks a usable button before this goal is asked, so time passes here only while
    // there is nothing to click.
    if (seen.time - *arrivedSince_ > settings_.upgradePanelWaitLimit) {
        upgradeUnreachable_ = true;
        SetGoal(GoalAfterTrip(seen), seen);
    }
    return StandStill();
}

// Never changes the goal itself; entering the next level does that.
PlayerAction AutoplayDecisions::Advance(const GameSnapshot& seen) {
    // The last level never completes: nothing is left to walk to.
    if (!std::isfinite(seen.levelCompleteZ)) return StandStill();
    const float x = seen.nextBase ? seen.nextBase->x : seen.minerPosition.x;
    // Aims beyond the line so that the miner crosses it: with the line at z 100 and
    // advancePastLine at 5, he heads for z 105.
    return WalkTo(seen, Vector3(x, seen.minerPosition.y, seen.levelCompleteZ + settings_.advancePastLine));
}

PlayerAction AutoplayDecisions::WalkTo(const GameSnapshot& seen, const Vector3& towards) {
    // The first step after standing or clicking starts a new headway measurement, so time spent
    // still is not taken for being stuck.
    if (!walking_) {
        walking_ = true;
        headwayFrom_ = seen.minerPosition;
        headwaySince_ = seen.time;
    }
    if (seen.time < sidestepUntil_) return PlayerAction::Walk(sidestepTowards_);
    // Headway is the distance from the last mark, not the path walked, so jittering against a wall
    // still counts as blocked.
    if (GroundDistance(seen.minerPosition, headwayFrom_) > settings_.stuckDistance) {
        headwayFrom_ = seen.minerPosition;
        headwaySince_ = seen.time;
    } else if (seen.time - headwaySince_ > settings_.stuckSeconds) {
        // Blocked: step aside, to alternate sides on each try, then head on again.
        Vector3 ahead = towards - seen.minerPosition;
        ahead.y = 0;
        ahead = ahead.normalized();
        // Straight above or below the goal there is no level direction; forward stands in, so that
        // the sidestep has a length.
        if (ahead == Vector3::zero) ahead = Vector3::forward;
        // A quarter turn on the ground: ahead (0, 0, 1) gives side (1, 0, 0), and (-1, 0, 0) on
        // the next try.
        const Vector3 side = Vector3(ahead.z, 0, -ahead.x) * sidestepSign_;
        sidestepSign_ = -sidestepSign_;
        sidestepTowards_ = seen.minerPosition + side * settings_.sidestepLength;
        sidestepUntil_ = seen.time + settings_.sidestepSeconds;
        headwayFrom_ = seen.minerPosition;
        // Set in the future on purpose: the stuck time starts counting only when the sidestep
        // ends.
        headwaySince_ = sidestepUntil_;
        return PlayerAction::Walk(sidestepTowards_);
    }
    return PlayerAction::Walk(towards);
}

PlayerAction AutoplayDecisions::StandStill() {
    walking_ = false;
    return PlayerAction::Stand();
}

PlayerAction AutoplayDecisions::ClickOn(const SeenButton& button) {
    walking_ = false;
    return PlayerAction::Click(button.centre);
}

}  // namespace velm::app
