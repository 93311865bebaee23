/*
 * Records the callbacks of JobCounter in one string, so that their order and number are checked
 * together. A burst opens when a job begins while none is running and closes when the last one
 * ends. Closing runs the actions given to BeginJob, in order, and then the shared end action.
 */
#include "framework/core/JobCounter.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using VelmEngine::JobCounter;

class JobCounterTest : public ::testing::Test {
  protected:
    std::string calls_;
    JobCounter counter_{[this] { calls_ += "begin;"; }, [this] { calls_ += "end;"; }};
};

TEST_F(JobCounterTest, BurstRunsBeginOnceThenPerBurstActionsThenEnd) {
    counter_.BeginJob([this] { calls_ += "a;"; });
    counter_.BeginJob(nullptr);
    counter_.BeginJob([this] { calls_ += "b;"; });
    EXPECT_TRUE(counter_._pHasJobs());
    counter_.EndJob();
    counter_.EndJob();
    EXPECT_EQ(calls_, "begin;");
    counter_.EndJob();
    EXPECT_EQ(calls_, "begin;a;b;end;");
    EXPECT_FALSE(counter_._pHasJobs());
}

TEST_F(JobCounterTest, UnmatchedEndChangesNothing) {
    counter_.EndJob();
    EXPECT_EQ(calls_, "");
    counter_.BeginJob();
    counter_.EndJob();
    counter_.EndJob();
    EXPECT_EQ(calls_, "begin;end;");
    EXPECT_FALSE(counter_._pHasJobs());
}

TEST_F(JobCounterTest, PerBurstActionsRunOnlyForTheirBurst) {
    counter_.BeginJob([this] { calls_ += "first;"; });
    counter_.EndJob();
    counter_.BeginJob();
    counter_.EndJob();
    EXPECT_EQ(calls_, "begin;first;end;begin;end;");
}

// The action begins a job while its own burst is closing. The new burst therefore logs "begin"
// before the old one logs "end", and "second" waits for the next EndJob.
TEST_F(JobCounterTest, ActionMayBeginTheNextBurst) {
    counter_.BeginJob([this] {
        calls_ += "again;";
        counter_.BeginJob([this] { calls_ += "second;"; });
    });
    counter_.EndJob();
    EXPECT_TRUE(counter_._pHasJobs());
    counter_.EndJob();
    EXPECT_EQ(calls_, "begin;again;begin;end;second;end;");
}

TEST(JobCounterEndOnly, WorksWithoutBeginAction) {
    int ends = 0;
    JobCounter counter([&] { ++ends; });
    counter.BeginJob();
    counter.BeginJob();
    counter.EndJob();
    counter.EndJob();
    EXPECT_EQ(ends, 1);
}

}  // namespace
