/*
 * Checks the list helpers on small literal lists: picking, shuffling, removing, filtering,
 * cloning, resizing and joining to text. Much of it concerns the edges, such as empty lists, null
 * pointers, empty callbacks and negative counts. Helpers that return a new list are compared by
 * their result, those that work in place by the list afterwards. The exclusion and shuffle tests
 * seed the shared random generator first, so their draws repeat from run to run.
 */
#include "framework/util/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/util/ListExtensions.h"
#include "framework/util/ReadOnlyListExtensions.h"
#include "platform/random/Random.h"

namespace {

using IntList = std::vector<int>;

TEST(CollectionExtensions, FirstAndLastGiveTheDefaultForAnEmptyList) {
    EXPECT_EQ(CollectionExtensions::First(IntList{4, 5, 6}), 4);
    EXPECT_EQ(CollectionExtensions::Last(IntList{4, 5, 6}), 6);
    EXPECT_EQ(CollectionExtensions::First(std::vector<std::string>{}), "");
    EXPECT_EQ(CollectionExtensions::Last(IntList{}), 0);
}

TEST(CollectionExtensions, GetRandomExcludingChoosesByPosition) {
    platform::Random::InitState(7);
    // With its only element excluded the list has nothing to draw, so the result is the default
    // int, as for an empty list.
    EXPECT_EQ(CollectionExtensions::GetRandom(IntList{3}, 3), 0);  // only the excluded element
    EXPECT_EQ(CollectionExtensions::GetRandom(IntList{}, 3), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(CollectionExtensions::GetRandom(IntList{1, 2}, 1), 2);
    // A duplicate of the excluded value at another position can be chosen: it is another position.
    bool sawDuplicate = false;
    // Exclusion drops one position holding 5, which leaves 6 and the other 5 to choose from. With
    // 200 draws the 5 is practically certain to turn up.
    for (int i = 0; i < 200; ++i)
        sawDuplicate = sawDuplicate || CollectionExtensions::GetRandom(IntList{5, 6, 5}, 5) == 5;
    EXPECT_TRUE(sawDuplicate);
    // An absent exclusion is a plain draw over every element.
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i)
        ++seen[CollectionExtensions::GetRandom(IntList{1, 2, 3}, 9)];
    EXPECT_EQ(seen.size(), 3u);
}

TEST(CollectionExtensions, GetRandomWithRemoveTakesTheChosenElementOut) {
    IntList list{1, 2, 3};
    // The bool picks the overload that can remove. An int in its place would be taken as a value
    // to exclude, as in the test above.
    const int chosen = CollectionExtensions::GetRandom(list, true);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(VelmEngine::ReadOnlyListExtensions::IndexOf(list, chosen), -1);
    // The list holds no 0, so a non-zero result is a real element and not the default.
    EXPECT_EQ(CollectionExtensions::GetRandom(list, false) != 0, true);
    EXPECT_EQ(list.size(), 2u);
}

TEST(CollectionExtensions, ShuffleMovesEveryElement) {
    platform::Random::InitState(3);
    for (int round = 0; round < 20; ++round) {
        IntList two{1, 2};
        Extensions::Shuffle(two);
        // Two elements have only one order in which both have moved, so the result is fixed
        // whatever the draw.
        EXPECT_EQ(two, (IntList{2, 1}));
        IntList five{0, 1, 2, 3, 4};
        Extensions::Shuffle(five);
        // Each value equals its starting index, so a value found at its own index would be an
        // element that stayed put.
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(five[static_cast<std::size_t>(i)], i);
    }
}

TEST(CollectionExtensions, NewArraysAndRemoval) {
    EXPECT_EQ(CollectionExtensions::Push(IntList{1}, 2), (IntList{1, 2}));
    EXPECT_EQ(CollectionExtensions::Concat(IntList{1}, IntList{2, 3}), (IntList{1, 2, 3}));
    EXPECT_EQ(CollectionExtensions::Add(IntList{}, IntList{4}), (IntList{4}));
    IntList list{1, 2, 1, 3};
    // Each listed value removes its first occurrence only: the leading 1 and the 3 go, the later 1
    // stays, and the absent 7 is ignored.
    CollectionExtensions::Remove(list, IntList{1, 3, 7});
    EXPECT_EQ(list, (IntList{2, 1}));
    // Unlike CollectionExtensions::Add, which returns the combined list, this one appends to the
    // list it is given.
    Extensions::Add(list, IntList{8, 9});
    EXPECT_EQ(list, (IntList{2, 1, 8, 9}));
    CollectionExtensions::SafeClear(&list);
    EXPECT_TRUE(list.empty());
    // A null list is accepted and nothing happens. The type is spelled out because nullptr gives
    // the template nothing to deduce it from.
    CollectionExtensions::SafeClear<IntList>(nullptr);
}

TEST(CollectionExtensions, FindAllAndForEach) {
    const IntList list{1, 2, 3, 4};
    // An empty predicate means no filter, so every element is returned.
    EXPECT_EQ(CollectionExtensions::FindAll(list, {}), list);
    EXPECT_EQ(CollectionExtensions::FindAll(list, [](const int& v) { return v % 2 == 0; }), (IntList{2, 4}));
    EXPECT_EQ(VelmEngine::ReadOnlyListExtensions::FindAll(list, {}), list);
    IntList seen;
    CollectionExtensions::ForEach(list, [&](const int& v) { seen.push_back(v); });
    // An empty callback is skipped; seen still holds one pass over the list.
    CollectionExtensions::ForEach(list, {});
    EXPECT_EQ(seen, list);
    EXPECT_TRUE(VelmEngine::ReadOnlyListExtensions::Contains(list, 3));
    EXPECT_FALSE(VelmEngine::ReadOnlyListExtensions::Contains(list, 9));
}

TEST(CollectionExtensions, CloneToOverwritesAppendsAndTrims) {
    struct Case {
        IntList from, to, expected;
    };
    // The three cases are a target that is too long and gets trimmed, one that is too short and
    // gets extended, and an empty source that empties the target.
    for (const Case& c :
         {Case{{1, 2}, {9, 9, 9}, {1, 2}}, Case{{1, 2, 3}, {9}, {1, 2, 3}}, Case{{}, {9}, {}}}) {
        IntList to = c.to;
        CollectionExtensions::CloneTo(c.from, &to);
        EXPECT_EQ(to, c.expected);
    }
    CollectionExtensions::CloneTo<IntList, IntList>(IntList{1}, nullptr);
}

TEST(CollectionExtensions, SetCountCallsBackWithEachIndex) {
    IntList list{0, 1, 2, 3, 4};
    std::vector<std::string> calls;
    auto record = [&](const char* what) {
        // The label is captured by value because record's parameter is gone by the time the
        // callback runs; calls outlives them all and is captured by reference.
        return [&calls, what](int i) { calls.push_back(what + std::to_string(i)); };
    };
    // Shrinking from 5 to 3 removes from the end, so indices 4 and 3 are reported in that order,
    // and neither the fill value nor the add callbacks are used.
    CollectionExtensions::SetCount(&list, 3, 0, record("preAdd"), record("added"), record("preRemove"),
                                   record("removed"));
    EXPECT_EQ(list, (IntList{0, 1, 2}));
    EXPECT_EQ(calls, (std::vector<std::string>{"preRemove4", "removed4", "preRemove3", "removed3"}));
    calls.clear();
    // Growing from 3 to 5 appends the fill value 7 at indices 3 and 4, each between its own pair
    // of callbacks.
    CollectionExtensions::SetCountAtLeast(&list, 5, 7, record("preAdd"), record("added"));
    EXPECT_EQ(list, (IntList{0, 1, 2, 7, 7}));
    EXPECT_EQ(calls, (std::vector<std::string>{"preAdd3", "added3", "preAdd4", "added4"}));
}

TEST(CollectionExtensions, SetCountRefusesNoneAndNegativeCounts) {
    // The exception is caught by hand so that its message and parameter name can be checked; FAIL
    // ends the test if nothing is thrown.
    try {
        CollectionExtensions::SetCount<IntList>(nullptr, 1);
        FAIL();
    } catch (const VelmEngine::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "list is null");
    }
    IntList list{1};
    try {
        CollectionExtensions::SetCountAtMost(&list, -1);
        FAIL();
    } catch (const VelmEngine::ArgumentOutOfRangeError& e) {
        // The name is that of the called function's own parameter, so SetCountAtMost and SetCount
        // can be told apart.
        EXPECT_EQ(e.paramName(), "countAtMost");
        EXPECT_STREQ(e.what(), "expected non-negative value");
    }
    try {
        CollectionExtensions::SetCount(&list, -2);
        FAIL();
    } catch (const VelmEngine::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "count");
    }
    // The negative counts are refused before the list is touched.
    EXPECT_EQ(list, (IntList{1}));
}

TEST(CollectionExtensions, StringJoinUsesTheValuesTextForm) {
    const std::vector<float> floats{1.5f, 3000.0f, 1e-05f};
    // A whole float is written without decimals, and a small one with a capital E and a two-digit
    // exponent.
    EXPECT_EQ(Extensions::StringJoin(floats, ", "), "1.5, 3000, 1E-05");
    EXPECT_EQ(Extensions::StringJoin(std::vector<bool>{true, false}, "|"), "True|False");
    EXPECT_EQ(Extensions::StringJoin<int>(nullptr, ","), "NULL");
    std::string walked;
    // std::map iterates in key order, which makes the walked text predictable.
    Extensions::EnumerateDictionary(std::map<std::string, int>{{"a", 1}, {"b", 2}},
                                    [&](const std::string& k, int v) { walked += k + std::to_string(v); });
    EXPECT_EQ(walked, "a1b2");
}

}  // namespace
