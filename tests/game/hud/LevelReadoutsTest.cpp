// The rules behind the HUD's level readouts: the progress bar's share, the missing-money text
// and a level's tally from frames of carried ore, money and broken rocks.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/LevelReadouts.h"

namespace {

struct ShareCase {
    const char* name;
    float startZ, baseZ, minerZ;
    float expected;
};

TEST(LevelProgressShareTest, CoversTheWayFromTheStartToTheNextBase) {
    const float none = std::numeric_limits<float>::max();
    // A level from z 10 to its next base at z 70: 60 long.
    const std::vector<ShareCase> cases = {
        {"at the start", 10, 70, 10, 0.0f},
        {"a quarter of the way (25 of 60)", 10, 70, 25, 0.25f},
        {"at the base", 10, 70, 70, 1.0f},
        {"behind the start (the miner backs into its base)", 10, 70, 4, 0.0f},
        {"past the base, before the level ends", 10, 70, 90, 1.0f},
        {"no next base", 10, none, 40, 0.0f},
        {"a way of no length", 10, 10, 10, 0.0f},
        {"a base behind the start", 10, 0, 5, 0.0f},
    };
    for (const ShareCase& c : cases)
        EXPECT_FLOAT_EQ(LevelProgressShare(c.startZ, c.baseZ, c.minerZ), c.expected) << c.name;
}

TEST(MissingMoneyTextTest, NamesTheShortfallInWholeCoinsOnlyWhenTheMoneyFallsShort) {
    struct Case {
        float cost, money;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {900, 450, "NEED 450"}, {900, 899.5f, "NEED 1"},  // half a coin short still cannot pay
        {900, 900, ""},         {900, 5000, ""},         {100, 0, "NEED 100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissingMoneyText(c.cost, c.money), c.expected) << c.cost << " with " << c.money;
}

// A level played frame by frame: the miner starts carrying 2 silver from before, picks up
// 3 silver and 1 gold, deposits everything (carried counts drop, money rises as the icons land),
// spends 900 on an upgrade, and breaks 2 rocks then 1. Collected: 3 silver, 1 gold; earned
// 5 * 10 + 25 = 75 (the purchase spends, it is no earning); rocks 3.
TEST(LevelTallyTest, CountsPickUpsEarningsAndBreaksOfTheLevelOnly) {
    using Counts = LevelTally::OreCounts;
    LevelTally tally;
    tally.Restart(Counts{0, 2, 0, 0, 0, 0}, 1000);
    tally.Frame(Counts{0, 4, 0, 0, 0, 0}, 1000, 2);
    tally.Frame(Counts{0, 5, 1, 0, 0, 0}, 1000, 0);
    tally.Frame(Counts{0, 0, 0, 0, 0, 0}, 1000, 1);  // deposited: the counts drop
    tally.Frame(Counts{0, 0, 0, 0, 0, 0}, 1050, 0);
    tally.Frame(Counts{0, 0, 0, 0, 0, 0}, 1075, 0);
    tally.Frame(Counts{0, 0, 0, 0, 0, 0}, 175, 0);  // an upgrade bought
    EXPECT_EQ(tally.ore()[1], 3);
    EXPECT_EQ(tally.ore()[2], 1);
    EXPECT_EQ(tally.rocksBroken(), 3);
    EXPECT_FLOAT_EQ(tally.moneyEarned(), 75);
    EXPECT_EQ(tally.SummaryText(), "SILVER 3  GOLD 1\nROCKS BROKEN 3\nMONEY EARNED 75");

    // A pick-up in the frame of a deposit: the count stays, yet one was picked up. The kind comes
    // from the deposit when known, else the lowest kind held is taken (deposited first).
    tally.Frame(Counts{0, 2, 1, 0, 0, 0}, 175, 0);
    tally.Frame(Counts{0, 2, 1, 0, 0, 0}, 175, 0, true, RockType::Gold);
    tally.Frame(Counts{0, 2, 1, 0, 0, 0}, 175, 0, true);
    EXPECT_EQ(tally.ore()[1], 3 + 2 + 1);
    EXPECT_EQ(tally.ore()[2], 1 + 1 + 1);

    // The next level counts from nothing again, whatever the miner still carries.
    tally.Restart(Counts{0, 0, 4, 0, 0, 0}, 175);
    EXPECT_EQ(tally.SummaryText(), "NO ORE\nROCKS BROKEN 0\nMONEY EARNED 0");
}

}  // namespace
