/*
 * Checks an event that keeps two subscriber lists, a permanent one and one that is emptied by each
 * raise. The tests record calls in a string or a counter, so both the order of the lists and the
 * number of calls show up in one comparison.
 */
#include "framework/core/AutoEvent.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using VelmEngine::AutoEvent;

TEST(AutoEventTest, OneShotSubscribersRunOnceAfterThePermanentOnes) {
    AutoEvent<> event;
    std::string calls;
    event._pOnEvent() += [&] { calls += "permanent;"; };
    event._pOnNextEvent() += [&] { calls += "once;"; };
    event.OnEvent();
    event.OnEvent();
    EXPECT_EQ(calls, "permanent;once;permanent;");
}

TEST(AutoEventTest, OneShotAddedWhileRaisingWaitsForTheNextRaise) {
    AutoEvent<int, std::string> event;
    std::string calls;
    event._pOnNextEvent() += [&](int n, std::string s) {
        calls += "first " + std::to_string(n) + s + ";";
        // Subscribing from inside a running handler must not extend the current raise: the new
        // handler first sees the arguments 2 and "b".
        event._pOnNextEvent() +=
            [&](int m, std::string t) { calls += "second " + std::to_string(m) + t + ";"; };
    };
    event.OnEvent(1, "a");
    EXPECT_EQ(calls, "first 1a;");
    event.OnEvent(2, "b");
    event.OnEvent(3, "c");
    EXPECT_EQ(calls, "first 1a;second 2b;");
}

TEST(AutoEventTest, FourArgumentsReachBothLists) {
    AutoEvent<int, float, char, bool> event;
    int sum = 0;
    const auto add = [&](int a, float b, char c, bool d) {
        sum += a + static_cast<int>(b) + c + (d ? 1 : 0);
    };
    event._pOnEvent() += add;
    event._pOnNextEvent() += add;
    event.OnEvent(1, 2.0f, 3, true);
    // Each list adds 1 + 2 + 3 + 1 = 7, so two lists give 14.
    EXPECT_EQ(sum, 14);
}

TEST(AutoEventTest, RemovedSubscriberIsNotCalled) {
    AutoEvent<int> event;
    int calls = 0;
    // A named delegate is needed so that the same handler can be passed to both += and -=.
    const platform::Delegate<void(int)> handler = [&](int) { ++calls; };
    event._pOnNextEvent() += handler;
    event._pOnNextEvent() -= handler;
    event.OnEvent(0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
