// Ore collected and deposited, from the carried counts and deposits seen frame by frame.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/mining_game/report/OreLedger.h"

namespace velm::app {
namespace {

// Feeds a fresh ledger one frame at a time and compares its totals. The ledger sees only the
// counts carried at the end of a frame, whether a deposit took place and perhaps its kind; from
// the change since the previous frame it works out how much was collected. A deposit hides one
// piece of ore from that change, so it is added back to the kind deposited. The frames must be fed
// in order, since each is measured against the one before.
struct Frame {
    OreLedger::Counts carried;  // Stone, Silver, Gold, Topaz, Ruby, Emerald
    bool deposited;
    std::optional<RockType> kind;
};

Frame Carrying(const OreLedger::Counts& carried) {
    return {carried, false, std::nullopt};
}
// Without a kind the ledger has to infer what was deposited from the counts themselves.
Frame Deposit(const OreLedger::Counts& carried, std::optional<RockType> kind) {
    return {carried, true, kind};
}

// The expected totals run over all the frames of a case, with collected in the same kind order as
// the carried counts.
struct Case {
    const char* what;
    std::vector<Frame> frames;
    OreLedger::Counts collected;
    int deposited;
};

TEST(OreLedgerTest, CollectionIsTheGainInACountPlusWhatWasDepositedOfIt) {
    // Worked example for the third case: gold goes from 0 to 1, which is one collected. It then
    // stays at 1 although one was deposited, so 1 - 1 + 1 = 1 more was collected, 2 in all.
    const Case cases[] = {
        {"gains are collections",
         {Carrying({0, 2, 0, 0, 0, 0}), Carrying({0, 3, 1, 0, 0, 0})},
         {0, 3, 1, 0, 0, 0},
         0},
        {"a deposit lowers the count without undoing the collection",
         {Carrying({0, 2, 0, 0, 0, 0}), Deposit({0, 1, 0, 0, 0, 0}, RockType::Silver)},
         {0, 2, 0, 0, 0, 0},
         1},
        {"collected and deposited in one frame",
         {Carrying({0, 0, 1, 0, 0, 0}), Deposit({0, 0, 1, 0, 0, 0}, RockType::Gold)},
         {0, 0, 2, 0, 0, 0},
         1},
        {"an unknown kind is the one whose count fell",
         {Carrying({0, 0, 2, 0, 1, 0}), Deposit({0, 0, 3, 0, 0, 0}, std::nullopt)},
         {0, 0, 3, 0, 1, 0},
         1},
        {"else the one the game deposits first: the lowest held",
         {Carrying({0, 0, 2, 0, 1, 0}), Deposit({0, 0, 2, 0, 1, 0}, std::nullopt)},
         {0, 0, 3, 0, 1, 0},
         1},
        {"ore collected and deposited in one frame, of a kind not known, is taken as silver",
         {Carrying({0, 0, 0, 0, 0, 0}), Deposit({0, 1, 0, 0, 0, 0}, std::nullopt)},
         {0, 2, 0, 0, 0, 0},
         1},
        {"a count that falls without a deposit collects nothing",
         {Carrying({0, 4, 0, 0, 0, 0}), Carrying({0, 0, 0, 0, 0, 0})},
         {0, 4, 0, 0, 0, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OreLedger ledger;
        for (const Frame& frame : c.frames)
            ledger.Frame(frame.carried, frame.deposited, frame.kind);
        // Each kind is checked, including those expected to be 0, so ore credited to the wrong
        // kind fails twice.
        for (int kind = 0; kind < OreLedger::KINDS; ++kind)
            EXPECT_EQ(c.collected[static_cast<std::size_t>(kind)],
                      ledger.collected(static_cast<RockType>(kind)))
                << ToString(static_cast<RockType>(kind));
        EXPECT_EQ(c.deposited, ledger.deposited());
    }
}

}  // namespace
}  // namespace velm::app
