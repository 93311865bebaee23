// The scripted player's decisions, on hand-made pictures of the game.

#include <gtest/gtest.h>

#include <limits>

#include "app/mining_game/autoplay/AutoplayDecisions.h"

namespace velm::app {
namespace {

using platform::Vector2;
using platform::Vector3;
using Kind = PlayerAction::Kind;

// The time between two snapshots, and the unit in which the helpers below measure their waits.
constexpr float FRAME = 1.0f / 60.0f;
// The four centres all differ, so the position of a click tells which button was meant.
const Vector2 UPGRADE_BUTTON{500, 300};
const Vector2 THROW_BUTTON{900, 200};
const Vector2 CONTINUE_BUTTON{540, 900};
const Vector2 CLOSE_BUTTON{540, 400};

// A test changes the snapshot, asks for the next frame's action and compares it. The snapshot does
// not react to actions: money, ore and positions change when the test changes them, while the
// decisions object carries its timers and its target from frame to frame.
class AutoplayDecisionsTest : public ::testing::Test {
  protected:
    // Level 0 with its base at the origin: the forge at (3, 0, 2), the upgrade area at (-3, 0, 2),
    // the next level's base at z 60; the miner stands at (0, 0, 5) with 100 money and a price of 50.
    AutoplayDecisionsTest() {
        seen_.playing = true;
        seen_.levelIndex = 0;
        seen_.minerPosition = Vector3(0, 0, 5);
        seen_.forge = Vector3(3, 0, 2);
        seen_.upgradeArea = Vector3(-3, 0, 2);
        seen_.nextBase = Vector3(1, 0, 60);
        seen_.levelCompleteZ = 60;
        seen_.money = 100;
        seen_.upgradeCost = 50;
        seen_.upgradeButton.centre = UPGRADE_BUTTON;
        seen_.throwTntButton.centre = THROW_BUTTON;
        seen_.continueButton.centre = CONTINUE_BUTTON;
        seen_.closeRewardButton.centre = CLOSE_BUTTON;
    }

    // One frame later.
    PlayerAction Next() {
        // Time moves before the decision, so no two calls see the same moment.
        seen_.time += FRAME;
        return decisions_.Decide(seen_);
    }
    // Frames for about `seconds` (callers keep clear of the exact moment a timer runs out); the
    // last frame's action.
    PlayerAction For(float seconds) {
        PlayerAction action;
        // The cast drops part frames: 0.11 seconds is 6.6 frames and runs 6. Less than one frame
        // runs none and returns a default action.
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame)
            action = Next();
        return action;
    }
    // Clicks at `at` over about `seconds` of frames.
    int ClicksAt(const Vector2& at, float seconds) {
        int clicks = 0;
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
            const PlayerAction action = Next();
            // A click at another position counts as 0, just like standing or walking.
            clicks += action.kind == Kind::Click && action.clickAt == at ? 1 : 0;
        }
        return clicks;
    }
    void Use(const AutoplaySettings& settings) {
        settings_ = settings;
        // A new object forgets the old one's timers and target. It is built from the member and
        // not the argument, so it matches the settings that tests read their limits from.
        decisions_ = AutoplayDecisions(settings_);
    }
    // Ids should be unique in a test: RockWithId returns the first match, while Break removes all
    // of them.
    void Rock(std::int64_t id, const Vector3& at, bool inReach = false) {
        seen_.rocks.push_back({id, at, inReach});
    }
    SeenRock& RockWithId(std::int64_t id) {
        for (SeenRock& rock : seen_.rocks)
            if (rock.id == id) return rock;
        // A mistyped id fails the test here and does not quietly change nothing.
        throw std::logic_error("no such rock");
    }
    void Break(std::int64_t id) {
        std::erase_if(seen_.rocks, [&](const SeenRock& r) { return r.id == id; });
    }

    static void ExpectWalk(const PlayerAction& action, const Vector3& towards) {
        // A fatal assertion leaves just this helper, so the lines after the call in the test still
        // run. Height is not compared.
        ASSERT_EQ(Kind::Walk, action.kind);
        EXPECT_NEAR(towards.x, action.walkTowards.x, 1e-4f);
        EXPECT_NEAR(towards.z, action.walkTowards.z, 1e-4f);
    }
    static void ExpectClick(const PlayerAction& action, const Vector2& at) {
        ASSERT_EQ(Kind::Click, action.kind);
        EXPECT_EQ(at, action.clickAt);
    }

