/*
 * Drives an ActionQueue through adding, running, completing, cancelling and resetting actions, and
 * compares the order of events as text. The fixture's handlers and the actions themselves append
 * to one journal, so a single string shows what ran between which events. Synchronous actions end
 * when their function returns, while asynchronous ones stay active until OnActionComplete or a
 * cancel. Ids come from one counter shared by all queues, and the expected texts count from 0, so
 * the counter has to start afresh for each test.
 */
#include "framework/core/ActionQueue.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/WorldFixture.h"

namespace {

using VelmEngine::ActionQueue;
using VelmEngine::EActionRemovePolicy;
using VelmEngine::EActionStart;
using VelmEngine::EActionState;

// Records what the queue ran and raised, in one journal.
class ActionQueueTest : public velm::test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Watch(queue_);
    }
    // Queues that a test creates itself are not watched, so their events do not appear in the
    // journal.
    void Watch(ActionQueue& queue) {
        queue._pOnActionStarted() += [this](int id) { journal_ += "started " + std::to_string(id) + ";"; };
        queue._pOnActionEnded() += [this](int id) { journal_ += "ended " + std::to_string(id) + ";"; };
        queue._pOnAllActionsEnded() += [this] { journal_ += "all ended;"; };
    }
    ActionQueue::Action Run(std::string what) {
        return [this, what] { journal_ += "run " + what + ";"; };
    }
    int AddSync(const std::string& what, EActionStart start = EActionStart::LAST,
                const void* group = nullptr) {
        return queue_.AddAction(Run(what), nullptr, false, what, group, start);
    }
    int AddAsync(const std::string& what, const void* group = nullptr) {
        return queue_.AddAction(Run(what), nullptr, true, what, group, EActionStart::LAST);
    }
    // NULL_ means the queue no longer holds the node, which is the normal outcome once a remove
    // policy has dropped it.
    EActionState StateOf(int id) const {
        const ActionQueue::Node* node = queue_.FindNode(id);
        return node ? node->_state : EActionState::NULL_;
    }

    ActionQueue queue_{"web"};
    std::string journal_;
};

