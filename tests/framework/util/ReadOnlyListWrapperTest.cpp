/*
 * Checks a read-only view over a vector of ints that gets its list either from a function or from
 * a shared pointer. Reads go through to the current list, a view with neither source reads as
 * empty, a bad index is logged and answered with zero, and the changing calls throw and leave the
 * contents alone.
 */
#include "framework/util/ReadOnlyListWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

using View = VelmEngine::ReadOnlyListWrapper<int>;

TEST(ReadOnlyListWrapper, ReadsFollowTheOwnersList) {
    std::vector<int> owned{1, 2, 3};
    // The lambda returns the address of owned, so the push_back below shows up in the view; owned
    // has to outlive it.
    View view(std::function<const std::vector<int>*()>([&] { return &owned; }));
    owned.push_back(4);
    EXPECT_EQ(view.Count(), 4u);
    EXPECT_EQ(view[3], 4);
    EXPECT_EQ(view.IndexOf(3), 2);
    EXPECT_TRUE(view.Contains(1));
    EXPECT_TRUE(view.IsReadOnly());
    std::vector<int> copy(6, 0);
    // The second argument is an offset in the destination: four elements land at 1 to 4, and the
    // zeros at both ends survive.
    view.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    int sum = 0;
    for (int v : view)
        sum += v;
    EXPECT_EQ(sum, 10);
}

TEST(ReadOnlyListWrapper, AHeldListWinsOverTheFunctionAndNoneReadsEmpty) {
    View held(std::make_shared<const std::vector<int>>(std::vector<int>{7}));
    EXPECT_EQ(held.Count(), 1u);
    View none;
    EXPECT_EQ(none._pWrappedList(), nullptr);
    EXPECT_EQ(none.Count(), 0u);
    EXPECT_EQ(none.begin(), none.end());
}

TEST(ReadOnlyListWrapper, AnIndexOutOfRangeLogsAndGivesTheDefault) {
    velm::test::LogCapture log;
    View view(std::make_shared<const std::vector<int>>(std::vector<int>{7}));
    EXPECT_EQ(view[1], 0);
    EXPECT_EQ(view[-1], 0);
    std::vector<int> small(1, 0);
    // One element at offset 1 would need two slots. The copy is refused and logs the third error,
    // after the two bad reads.
    view.CopyTo(small, 1);
    EXPECT_EQ(small, (std::vector<int>{0}));
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST(ReadOnlyListWrapper, EveryChangeRaisesWithItsMessage) {
    View view(std::make_shared<const std::vector<int>>(std::vector<int>{7}));
    const std::vector<std::pair<std::function<void()>, std::string>> changes{
        {[&] { view.Set(0, 1); }, "Cannot set item in readonly list"},
        {[&] { view.Add(1); }, "Cannot add item in readonly list"},
        {[&] { view.Clear(); }, "Cannot clear items in readonly list"},
        {[&] { view.Insert(0, 1); }, "Cannot insert item in readonly list"},
        {[&] { view.Remove(7); }, "Cannot remove item in readonly list"},
        {[&] { view.RemoveAt(0); }, "Cannot remove item in readonly list"},
    };
    for (const auto& [change, message] : changes) {
        try {
            change();
            ADD_FAILURE() << message;
        } catch (const VelmEngine::NotImplementedError& e) {
            // message is a std::string, so this compares text and not pointers.
            EXPECT_EQ(e.what(), message);
        }
    }
    EXPECT_EQ(view.Count(), 1u);
}

}  // namespace
