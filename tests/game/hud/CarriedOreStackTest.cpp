// The carried-ore stack's pieces: kinds in order, each as often as carried, up to the pieces
// the stack has.

#include <gtest/gtest.h>

#include <vector>

#include "game/CarriedOreStack.h"

namespace {

TEST(StackedKindsTest, FillsPiecesKindByKindUpToTheStacksSize) {
    struct Case {
        const char* name;
        std::vector<int> carried;  // stone, silver, gold, topaz, ruby, emerald
        int pieces;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"nothing carried", {0, 0, 0, 0, 0, 0}, 12, {}},
        {"two silver and a ruby", {0, 2, 0, 0, 1, 0}, 12, {1, 1, 4}},
        {"more than the stack holds", {0, 3, 2, 0, 0, 0}, 4, {1, 1, 1, 2}},
        {"no pieces", {0, 3, 0, 0, 0, 0}, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StackedKinds(c.carried, c.pieces), c.expected) << c.name;
}

}  // namespace