// Actions that are still active are taken off the budget first. With one active and a budget of
// three, 3 - 1 = 2 of the three waiting actions run.
TEST_F(ActionQueueTest, CountBudgetTakesActionsUpToTheActiveOnes) {
    struct Case {
        const char* name;
        int asyncActive;  // started and not completed before the call
        int waiting;
        int maxActions;
        int expectedRun;
    };
    const Case cases[] = {
        {"three sync, budget two", 0, 3, 2, 2},   {"one active eats the budget", 1, 3, 1, 0},
        {"one active, budget three", 1, 3, 3, 2}, {"zero budget", 0, 2, 0, 0},
        {"budget above the queue", 0, 2, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionQueue queue;
        queue.SetActionRemovePolicy(EActionRemovePolicy::UNMANAGED);
        int ran = 0;
        for (int i = 0; i < c.asyncActive; ++i)
            queue.AddAction([] {}, nullptr, true);
        // Starts exactly the asynchronous actions added above. Nobody reports them complete, so
        // they stay active for the call under test.
        queue.DoActions(c.asyncActive);
        for (int i = 0; i < c.waiting; ++i)
            queue.AddAction([&ran] { ++ran; });
        queue.DoActions(c.maxActions);
        EXPECT_EQ(ran, c.expectedRun);
        EXPECT_EQ(queue._pActiveCount(), c.asyncActive);
    }
}

TEST_F(ActionQueueTest, ThirdActionWaitsForTheNextCall) {
    AddSync("a");
    AddSync("b");
    AddSync("c");
    queue_.DoActions(2);
    EXPECT_EQ(journal_, "started 0;run a;ended 0;started 1;run b;ended 1;");
    journal_.clear();
    queue_.DoActions(2);
    // The default policy keeps ended nodes until the whole queue has ended, then removes them
    // together.
    EXPECT_EQ(journal_, "started 2;run c;ended 2;all ended;");
    EXPECT_EQ(queue_._pTotalCount(), 0);
}

// LAST goes to the end, NEXT in front of the waiting actions, and NOW runs inside AddAction. After
// a, b, c and d the waiting order is d, c, a, b.
TEST_F(ActionQueueTest, PlacementOrderOfLastNextAndNow) {
    AddSync("a");
    AddSync("b");
    AddSync("c", EActionStart::NEXT);
    AddSync("d", EActionStart::NEXT);  // the last NEXT runs first
    AddSync("now", EActionStart::NOW);
    EXPECT_EQ(journal_, "started 4;run now;ended 4;");
    journal_.clear();
    // A null argument sets no limit, so everything that waits is run.
    queue_.DoActions(nullptr);
    EXPECT_EQ(journal_,
              "started 3;run d;ended 3;started 2;run c;ended 2;"
              "started 0;run a;ended 0;started 1;run b;ended 1;all ended;");
}

// A NOW action runs although the slow one fills a budget of 1 and an older action is waiting. It
// must not move the queue past that older action, which runs once the slow one has ended.
TEST_F(ActionQueueTest, NowIgnoresTheBudgetAndLaterCallsContinueWithOlderActions) {
    AddAsync("slow");
    queue_.DoActions(1);
    AddSync("waiting");
    AddSync("now", EActionStart::NOW);
    EXPECT_EQ(journal_, "started 0;run slow;started 2;run now;ended 2;");
    journal_.clear();
    queue_.DoActions(1);  // the slow one still uses the budget
    EXPECT_EQ(journal_, "");
    queue_.OnActionComplete(0);
    queue_.DoActions(1);
    EXPECT_EQ(journal_, "ended 0;started 1;run waiting;ended 1;all ended;");
}

TEST_F(ActionQueueTest, AsyncActionHoldsTheQueueUntilReported) {
    int reportedId = -1;
    // The id is handed to the second callback during AddAction, before the action has run.
    const int id = queue_.AddAction(
        Run("async"), [&](int added) { reportedId = added; }, true);
    AddSync("next");
    EXPECT_EQ(reportedId, id);
    queue_.DoActions(1);
    // The async action is still active and takes up the whole budget, so this call starts nothing.
    queue_.DoActions(1);
    EXPECT_EQ(journal_, "started 0;run async;");
    EXPECT_EQ(StateOf(id), EActionState::ACTIVE);
    queue_.OnActionComplete(id);
    queue_.DoActions(1);
    EXPECT_EQ(journal_, "started 0;run async;ended 0;started 1;run next;ended 1;all ended;");
}

// A NOW action runs before AddAction returns, so this callback is the caller's one chance to learn
// the id beforehand.
TEST_F(ActionQueueTest, OnActionAddedRunsBeforeANowActionRuns) {
    queue_.AddAction(
        Run("now"), [this](int id) { journal_ += "added " + std::to_string(id) + ";"; }, false, std::nullopt,
        nullptr, EActionStart::NOW);
    EXPECT_EQ(journal_, "added 0;started 0;run now;ended 0;all ended;");
}

// A null action returns -1 and leaves the queue unchanged.
TEST_F(ActionQueueTest, NoneActionIsRefused) {
    EXPECT_EQ(queue_.AddAction(nullptr), -1);
    EXPECT_EQ(queue_._pTotalCount(), 0);
    EXPECT_EQ(AddSync("first"), 0);  // no id was taken
}

TEST_F(ActionQueueTest, DefaultNamesAndIdsSharedAcrossQueues) {
    ActionQueue unnamed;
    EXPECT_EQ(unnamed._pLogTag(), "[ActionQueue:unnamed queue] ");
    const int first = unnamed.AddAction([] {});
    const int second = AddSync("named");
    // Two different queues hand out consecutive ids, so an id is unique across queues.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(unnamed.FindNode(first)->_pName(), "unnamed action");
    EXPECT_EQ(queue_.FindNode(second)->_pName(), "named");
}

TEST_F(ActionQueueTest, TimeBudgetTakesActionsWhileTimeRemains) {
    float now = 10.0f;
    int ran = 0;
    for (int i = 0; i < 5; ++i)
        queue_.AddAction([&] {
            ++ran;
            // Each action moves the clock on by 0.4 seconds, so the test depends on no real time.
            now += 0.4f;
        });
    const ActionQueue::GetSystemSeconds clock = [&] { return now; };
    // Allowed at elapsed 0 and 0.4; at 0.8 the 0.5 budget is used up.
    queue_.DoActions(0.5f, clock);
    EXPECT_EQ(ran, 2);
    // Elapsed time starts anew with each call, and 0 is not below a budget of 0, so not even one
    // action runs.
    queue_.DoActions(0.0f, clock);
    EXPECT_EQ(ran, 2);
    queue_.DoActions(100.0f, clock);
    EXPECT_EQ(ran, 5);
}

// The predicate is asked once more after a has run. Its second answer is false, so b stays
// waiting.
TEST_F(ActionQueueTest, PredicateIsAskedBeforeEachAction) {
    AddSync("a");
    AddSync("b");
    int asked = 0;
    queue_.DoActions([&] { return ++asked == 1; });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(journal_, "started 0;run a;ended 0;");
}

// The policy decides when ended nodes leave: together at the end, one by one, or not at all. The
// all-ended event is raised once in each case, so it does not depend on removal.
TEST_F(ActionQueueTest, RemovePoliciesKeepOrDropEndedNodes) {
    struct Case {
        EActionRemovePolicy policy;
        int countAfterFirstEnds;
        int countAfterAllEnd;
    };
    const Case cases[] = {
        {EActionRemovePolicy::ON_ALL_ENDED, 2, 0},
        {EActionRemovePolicy::ON_ONE_ENDED, 1, 0},
        {EActionRemovePolicy::UNMANAGED, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.policy));
        ActionQueue queue;
        queue.SetActionRemovePolicy(c.policy);
        int allEnded = 0;
        queue._pOnAllActionsEnded() += [&] { ++allEnded; };
        queue.AddAction([] {});
        queue.AddAction([] {});
        queue.DoActions(1);
        EXPECT_EQ(queue._pTotalCount(), c.countAfterFirstEnds);
        queue.DoActions(1);
        EXPECT_EQ(queue._pTotalCount(), c.countAfterAllEnd);
        EXPECT_EQ(allEnded, 1);
        EXPECT_TRUE(queue._pIsAllActionsEnded());
    }
}

