/*
 * Checks how competing requests for one boolean are resolved into a single value and pushed
 * through a setter. The fixture supplies a getter and a setter over its own state_ and journals
 * each setter call in sets_. That lets the tests check the resulting value and also that no
 * redundant calls were made. Requests carry a source, a priority and a wanted state, and the
 * default applies when none is left or when the top priority disagrees with itself.
 */
#include "framework/core/BooleanStateRequests.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/WorldFixture.h"

namespace {

using Field = BooleanStateRequests::ERequestField;

// A state that journals every call of the setter.
class BooleanStateRequestsTest : public velm::test::WorldFixture {
  protected:
    // The returned lambdas capture the fixture, so a request object built from them must not
    // outlive the test.
    BooleanStateRequests::DSetState Setter() {
        return [this](bool value) {
            state_ = value;
            sets_.push_back(value);
        };
    }
    BooleanStateRequests::DGetState Getter() {
        return [this] { return state_; };
    }

    bool state_ = false;
    std::vector<bool> sets_;
    // The addresses of these contexts serve as request sources, so they have to stay put for the
    // whole test.
    BooleanStateRequests::Context a_{"a"};
    BooleanStateRequests::Context b_{"b"};
    BooleanStateRequests::Context c_{"c"};
};

TEST_F(BooleanStateRequestsTest, HighestPriorityWinsAndTiesGiveTheDefault) {
    struct Request {
        int priority;
        bool state;
    };
    struct Case {
        const char* name;
        bool defaultState;
        std::vector<Request> requests;  // from sources a, b, c in turn
        bool expected;
    };
    const std::vector<Case> cases = {
        {"no request gives the default", true, {}, true},
        {"single request", false, {{0, true}}, true},
        {"higher priority later", false, {{0, true}, {5, false}}, false},
        {"higher priority first", true, {{5, false}, {0, true}}, false},
        {"tie disagrees: default false", false, {{3, true}, {3, false}}, false},
        {"tie disagrees: default true", true, {{3, true}, {3, false}}, true},
        {"tie agrees", false, {{3, true}, {3, true}}, true},
        {"higher priority clears a tie", false, {{1, true}, {1, false}, {2, true}}, true},
        {"lowest integer priority", false, {{-2147483647 - 1, true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the opposite of the default proves that the value was really applied: with
        // no request and default true, state_ begins false and must be true at the end.
        state_ = !c.defaultState;
        BooleanStateRequests requests(Setter(), Getter(), c.defaultState);
        // Requests take their source by index, so a case can hold at most three. Distinct sources
        // keep one request from replacing another.
        const void* sources[] = {&a_, &b_, &c_};
        for (std::size_t i = 0; i < c.requests.size(); ++i)
            requests.RequestState(true, sources[i], c.requests[i].priority, c.requests[i].state);
        EXPECT_EQ(state_, c.expected);
        // The resolved value and the value the setter received have to agree. For (1,true),
        // (1,false), (2,true) the tie at 1 first gives the default false, then the single request
        // at 2 gives true.
        EXPECT_EQ(requests._pDesiredState(), c.expected);
    }
}

TEST_F(BooleanStateRequestsTest, RemovingTheTopRequestHandsOverToTheNext) {
    BooleanStateRequests requests(Setter(), Getter(), false);
    requests.RequestState(true, &a_, 0, true);
    requests.RequestState(true, &b_, 5, false);
    EXPECT_FALSE(state_);
    // With the priority 5 request gone, the one at priority 0 decides again, so the state returns
    // to true.
    requests.RequestState(false, &b_, 5, false);
    EXPECT_TRUE(state_);
    requests.RequestState(false, &a_, 0, true);
    EXPECT_FALSE(state_);
    // Construction adds no entry because state_ already equals the default false. Each of the four
    // later calls flips the value once.
    EXPECT_EQ(sets_, (std::vector<bool>{true, false, true, false}));
}

TEST_F(BooleanStateRequestsTest, PausingFromTwoRequestersCallsTheSetterTwice) {
    BooleanStateRequests paused(Setter(), Getter(), false);
    paused.RequestState(true, &a_, BooleanStateRequests::DEFAULT_PRIORITY, true);
    paused.RequestState(true, &b_, BooleanStateRequests::DEFAULT_PRIORITY, true);
    paused.RequestState(false, &a_, BooleanStateRequests::DEFAULT_PRIORITY, true);
    EXPECT_TRUE(state_);
    paused.RequestState(false, &b_, BooleanStateRequests::DEFAULT_PRIORITY, true);
    EXPECT_FALSE(state_);
    // The second request and the first removal leave the wanted value at true, so neither reaches
    // the setter.
    EXPECT_EQ(sets_, (std::vector<bool>{true, false}));
}

TEST_F(BooleanStateRequestsTest, IdentityFieldsDecideWhichRequestIsReplaced) {
    struct Case {
        const char* name;
        Field fields;
        int requestsAfter;  // after a:(1,true) then a:(1,false) then b:(1,false)
    };
    const Case cases[] = {
        {"source only: same source replaces", Field::SOURCE, 2},
        {"source and state: other value adds", Field::SOURCE | Field::STATE, 3},
        {"priority only: one per priority", Field::PRIORITY, 1},
        {"no field: the first matches", Field::NULL_, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BooleanStateRequests requests(Setter(), Getter(), false, c.fields);
        requests.RequestState(true, &a_, 1, true);
        requests.RequestState(true, &a_, 1, false);
        // All three requests share priority 1. Matching by source, the second replaces the first
        // and b adds another, giving 2; with state included nothing matches, giving 3; by priority
        // alone each one replaces the last, giving 1.
        requests.RequestState(true, &b_, 1, false);
        int count = 0;
        requests.ForEachStateRequest([&](const void*, int, bool) { ++count; });
        EXPECT_EQ(count, c.requestsAfter);
    }
}

TEST_F(BooleanStateRequestsTest, ForEachVisitsRequestsInOrder) {
    BooleanStateRequests requests(Setter(), Getter(), false);
    requests.RequestState(true, &b_, 2, false);
    requests.RequestState(true, &a_, 7, true);
    std::string seen;
    requests.ForEachStateRequest([&](const void* source, int priority, bool state) {
        // Sources come back as untyped pointers. The cast is valid because only Context objects
        // were passed in as sources.
        seen += static_cast<const BooleanStateRequests::Context*>(source)->ToString() + ":" +
                std::to_string(priority) + (state ? "+" : "-") + ";";
    });
    EXPECT_EQ(seen, "b:2-;a:7+;");
    // An empty callback has to be tolerated; the test passes if this call simply returns.
    requests.ForEachStateRequest(nullptr);
}

TEST_F(BooleanStateRequestsTest, NoneSourceIsRefusedAndItsRemovalWarned) {
    BooleanStateRequests requests(Setter(), Getter(), false);
    requests.RequestState(true, nullptr, 9, true);
    requests.RequestState(false, nullptr, 9, true);
    // Priority 9 would have won had the request been stored, so a false state shows that it was
    // refused.
    EXPECT_FALSE(state_);
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{"[BooleanStateRequests] Can not add request with null source!"});
    EXPECT_EQ(log_.Warnings(),
              std::vector<std::string>{"[BooleanStateRequests] Removing request with null source!"});
}

TEST_F(BooleanStateRequestsTest, DefaultResetAndClearApplyTheDefault) {
    state_ = true;
    BooleanStateRequests requests(Setter(), Getter(), false);  // construction applies the default
    EXPECT_EQ(sets_, std::vector<bool>{false});
    requests.SetDefaultState(true);
    EXPECT_TRUE(state_);
    requests.RequestState(true, &a_, 0, false);
    EXPECT_FALSE(state_);
    requests.ResetState();
    EXPECT_TRUE(state_);
    requests.RequestState(true, &a_, 0, false);
    requests.Clear();
    EXPECT_TRUE(state_);
    // The entries are, in order: construction, new default, request, reset, second request, clear.
    // Each one changes the value, so none is skipped.
    EXPECT_EQ(sets_, (std::vector<bool>{false, true, false, true, false, true}));
}

TEST_F(BooleanStateRequestsTest, ConflictRuleCanBeOverridden) {
    // Replaces the rule used when requests of the top priority disagree. The tie at priority 1
    // then gives true, where the default would have given false.
    struct HighestWantsTrue : BooleanStateRequests {
        using BooleanStateRequests::BooleanStateRequests;
        bool ResolveConflict(int priority) const override { return priority > 0; }
    };
    HighestWantsTrue requests(Setter(), Getter(), false);
    requests.RequestState(true, &a_, 1, true);
    requests.RequestState(true, &b_, 1, false);
    EXPECT_TRUE(state_);
}

TEST_F(BooleanStateRequestsTest, WithoutAGetterRefreshDoesNothing) {
    BooleanStateRequests requests(Setter(), nullptr, true);
    requests.RequestState(true, &a_, 0, false);
    requests.RefreshState();
    // Without a getter the current value can't be compared, so neither construction, the request
    // nor the refresh calls the setter.
    EXPECT_TRUE(sets_.empty());
    // A default-constructed object has neither getter nor setter, and the same calls must pass
    // silently.
    BooleanStateRequests empty;
    empty.RequestState(true, &a_, 0, true);
    empty.RefreshState();
    EXPECT_TRUE(log_.messages().empty());
}

}  // namespace