    GameSnapshot seen_;
    AutoplaySettings settings_;
    // Built from settings_, so it has to be declared after it.
    AutoplayDecisions decisions_{settings_};
};

TEST_F(AutoplayDecisionsTest, OpenPanelsAreAnsweredBeforeAnythingElse) {
    // Gives the miner somewhere to go, so that a panel which is passed over shows as Walk and not
    // as Stand.
    Rock(1, Vector3(0, 0, 10));
    struct Case {
        const char* what;
        bool reward, complete, upgrade, clickable;
        float money;
        Kind kind;
        Vector2 at;
    };
    // The panels are peeled off one by one, and each row expects the answer to the first one still
    // open. The price stays at 50: money of 50 buys and 49 walks on. In the last row the reward
    // panel is open without a usable button, and the player stands and ignores the rock.
    const Case cases[] = {
        {"the reward panel is closed", true, true, true, true, 100, Kind::Click, CLOSE_BUTTON},
        {"then the level-complete card is read", false, true, true, true, 100, Kind::Stand, {}},
        {"an affordable upgrade is bought", false, false, true, true, 100, Kind::Click, UPGRADE_BUTTON},
        {"a price equal to the money is affordable", false, false, true, true, 50, Kind::Click,
         UPGRADE_BUTTON},
        {"too little money buys nothing", false, false, true, true, 49, Kind::Walk, {}},
        {"a panel without its button waits", true, false, false, false, 100, Kind::Stand, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen_.rewardPanelShown = c.reward;
        seen_.levelCompletePanelShown = c.complete;
        seen_.upgradePanelShown = c.upgrade;
        // All three buttons switch together, so the order of the panels alone decides which one is
        // clicked.
        seen_.closeRewardButton.clickable = seen_.continueButton.clickable = seen_.upgradeButton.clickable =
            c.clickable;
        seen_.money = c.money;
        const PlayerAction action = Next();
        EXPECT_EQ(c.kind, action.kind);
        // Rows that expect no click leave the position empty, so it is not compared.
        if (c.kind == Kind::Click) {
            EXPECT_EQ(c.at, action.clickAt);
        }
    }
}

// Like a person, the player reads the level's figures on the card before it continues, and reads
// the next card afresh.
TEST_F(AutoplayDecisionsTest, TheLevelCompleteCardIsReadBeforeContinuing) {
    seen_.levelCompletePanelShown = true;
    seen_.continueButton.clickable = true;
    const float read = settings_.levelCompleteReadSeconds;
    // Stops 0.1 seconds short of the reading time; the next 0.2 seconds carry it past, so the
    // first click has to fall in that window.
    EXPECT_EQ(Kind::Stand, For(read - 0.1f).kind);
    EXPECT_GT(ClicksAt(CONTINUE_BUTTON, 0.2f), 0);
    seen_.levelCompletePanelShown = false;
    // One frame without the card is what lets the player see it close. Without this call both
    // showings would look like one long one.
    Next();
    seen_.levelCompletePanelShown = true;
    EXPECT_EQ(0, ClicksAt(CONTINUE_BUTTON, read - 0.1f));
    EXPECT_GT(ClicksAt(CONTINUE_BUTTON, 0.2f), 0);
}

TEST_F(AutoplayDecisionsTest, AFreeUpgradeIsNeverBought) {
    Rock(1, Vector3(0, 0, 10));
    seen_.upgradePanelShown = seen_.upgradeButton.clickable = true;
    // With 100 money a price of 0 would pass as affordable, so the refusal has to come from the
    // price itself.
    seen_.upgradeCost = 0;
    EXPECT_EQ(Kind::Walk, Next().kind);
}

TEST_F(AutoplayDecisionsTest, WalksToTheNearestRockAheadThenStandsAtItSoTheMinerSwings) {
    Rock(1, Vector3(0, 0, 1));    // 4 behind
    Rock(2, Vector3(2, 0, 12));   // 7.3 ahead
    Rock(3, Vector3(-9, 0, 14));  // 12.7 ahead
    // Rock 1 is the closest of the three, but it lies behind the miner at z 5, so the nearest of
    // those ahead is taken.
    ExpectWalk(Next(), Vector3(2, 0, 12));
    EXPECT_EQ(2, decisions_.targetRock());
    // The miner has not moved, so it is the flag and not the distance that makes it stop.
    RockWithId(2).inReach = true;
    EXPECT_EQ(Kind::Stand, Next().kind);
    EXPECT_EQ(AutoplayGoal::Mine, decisions_.goal());
}

TEST_F(AutoplayDecisionsTest, ARockAlreadyInReachIsMinedFirst) {
    Rock(1, Vector3(0, 0, 8));
    // Both rocks are 3 away from the miner at z 5, so distance cannot decide between them.
    Rock(2, Vector3(0, 0, 2), true);  // behind, but the miner can swing at it now
    EXPECT_EQ(Kind::Stand, Next().kind);
    EXPECT_EQ(2, decisions_.targetRock());
}

TEST_F(AutoplayDecisionsTest, WaitsForTheChunksOfABrokenRockThenGoesOn) {
    Rock(1, Vector3(0, 0, 7), true);
    Rock(2, Vector3(0, 0, 20));
    EXPECT_EQ(Kind::Stand, Next().kind);
    Break(1);
    seen_.chunksComing = 4;
    EXPECT_EQ(Kind::Stand, Next().kind);
    EXPECT_EQ(AutoplayGoal::CollectChunks, decisions_.goal());
    // Depends on chunkWaitLimit being longer than these two seconds; a shorter limit would end the
    // wait here.
    EXPECT_EQ(Kind::Stand, For(2).kind);
    seen_.chunksComing = 0;
    ExpectWalk(Next(), Vector3(0, 0, 20));
    EXPECT_EQ(AutoplayGoal::Mine, decisions_.goal());
}

TEST_F(AutoplayDecisionsTest, ChunksThatNeverArriveAreWaitedForOnlySoLong) {
    Rock(1, Vector3(0, 0, 7), true);
    Rock(2, Vector3(0, 0, 20));
    Next();
    Break(1);
    // The count stays at 1 to the end, so the wait can end by its time limit alone.
    seen_.chunksComing = 1;
    Next();
    EXPECT_EQ(Kind::Stand, For(settings_.chunkWaitLimit - 0.1f).kind);
    ExpectWalk(For(0.2f), Vector3(0, 0, 20));
}

TEST_F(AutoplayDecisionsTest, ThrowsCarriedTntAtTheRockItMinesSpacedOut) {
    Rock(1, Vector3(0, 0, 7), true);
    seen_.carriedTnt = 2;
    seen_.throwTntButton.clickable = true;
    ExpectClick(Next(), THROW_BUTTON);
    EXPECT_EQ(0, ClicksAt(THROW_BUTTON, settings_.tntInterval - 0.1f)) << "the next throw waits";
    // The window runs from 0.1 before the interval ends to 0.1 after it, which leaves room for one
    // throw. The carried count stays at 2, as the snapshot does not use it up.
    EXPECT_EQ(1, ClicksAt(THROW_BUTTON, 0.2f));
    seen_.carriedTnt = 0;
    // The button is still clickable over two whole intervals, so it is the empty count that stops
    // the throws.
    EXPECT_EQ(0, ClicksAt(THROW_BUTTON, settings_.tntInterval * 2));
}

TEST_F(AutoplayDecisionsTest, TntIsNotThrownWhileWalking) {
    // Twelve ahead of the miner and out of reach; TNT and button are both ready, so walking is the
    // one thing that holds the throw back.
    Rock(1, Vector3(0, 0, 17));
    seen_.carriedTnt = 1;
    seen_.throwTntButton.clickable = true;
    EXPECT_EQ(Kind::Walk, Next().kind);
}

TEST_F(AutoplayDecisionsTest, EnoughOreSendsThePlayerToTheForgeUntilItIsDepositedAndCounted) {
    Rock(1, Vector3(0, 0, 30));
    seen_.minerPosition = Vector3(0, 0, 25);
    seen_.carriedOre = settings_.depositAtCarriedOre;
    // The rock is just 5 ahead and the forge 23 back along z, yet the full load wins.
    ExpectWalk(Next(), *seen_.forge);
    EXPECT_EQ(AutoplayGoal::Deposit, decisions_.goal());
    seen_.minerPosition = Vector3(3, 0, 8);  // 6 from the burn point
    EXPECT_EQ(Kind::Stand, Next().kind);
    seen_.carriedOre = 0;
    seen_.oreIconsInFlight = 3;
    // Also below the price of 50, so that once the icons have landed the trip leads back to mining
    // and not to the upgrade area.
    seen_.money = 10;  // the icons' money is not in yet
    EXPECT_EQ(Kind::Stand, Next().kind);
    EXPECT_EQ(AutoplayGoal::Deposit, decisions_.goal());
    seen_.oreIconsInFlight = 0;
    ExpectWalk(Next(), Vector3(0, 0, 30));
    EXPECT_EQ(AutoplayGoal::Mine, decisions_.goal());
}

TEST_F(AutoplayDecisionsTest, ADepositDoneWithinTheGamesReachEndsTheTripShortOfTheForge) {
    Rock(1, Vector3(0, 0, 30));
    seen_.minerPosition = Vector3(0, 0, 25);
    seen_.money = 0;
    seen_.carriedOre = settings_.depositAtCarriedOre;
    ExpectWalk(Next(), *seen_.forge);
    // Nine is too far to stop, while the test above stops at 6. With the ore gone, the next frame
    // turns back from this same spot, so the trip ends on the deposit and not on arrival.
    seen_.minerPosition = Vector3(3, 0, 11);  // held 9 away by the forge's walls, depositing
    ExpectWalk(Next(), *seen_.forge);
    seen_.carriedOre = 0;
    ExpectWalk(Next(), Vector3(0, 0, 30));
    EXPECT_EQ(AutoplayGoal::Mine, decisions_.goal());
}

TEST_F(AutoplayDecisionsTest, AfterDepositingItBuysUpgradesWhileTheMoneyLasts) {
    Rock(1, Vector3(0, 0, 30));
    seen_.minerPosition = Vector3(3, 0, 4);
    seen_.carriedOre = settings_.depositAtCarriedOre;
    EXPECT_EQ(Kind::Stand, Next().kind);
    seen_.carriedOre = 0;
    seen_.money = 120;
    ExpectWalk(Next(), *seen_.upgradeArea);
    EXPECT_EQ(AutoplayGoal::Upgrade, decisions_.goal());
    seen_.minerPosition = Vector3(-2, 0, 3);
    seen_.upgradePanelShown = seen_.upgradeButton.clickable = true;
    ExpectClick(Next(), UPGRADE_BUTTON);
    // Each purchase is played by hand at the fixed price of 50: 120, then 70, then 20. At 20 the
    // panel is still open and clickable, but the player walks off to the rock.
    seen_.money = 70;
    ExpectClick(Next(), UPGRADE_BUTTON);
    seen_.money = 20;
    ExpectWalk(Next(), Vector3(0, 0, 30));
    EXPECT_EQ(AutoplayGoal::Mine, decisions_.goal());
}

TEST_F(AutoplayDecisionsTest, AnUpgradeAreaWithoutAPanelIsGivenUpForTheLevel) {
    // No rocks, money to spend.
    seen_.minerPosition = Vector3(3, 0, 4);
    seen_.money = 120;
    ExpectWalk(Next(), *seen_.upgradeArea);
    EXPECT_EQ(AutoplayGoal::Upgrade, decisions_.goal());
    seen_.minerPosition = *seen_.upgradeArea;
    EXPECT_EQ(Kind::Stand, For(settings_.upgradePanelWaitLimit - 0.1f).kind);
    const float line = seen_.levelCompleteZ + settings_.advancePastLine;
    // The money is still 120 here, so the failed visit has to be remembered or the player would
    // turn straight back. With no rocks it heads for the next base's x of 1 and a z beyond 60.
    ExpectWalk(For(0.2f), Vector3(seen_.nextBase->x, 0, line));
    EXPECT_EQ(AutoplayGoal::Advance, decisions_.goal());
}

TEST_F(AutoplayDecisionsTest, WhenTheRocksAreUsedUpItDepositsThenWalksPastTheNextBase) {
    Rock(1, Vector3(0, 0, 30), true);
    seen_.minerPosition = Vector3(0, 0, 28);
    seen_.money = 0;
    // Lets the player take the rock as its target before it breaks.
    Next();
    Break(1);
    // Ore left over when the rocks run out is brought to the forge before the level is left.
    seen_.carriedOre = 5;
    ExpectWalk(Next(), *seen_.forge);
    EXPECT_EQ(AutoplayGoal::Deposit, decisions_.goal());
    seen_.minerPosition = Vector3(3, 0, 3);
    seen_.carriedOre = 0;
    const float line = seen_.levelCompleteZ + settings_.advancePastLine;
    ExpectWalk(Next(), Vector3(seen_.nextBase->x, 0, line));
    EXPECT_EQ(AutoplayGoal::Advance, decisions_.goal());
}

TEST_F(AutoplayDecisionsTest, OnTheLastLevelNothingIsLeftToWalkTo) {
    // Together with the missing next base this describes a last level. Adding advancePastLine to
    // infinity gives no point to walk to, so the player stands although its goal is Advance.
    seen_.levelCompleteZ = std::numeric_limits<float>::infinity();
    seen_.nextBase.reset();
    seen_.money = 0;
    EXPECT_EQ(Kind::Stand, Next().kind);
    EXPECT_EQ(AutoplayGoal::Advance, decisions_.goal());
}

TEST_F(AutoplayDecisionsTest, RocksThatCannotBeReachedOrBrokenAreGivenUp) {
    Rock(1, Vector3(0, 0, 8));
    Rock(2, Vector3(0, 0, 12));
    seen_.money = 0;
    ExpectWalk(Next(), Vector3(0, 0, 8));
    // The miner walks but never reaches rock 1 (moving, so no step aside).
    for (float t = 0; t <= settings_.reachTimeout + 0.1f; t += FRAME) {
        // About 3 units a second sideways, which counts as movement, so the reach timeout is what
        // ends the attempt.
        seen_.minerPosition.x += 0.05f;
        Next();
    }
    EXPECT_EQ(2, decisions_.targetRock());
    RockWithId(2).inReach = true;
    EXPECT_EQ(Kind::Stand, For(settings_.strikeTimeout - 0.1f).kind);
    EXPECT_EQ(2, decisions_.targetRock());
    // Passes the strike timeout. Both rocks are now given up although they are still in the
    // snapshot, so no target is left.
    For(0.2f);
    EXPECT_FALSE(decisions_.targetRock()) << "rock 2 never broke";
    EXPECT_EQ(AutoplayGoal::Advance, decisions_.goal());
}

TEST_F(AutoplayDecisionsTest, AMinerThatMakesNoHeadwayStepsAsideAlternately) {
    Rock(1, Vector3(0, 0, 25));
    ExpectWalk(Next(), Vector3(0, 0, 25));
    // Still short of stuckSeconds; the 0.2 seconds that follow go past it.
    ExpectWalk(For(settings_.stuckSeconds - 0.1f), Vector3(0, 0, 25));
    // Blocked (the miner never moves): the first step aside goes to the right of the way ahead.
    ExpectWalk(For(0.2f), Vector3(settings_.sidestepLength, 0, 5));
    // By the end of this the sidestep has run out and the player heads for the rock again. The
    // sidestep points keep the miner's own z of 5 and differ in the sign of x.
    ExpectWalk(For(settings_.sidestepSeconds), Vector3(0, 0, 25));
    // Still blocked: the next one goes to the left.
    ExpectWalk(For(settings_.stuckSeconds), Vector3(-settings_.sidestepLength, 0, 5));
}

TEST_F(AutoplayDecisionsTest, TheLevelsTimeBudgetEndsItsMining) {
    AutoplaySettings patient;
    // One rock is in reach the whole time, so the default strike timeout could end the mining
    // first. Twice the budget keeps it out of the way.
    patient.strikeTimeout = 2 * patient.levelTimeBudget;
    Use(patient);
    Rock(1, Vector3(0, 0, 8), true);
    seen_.money = 0;
    EXPECT_EQ(Kind::Stand, For(settings_.levelTimeBudget - 1).kind);
    EXPECT_EQ(AutoplayGoal::Mine, decisions_.goal());
    // Reaches about 0.1 seconds past the budget, with the rock still unbroken and in reach.
    For(1.1f);
    EXPECT_EQ(AutoplayGoal::Advance, decisions_.goal());
}

TEST_F(AutoplayDecisionsTest, ANewLevelStartsAfreshWithItsRocks) {
    Rock(1, Vector3(0, 0, 8));
    Rock(2, Vector3(0, 0, 12));
    Next();
    For(settings_.reachTimeout + 0.5f);  // rock 1 given up, miner standing still the whole time
    // The same two rocks with the same ids stay in the snapshot. Just the level index changes, and
    // that has to clear the list of rocks given up, or rock 2 would be chosen.
    seen_.levelIndex = 1;
    seen_.minerPosition = Vector3(0, 0, 5);
    ExpectWalk(Next(), Vector3(0, 0, 8));
    EXPECT_EQ(1, decisions_.targetRock());
}

TEST_F(AutoplayDecisionsTest, NothingIsDoneWithoutAGameToPlay) {
    seen_.playing = false;
    // An affordable upgrade, 50 against 100, that would be clicked if the game were being played.
    seen_.upgradePanelShown = seen_.upgradeButton.clickable = true;
    EXPECT_EQ(Kind::Stand, Next().kind);
}

}  // namespace
}  // namespace velm::app