// Removing the async node, which lies before the place where the queue goes on, must not shift
// that place. Otherwise c would be skipped.
TEST_F(ActionQueueTest, OneEndedRemovalBeforeNextNodeSkipsNoWaitingAction) {
    queue_.SetActionRemovePolicy(EActionRemovePolicy::ON_ONE_ENDED);
    const int async = AddAsync("async");
    AddSync("b");
    AddSync("c");
    queue_.DoActions(2);  // async starts, b runs and is removed
    queue_.OnActionComplete(async);
    EXPECT_EQ(queue_._pTotalCount(), 1);
    journal_.clear();
    queue_.DoActions(1);
    EXPECT_EQ(journal_, "started 2;run c;ended 2;all ended;");
}

TEST_F(ActionQueueTest, CancellingActiveAsyncEndsItAtOnceAndIgnoresItsReport) {
    const int id = AddAsync("async");
    AddSync("next");
    queue_.DoActions(1);
    // The cancel raises the ended event and frees the budget itself, without waiting for the
    // action's own report.
    queue_.CancelAction(id);
    EXPECT_EQ(journal_, "started 0;run async;ended 0;");
    EXPECT_EQ(queue_._pActiveCount(), 0);
    // A late report for a cancelled action is expected, so it is dropped without a log message.
    queue_.OnActionComplete(id);
    EXPECT_TRUE(log_.messages().empty());
    queue_.DoActions(1);
    EXPECT_EQ(journal_, "started 0;run async;ended 0;started 1;run next;ended 1;all ended;");
}

