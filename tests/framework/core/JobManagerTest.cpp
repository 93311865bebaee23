/*
 * Checks the scheduling rules of JobManager with fake jobs that count their calls. Each Update is
 * one pass through the jobs in registration order: it starts those whose dependencies are
 * finished, updates the running ones and moves finished ones on. The fixture logs every event as
 * text, so the tests can check both the states and the order of the callbacks. Jobs are local
 * variables that the manager refers to by pointer.
 */
#include "framework/core/JobManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using State = JobManager::EJobState;

// A job that starts when allowed and finishes after a set number of updates.
class FakeJob final : public JobManager::IJob {
  public:
    FakeJob(std::string name, int updatesToFinish)
        : name_(std::move(name)), updatesToFinish_(updatesToFinish) {}
    std::string _pName() const override { return name_; }
    bool Start() override {
        ++startCalls;
        return canStart;
    }
    void Update() override { ++updates; }
    // Stays true once reached. As a started job is updated in the same pass, a count of 1 means it
    // starts and finishes within one Update.
    bool _pIsFinished() const override { return updates >= updatesToFinish_; }

    bool canStart = true;
    int startCalls = 0;
    int updates = 0;

  private:
    std::string name_;
    int updatesToFinish_;
};

class FakeOwner final : public JobManager::IOwner {
  public:
    std::string _pName() const override { return "Owner"; }
    bool _pCanStartJobs() const override { return canStart; }
    bool canStart = true;
};

class JobManagerTest : public ::testing::Test {
  protected:
    JobManagerTest() {
        manager_._pOnJobStarting().Add(
            [this](JobManager::IJob& j) { events_.push_back("starting " + j._pName()); });
        manager_._pOnJobStarted().Add(
            [this](JobManager::IJob& j) { events_.push_back("started " + j._pName()); });
        manager_._pOnJobFinished().Add(
            [this](JobManager::IJob& j) { events_.push_back("finished " + j._pName()); });
        manager_._pOnAllJobsFinished().Add([this] { events_.push_back("all finished"); });
    }
    // Only for jobs the manager knows, since the result is dereferenced without a check.
    State StateOf(const FakeJob& job) const { return *manager_.GetJobState(&job); }

    FakeOwner owner_;
    JobManager manager_{&owner_};
    std::vector<std::string> events_;
};

TEST_F(JobManagerTest, NamesAndTagFollowTheOwner) {
    EXPECT_EQ(manager_._pOwnerName(), "Owner");
    EXPECT_EQ(manager_._pLogTag(), "[JobManager:Owner] ");
    JobManager ownerless;
    EXPECT_EQ(ownerless._pOwnerName(), "[no owner]");
}

// The state says everything is finished, but the event is not raised when the only job starts and
// finishes in the first pass. Callers must not rely on the event alone.
TEST_F(JobManagerTest, OnlyJobFinishingInFirstPassDoesNotRaiseAllFinished) {
    FakeJob job("A", 1);
    manager_.RegisterJob(&job, true);
    manager_.Update();
    EXPECT_EQ(StateOf(job), State::FINISHED);
    EXPECT_TRUE(manager_._pHasAllJobsFinished());
    EXPECT_EQ(events_, (std::vector<std::string>{"starting A", "started A", "finished A"}));
}

// The list is Early, First, Late. Pass 1 skips Early, finishes First and then reaches Late, which
// can run at once; Early gets its turn in pass 2.
TEST_F(JobManagerTest, DependentLaterInListStartsInTheSamePassEarlierOneInTheNext) {
    FakeJob first("First", 1), late("Late", 1), early("Early", 1);
    manager_.RegisterJob(&early, true);
    manager_.RegisterJob(&first, true);
    manager_.RegisterJob(&late, true);
    manager_.AddDependency(&late, &first);
    manager_.AddDependency(&early, &first);

    manager_.Update();
    EXPECT_EQ(StateOf(first), State::FINISHED);
    EXPECT_EQ(StateOf(late), State::FINISHED);
    EXPECT_EQ(StateOf(early), State::WAITING_TO_START);
    EXPECT_FALSE(manager_._pHasAllJobsFinished());

    manager_.Update();
    EXPECT_EQ(StateOf(early), State::FINISHED);
    EXPECT_EQ(events_.back(), "all finished");
}

