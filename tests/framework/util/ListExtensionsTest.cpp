/*
 * Checks a shuffle that works in place and arranges the elements as one single cycle, so that in a
 * list of two or more no element keeps its place. That rules out most of the arrangements a plain
 * shuffle could give. Random numbers come from the platform generator, which is seeded first so
 * that runs repeat.
 */
#include "framework/util/ListExtensions.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random/Random.h"

namespace {

TEST(ListShuffle, EmptyAndSingleListsStayAsTheyAre) {
    std::vector<int> empty;
    Extensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    Extensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ListShuffle, TwoElementsAlwaysSwap) {
    for (int seed = 0; seed < 20; ++seed) {
        platform::Random::InitState(seed);
        std::vector<std::string> list{"a", "b"};
        Extensions::Shuffle(list);
        EXPECT_EQ(list, (std::vector<std::string>{"b", "a"}));
    }
}

TEST(ListShuffle, EveryElementLeavesItsPlaceInOneSingleCycle) {
    for (int seed = 0; seed < 50; ++seed) {
        platform::Random::InitState(seed);
        // Each element is its own start index, so list[p] tells where the element now at p came
        // from.
        std::vector<int> list(9);
        std::iota(list.begin(), list.end(), 0);
        Extensions::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        // Following where each position's element came from visits every position once.
        int position = 0, steps = 0;
        // A shorter cycle returns to 0 early and leaves steps below 9. The bound ends the walk
        // even if the list is no longer a permutation.
        do {
            EXPECT_NE(list[static_cast<std::size_t>(position)], position);
            position = list[static_cast<std::size_t>(position)];
            ++steps;
        } while (position != 0 && steps <= 9);
        EXPECT_EQ(steps, 9);
    }
}

TEST(ListShuffle, AllSingleCycleArrangementsOfThreeOccur) {
    // Three elements have exactly two single-cycle arrangements: [1, 2, 0] and [2, 0, 1].
    std::map<std::vector<int>, int> seen;
    platform::Random::InitState(1234);
    for (int i = 0; i < 400; ++i) {
        std::vector<int> list{0, 1, 2};
        Extensions::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 2u);
    // About 200 of the 400 rounds should fall on each arrangement, so 120 leaves wide room for
    // chance.
    EXPECT_GT(seen[(std::vector<int>{1, 2, 0})], 120);
    EXPECT_GT(seen[(std::vector<int>{2, 0, 1})], 120);
}

}  // namespace