// Cancelling a waiting action raises ended without started. The node stays in line, and a later
// DoActions steps over it at the price of one unit of budget.
TEST_F(ActionQueueTest, CancelledWaitingActionIsSkipped) {
    const int a = AddSync("a");
    AddSync("b");
    queue_.CancelAction(a);
    queue_.CancelAction(12345);  // unknown: ignored
    queue_.DoActions(1);         // the skip uses the budget
    EXPECT_EQ(journal_, "ended 0;");
    queue_.DoActions(1);
    EXPECT_EQ(journal_, "ended 0;started 1;run b;ended 1;all ended;");
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(ActionQueueTest, CancellingTheLastWaitingActionEndsTheQueue) {
    // ON_ALL_ENDED: the all-ended test runs when the skip happens.
    const int a = AddSync("a");
    queue_.CancelAction(a);
    EXPECT_EQ(journal_, "ended 0;");
    // Nothing runs here. Stepping over the cancelled node is what lets the queue notice that it
    // has ended.
    queue_.DoActions(nullptr);
    EXPECT_EQ(journal_, "ended 0;all ended;");
    EXPECT_EQ(queue_._pTotalCount(), 0);

    // ON_ONE_ENDED: the node leaves before the test, so the cancel itself ends the queue.
    ActionQueue oneEnded;
    oneEnded.SetActionRemovePolicy(EActionRemovePolicy::ON_ONE_ENDED);
    int allEnded = 0;
    oneEnded._pOnAllActionsEnded() += [&] { ++allEnded; };
    const int b = oneEnded.AddAction([] {});
    oneEnded.CancelAction(b);
    EXPECT_EQ(allEnded, 1);
    EXPECT_EQ(oneEnded._pTotalCount(), 0);
    EXPECT_TRUE(oneEnded._pIsAllActionsEnded());
}

// An ended action keeps its final state: COMPLETE does not turn into CANCELLED, and no second
// ended event is raised.
TEST_F(ActionQueueTest, CancellingAnEndedActionDoesNotEndItAgain) {
    queue_.SetActionRemovePolicy(EActionRemovePolicy::UNMANAGED);
    const int done = AddSync("done");
    const int cancelled = AddSync("cancelled");
    queue_.CancelAction(cancelled);
    queue_.DoActions(nullptr);
    journal_.clear();
    queue_.CancelAction(done);
    queue_.CancelAction(cancelled);
    EXPECT_EQ(journal_, "");
    EXPECT_EQ(StateOf(done), EActionState::COMPLETE);
    EXPECT_EQ(StateOf(cancelled), EActionState::CANCELLED);
}

TEST_F(ActionQueueTest, SyncActionThatCancelsItselfStaysCancelled) {
    queue_.SetActionRemovePolicy(EActionRemovePolicy::UNMANAGED);
    int id = -1;
    // The lambda takes id by reference because the value is known only after AddAction returns.
    // The action runs later, in DoActions, when id is set.
    id = queue_.AddAction([&] { queue_.CancelAction(id); });
    queue_.DoActions(nullptr);
    EXPECT_EQ(StateOf(id), EActionState::CANCELLED);
    // One ended event, from the cancel. When the function returns, the queue has to see that the
    // action is no longer active and leave it alone.
    EXPECT_EQ(journal_, "started 0;ended 0;all ended;");
}

TEST_F(ActionQueueTest, ActionsMayChangeTheQueueWhileRunning) {
    // Adding NOW from inside an action runs it nested; the outer action still completes.
    queue_.SetActionRemovePolicy(EActionRemovePolicy::UNMANAGED);
    const int outer = queue_.AddAction([this] { AddSync("inner", EActionStart::NOW); });
    const int last = AddSync("last");
    // The nested NOW action does not use this budget of 1, and it ends before the outer action
    // does. The action named last is not reached.
    queue_.DoActions(1);
    EXPECT_EQ(journal_, "started 0;started 2;run inner;ended 2;ended 0;");
    EXPECT_EQ(StateOf(outer), EActionState::COMPLETE);
    EXPECT_EQ(StateOf(last), EActionState::WAITING);

    // Cancelling a later action from inside one.
    journal_.clear();
    const int victim = AddSync("victim");
    queue_.AddAction(Run("next"), nullptr, false, std::nullopt, nullptr, EActionStart::NEXT);
    // NEXT puts action 4 ahead of last, which has id 1, and victim, which has id 3.
    queue_.DoActions(1);  // runs "next"
    queue_.AddAction([this, victim] { queue_.CancelAction(victim); }, nullptr, false, std::nullopt, nullptr,
                     EActionStart::NOW);
    queue_.DoActions(nullptr);
    // The cancel runs inside action 5, so "ended 3" falls between its started and ended. Later the
    // queue runs last and steps over victim.
    EXPECT_EQ(journal_,
              "started 4;run next;ended 4;started 5;ended 3;ended 5;started 1;run last;ended 1;all ended;");
}

// The queue must not touch the running action's node after it returns, because Reset has removed
// it. So there is no ended event for id 1.
TEST_F(ActionQueueTest, ResetFromInsideAnActionDropsEverythingSafely) {
    AddSync("a");
    queue_.AddAction([this] { queue_.Reset(); });
    AddSync("dropped");
    queue_.DoActions(nullptr);
    EXPECT_EQ(journal_, "started 0;run a;ended 0;started 1;");
    EXPECT_EQ(queue_._pTotalCount(), 0);
    EXPECT_EQ(queue_._pActiveCount(), 0);
    AddSync("after");
    queue_.DoActions(nullptr);
    // The new action gets id 3 after 0, 1 and 2: Reset empties the queue but does not restart the
    // ids.
    EXPECT_EQ(journal_, "started 0;run a;ended 0;started 1;started 3;run after;ended 3;all ended;");
}

TEST_F(ActionQueueTest, ActionAddedByTheAllEndedHandlerIsKept) {
    bool added = false;
    queue_._pOnAllActionsEnded() += [&] {
        // Adds one action only. Without the flag each end of the queue would add another.
        if (!added) {
            added = true;
            AddSync("late");
        }
    };
    AddSync("a");
    queue_.DoActions(1);
    // The ended node of a is still here beside late. The queue has to look again after the
    // handlers, since removing everything at this point would lose the new action.
    EXPECT_EQ(queue_._pTotalCount(), 2);
    queue_.DoActions(1);
    EXPECT_EQ(journal_, "started 0;run a;ended 0;all ended;started 1;run late;ended 1;all ended;");
    EXPECT_EQ(queue_._pTotalCount(), 0);
}

// A group is known by its address alone. Both variables hold 0 and are still two groups.
TEST_F(ActionQueueTest, GroupsCancelInOrderAndReportWhenEnded) {
    const int groupA = 0;
    const int groupB = 0;
    const int a1 = AddAsync("a1", &groupA);
    AddSync("b1", EActionStart::LAST, &groupB);
    const int a2 = AddSync("a2", EActionStart::LAST, &groupA);
    const int unused = 0;
    // A group without actions counts as ended.
    EXPECT_TRUE(queue_.IsAllActionsEnded(&unused));
    queue_.DoActions(2);
    EXPECT_FALSE(queue_.IsAllActionsEnded(&groupA));
    EXPECT_TRUE(queue_.IsAllActionsEnded(&groupB));
    // Null asks about the whole queue, where a1 is active and a2 is waiting.
    EXPECT_FALSE(queue_.IsAllActionsEnded(nullptr));
    journal_.clear();
    // Ends the active a1 and the waiting a2 in the order in which they were added.
    queue_.CancelActions(&groupA);
    queue_.CancelActions(&unused);
    EXPECT_EQ(journal_, "ended " + std::to_string(a1) + ";ended " + std::to_string(a2) + ";");
    EXPECT_TRUE(queue_.IsAllActionsEnded(&groupA));
    queue_.DoActions(nullptr);
    EXPECT_EQ(queue_._pTotalCount(), 0);
    // The answer stays true after the group's nodes have been removed.
    EXPECT_TRUE(queue_.IsAllActionsEnded(&groupA));
}

// An unknown id gives a warning, because the node may simply be gone. A known action that is not
// active gives an error with its state, and that state is kept.
TEST_F(ActionQueueTest, BadReportsAreLoggedAndChangeNothing) {
    queue_.SetActionRemovePolicy(EActionRemovePolicy::UNMANAGED);
    const int waiting = AddAsync("waiting");
    queue_.OnActionComplete(77);
    queue_.OnActionComplete(waiting);
    // A synchronous action is completed by the queue itself, so the report that follows comes too
    // late.
    const int done = AddSync("done", EActionStart::NOW);
    queue_.OnActionComplete(done);
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[ActionQueue:web] Failed to find action 77"});
    EXPECT_EQ(log_.Errors(),
              (std::vector<std::string>{"[ActionQueue:web] Unexpected action state: WAITING",
                                        "[ActionQueue:web] Unexpected action state: COMPLETE"}));
    EXPECT_EQ(StateOf(waiting), EActionState::WAITING);
    EXPECT_EQ(StateOf(done), EActionState::COMPLETE);
}

// The exception passes through DoActions to the caller, and the steps that would end the action
// are skipped. It goes on counting as active and so keeps using budget.
TEST_F(ActionQueueTest, ThrowingActionStaysActive) {
    const int id = queue_.AddAction([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(queue_.DoActions(nullptr), std::runtime_error);
    EXPECT_EQ(StateOf(id), EActionState::ACTIVE);
    EXPECT_EQ(queue_._pActiveCount(), 1);
}

// Unlike a cancel, Reset raises no ended event, not even for the active action a, and it forgets
// the groups as well.
TEST_F(ActionQueueTest, ResetDropsActionsAndGroupsWithoutEvents) {
    const int group = 0;
    AddAsync("a", &group);
    queue_.DoActions(1);
    AddSync("b");
    journal_.clear();
    queue_.Reset();
    EXPECT_EQ(journal_, "");
    EXPECT_EQ(queue_._pTotalCount(), 0);
    EXPECT_TRUE(queue_._pIsAllActionsEnded());
    EXPECT_TRUE(queue_.IsAllActionsEnded(&group));
}

}  // namespace