// The "starting" event comes before Start is called, so it repeats with every refusal. "started"
// would follow only after Start returned true.
TEST_F(JobManagerTest, RefusedStartIsAskedAgainEachPass) {
    FakeJob job("A", 1);
    job.canStart = false;
    manager_.RegisterJob(&job, true);
    for (int i = 0; i < 3; ++i)
        manager_.Update();
    EXPECT_EQ(job.startCalls, 3);
    EXPECT_EQ(events_, (std::vector<std::string>{"starting A", "starting A", "starting A"}));
    EXPECT_EQ(StateOf(job), State::WAITING_TO_START);
}

// The owner is asked before the job is, so Start is not called at all while the owner refuses.
TEST_F(JobManagerTest, OwnerHoldsBackStarts) {
    FakeJob job("A", 1);
    owner_.canStart = false;
    manager_.RegisterJob(&job, true);
    manager_.Update();
    EXPECT_EQ(job.startCalls, 0);
    owner_.canStart = true;
    manager_.Update();
    EXPECT_EQ(StateOf(job), State::FINISHED);
}

// Gate needs 3 updates and Late needs 2. A dependency added to a running job cannot undo its
// start, so it delays the finish instead: Late is done in pass 2 but has to wait for Gate in pass
// 3.
TEST_F(JobManagerTest, DependencyAddedAfterStartHoldsJobInWaitingToFinish) {
    FakeJob gate("Gate", 3), late("Late", 2);
    manager_.RegisterJob(&gate, true);
    manager_.RegisterJob(&late, true);
    manager_.Update();
    EXPECT_EQ(StateOf(late), State::RUNNING);
    manager_.AddDependency(&late, &gate);

    manager_.Update();  // Late is done, Gate is not
    EXPECT_EQ(StateOf(late), State::WAITING_TO_FINISH);
    EXPECT_EQ(late.updates, 2);

    manager_.Update();  // Gate finishes first in the list, so Late may finish in the same pass
    EXPECT_EQ(StateOf(gate), State::FINISHED);
    EXPECT_EQ(StateOf(late), State::FINISHED);
    EXPECT_EQ(late.updates, 2);  // no further updates while waiting to finish
    EXPECT_EQ(events_.back(), "all finished");
}

// AddDependency registers an unknown job without enabling it. That job counts as unfinished, so
// both it and its dependent stay put until EnableJob is called.
TEST_F(JobManagerTest, ImplicitlyRegisteredDependencyIsNeverEnabledAndKeepsManagerUnfinished) {
    FakeJob job("A", 1), dep("D", 1);
    manager_.RegisterJob(&job, true);
    manager_.AddDependency(&job, &dep);
    EXPECT_EQ(StateOf(dep), State::NULL_);
    for (int i = 0; i < 3; ++i)
        manager_.Update();
    EXPECT_EQ(dep.startCalls, 0);
    EXPECT_EQ(StateOf(job), State::WAITING_TO_START);
    EXPECT_EQ(manager_._pNumUnfinishedJobs(), 2);
    manager_.EnableJob(&dep);
    // A comes before D in the list, so this pass finishes only D and the next one finishes A.
    manager_.Update();
    manager_.Update();
    EXPECT_TRUE(manager_._pHasAllJobsFinished());
}

// D refuses to start and so can never finish. Unregistering it must also remove it from A's
// dependencies, or A would wait forever.
TEST_F(JobManagerTest, UnregisteringADependencyReleasesItsDependents) {
    FakeJob job("A", 1), dep("D", 1);
    dep.canStart = false;
    manager_.RegisterJob(&job, true);
    manager_.RegisterJob(&dep, true);
    manager_.AddDependency(&job, &dep);
    manager_.Update();
    EXPECT_EQ(StateOf(job), State::WAITING_TO_START);
    manager_.UnregisterJob(&dep);
    EXPECT_FALSE(manager_.IsRegistered(&dep));
    manager_.Update();
    EXPECT_EQ(StateOf(job), State::FINISHED);
}

// Registering a known job again keeps its state, except that passing true enables it; a null job
// is ignored. Adding the same dependency twice must be undone by a single removal, otherwise A
// could not finish here.
TEST_F(JobManagerTest, RemoveDependencyAndRepeatedRegistration) {
    FakeJob job("A", 1), dep("D", 1);
    dep.canStart = false;
    manager_.RegisterJob(&job, false);
    manager_.RegisterJob(&job, false);
    manager_.RegisterJob(nullptr, true);
    EXPECT_EQ(StateOf(job), State::NULL_);
    manager_.RegisterJob(&job, true);
    manager_.AddDependency(&job, &dep);
    manager_.AddDependency(&job, &dep);
    manager_.RemoveDependency(&job, &dep);
    manager_.Update();
    EXPECT_EQ(StateOf(job), State::FINISHED);
}

// The list grows while the pass is walking it, so the walk must cope with that and go on to the
// new end.
TEST_F(JobManagerTest, JobsRegisteredDuringAPassAreVisitedInIt) {
    FakeJob added("Added", 1);
    struct Spawner final : JobManager::IJob {
        JobManager* manager = nullptr;
        JobManager::IJob* next = nullptr;
        std::string _pName() const override { return "Spawner"; }
        bool Start() override {
            manager->RegisterJob(next, true);
            return true;
        }
        void Update() override {}
        bool _pIsFinished() const override { return true; }
    } spawner;
    spawner.manager = &manager_;
    spawner.next = &added;
    manager_.RegisterJob(&spawner, true);
    manager_.Update();
    EXPECT_EQ(StateOf(added), State::FINISHED);
}

// The list is Done, Remover, Slow. Removing Done during the pass moves Slow from index 2 to 1, so
// a walk that simply went on to index 2 would miss it. Slow's update count shows that it was
// reached in both passes.
TEST_F(JobManagerTest, JobsUnregisteredDuringAPassDoNotHideTheOthers) {
    FakeJob done("Done", 1), slow("Slow", 5);
    // Finishes on its first update, unregistering a job earlier in the list as it goes.
    struct Remover final : JobManager::IJob {
        JobManager* manager = nullptr;
        JobManager::IJob* victim = nullptr;
        std::string _pName() const override { return "Remover"; }
        bool Start() override { return true; }
        void Update() override { manager->UnregisterJob(victim); }
        bool _pIsFinished() const override { return true; }
    } remover;
    remover.manager = &manager_;
    remover.victim = &done;
    manager_.RegisterJob(&done, true);
    manager_.RegisterJob(&remover, true);
    manager_.RegisterJob(&slow, true);
    manager_.AddDependency(&remover, &done);
    manager_.Update();  // Done finishes; Remover starts, removes Done and finishes
    EXPECT_EQ(slow.updates, 1);
    EXPECT_FALSE(manager_._pHasAllJobsFinished());
    manager_.Update();
    EXPECT_EQ(slow.updates, 2);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "all finished"), 0);
}

// Each job waits for the other, so neither starts. The manager is released by hand while both jobs
// still exist; left to the end of the scope, it would outlive them.
TEST_F(JobManagerTest, DependencyCycleIsFreedWithTheManager) {
    auto manager = std::make_unique<JobManager>();
    FakeJob a("A", 1), b("B", 1);
    manager->RegisterJob(&a, true);
    manager->RegisterJob(&b, true);
    manager->AddDependency(&a, &b);
    manager->AddDependency(&b, &a);
    manager->Update();
    EXPECT_EQ(*manager->GetJobState(&a), State::WAITING_TO_START);
    manager.reset();  // the leak checker would report a cycle that was not broken
}

}  // namespace
