/*
 * Steps a test world frame by frame and checks the order in which initialisation jobs start and
 * finish. MakeFacade sets up the queue, AddProbe hangs jobs on it, and Frames lets the facade run
 * its passes, while the probes write "start" and "finish" lines to a journal that the tests
 * compare whole. Settings have to be in place before an object is activated, because waking is
 * what queues it. The parameterised fixture at the end runs one numbered set in every queue order.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/InitialisationFacade.h"
#include "framework/core/InitialisationObject.h"
#include "framework/core/InitialisationProxy.h"
#include "framework/core/WebGLBootParams.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "tests/framework/core/InitialisationProbes.h"
#include "tests/support/WorldFixture.h"

namespace {

using velm::test::InitJournal;
using velm::test::ProbeInit;
using velm::test::ProbeTarget;
using Lines = std::vector<std::string>;

class InitialisationTest : public velm::test::WorldFixture {
  protected:
    // The object is inactive while the component is added, so the facade wakes only at the second
    // SetActive and already sees the ordering flag. Set later, the flag would miss whatever the
    // facade does with it on waking.
    InitialisationFacade& MakeFacade(bool orderByNumber = false) {
        platform::SceneObject& object = platform::SceneObject::Create("Init");
        object.SetActive(false);
        auto& facade = object.AddComponent<InitialisationFacade>();
        facade._orderByNumberPrefix = orderByNumber;
        object.SetActive(true);
        return facade;
    }

    // A probe on a new child of the facade, configured before it wakes.
    ProbeInit& AddProbe(InitialisationFacade& facade, const std::string& name, int updates,
                        std::vector<InitialisationObject*> deps = {}) {
        platform::SceneObject& object = platform::SceneObject::Create(name);
        object.SetActive(false);
        object.transform().SetParent(&facade.transform(), false);
        auto& probe = object.AddComponent<ProbeInit>();
        probe._updatesToFinish = updates;
        // Filled in before activation, so the dependencies are already there when the probe wakes
        // and is queued. Every pointer must refer to a probe that exists by now, which is why
        // tests create dependencies first.
        for (InitialisationObject* d : deps)
            probe._initDepends.emplace_back(d);
        object.SetActive(true);
        return probe;
    }

    // Reads the facade's own list in its current order, which is where number sorting shows. The
    // order in which jobs really run is read from the journal instead.
    static std::vector<std::string> Names(const InitialisationFacade& facade) {
        std::vector<std::string> names;
        for (const auto& o : *facade.objects())
            names.push_back(o->sceneObject().name());
        return names;
    }
    // Finds direct dependencies only, so a link through a third object does not count. The
    // const_cast is there just to build a Ref for the comparison; the object is not changed.
    static bool DependsOn(const InitialisationObject& obj, const InitialisationObject& dep) {
        return std::find(obj._initDepends.begin(), obj._initDepends.end(),
                         platform::Ref<InitialisationObject>(const_cast<InitialisationObject*>(&dep))) !=
               obj._initDepends.end();
    }
};

// A job gets its first update in the pass that starts it. A needs 2 updates and C needs 3, so both
// start in frame 1, A finishes in frame 2 and C in frame 3. B needs only 1 and fits entirely into
// frame 2, right after A.
TEST_F(InitialisationTest, RunsJobsInDependencyOrderOneUpdatePerFrame) {
    InitialisationFacade& facade = MakeFacade();
    int finished = 0;
    facade._pOnFinished().Add([&] { ++finished; });
    ProbeInit& a = AddProbe(facade, "A", 2);
    AddProbe(facade, "B", 1, {&a});
    ProbeInit& c = AddProbe(facade, "C", 3);
    EXPECT_EQ(InitJournal(), Lines{});  // nothing starts before the facade's first frame

    Frames(1);
    EXPECT_EQ(InitJournal(), (Lines{"start A", "start C"}));
    EXPECT_FALSE(facade._pHasFinished());
    Frames(1);  // A finishes, and B (later in the queue) starts in the same pass
    EXPECT_EQ(InitJournal(), (Lines{"start A", "start C", "finish A", "start B", "finish B"}));
    EXPECT_EQ(a._pInitialisationState(), InitialisationState::FINISHED);
    Frames(1);
    EXPECT_EQ(c._pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(facade._pHasFinished());
    EXPECT_EQ(finished, 1);
    // Further frames with nothing left to do must not raise the event again.
    Frames(3);
    EXPECT_EQ(finished, 1);
}

// First is queued ahead of Dep, so the pass reaches it while Dep is unfinished and passes it over.
// It starts only in frame 2, whereas a dependent queued behind its dependency can start in the
// same frame.
TEST_F(InitialisationTest, FirstFrameRequeuesChildrenAndEarlierDependentsWaitAFrame) {
    InitialisationFacade& facade = MakeFacade();
    ProbeInit& first = AddProbe(facade, "First", 1);
    ProbeInit& dep = AddProbe(facade, "Dep", 1);
    // Learnt by the job manager only when the first frame queues the children again.
    first.AddInitialisationDependency(&dep);
    Frames(1);
    EXPECT_EQ(InitJournal(), (Lines{"start Dep", "finish Dep"}));
    Frames(1);
    EXPECT_EQ(InitJournal(), (Lines{"start Dep", "finish Dep", "start First", "finish First"}));
}

// Steps the world directly rather than through Frames, so the first pass runs at time 0. A facade
// that took a zero time to mean that no frame had run yet would leave A unstarted here.
TEST_F(InitialisationTest, FirstFrameAtRealTimeZeroStillStartsJobs) {
    InitialisationFacade& facade = MakeFacade();
    AddProbe(facade, "A", 1);
    world().Step(1.0 / 60.0);  // the fake clock has not moved: real time is 0
    EXPECT_EQ(InitJournal(), (Lines{"start A", "finish A"}));
    EXPECT_TRUE(facade._pHasFinished());
}

// An empty queue counts as finished, yet the event stays silent. Code that waits for start-up must
// therefore ask _pHasFinished first, since subscribing alone could wait forever.
TEST_F(InitialisationTest, NoJobsMeansFinishedWithoutTheEvent) {
    InitialisationFacade& facade = MakeFacade();
    int finished = 0;
    facade._pOnFinished().Add([&] { ++finished; });
    Frames(3);
    EXPECT_TRUE(facade._pHasFinished());
    EXPECT_EQ(finished, 0);
}

// Unnumbered names sort before numbered ones and stay out of the chain, so C neither waits nor is
// waited for. Only "2 B" gains a dependency, on "1 A".
TEST_F(InitialisationTest, NumberPrefixesChainObjectsInNumericOrder) {
    InitialisationFacade& facade = MakeFacade(true);
    ProbeInit& b = AddProbe(facade, "2 B", 1);
    ProbeInit& a = AddProbe(facade, "1 A", 1);
    ProbeInit& c = AddProbe(facade, "C", 1);
    EXPECT_EQ(Names(facade), (Lines{"C", "1 A", "2 B"}));
    EXPECT_TRUE(DependsOn(b, a));
    EXPECT_TRUE(c._initDepends.empty());
    EXPECT_TRUE(a._initDepends.empty());
    Frames(3);
    // C heads the sorted list but runs after "1 A", so the list order is not the run order. What
    // sorting guarantees is the dependency that keeps "2 B" back until "1 A" has finished.
    EXPECT_EQ(InitJournal(),
              (Lines{"start 1 A", "finish 1 A", "start C", "finish C", "start 2 B", "finish 2 B"}));
}

// "1" and "1.0" are equal numbers because a missing segment counts as 0, so the 24 probes form one
// group and must stay in the order they were queued.
TEST_F(InitialisationTest, EqualNumbersKeepQueueOrderAndNeverWaitForEachOther) {
    InitialisationFacade& facade = MakeFacade(true);
    // Enough equal names that an unstable sort would reorder them.
    std::vector<ProbeInit*> probes;
    Lines expected;
    for (int i = 0; i < 24; ++i) {
        const std::string name = std::string(i % 2 == 0 ? "1 P" : "1.0 P") + std::to_string(i);
        probes.push_back(&AddProbe(facade, name, 1));
        expected.push_back(name);
    }
    AddProbe(facade, "0 Before", 1);
    // Queued last but numbered lowest, so it has to move to the front while the rest keep their
    // places.
    expected.insert(expected.begin(), "0 Before");
    EXPECT_EQ(Names(facade), expected);
    Frames(1);  // the first frame queues the children again, which sorts again
    EXPECT_EQ(Names(facade), expected);
    // There are 25 jobs of one update each, so 30 frames are enough even if only one job ran per
    // frame.
    Frames(30);
    EXPECT_TRUE(facade._pHasFinished());
    for (ProbeInit* x : probes)
        for (ProbeInit* y : probes)
            if (x != y) {
                // Two objects that depend on each other would both wait forever, so at most one
                // direction may exist for a pair. All pairs are tried, in both orders.
                EXPECT_FALSE(DependsOn(*x, *y) && DependsOn(*y, *x)) << x->_pName() << " / " << y->_pName();
            }
}

// Both objects carry the number 1, and A already waits for B by its own configuration. If sorting
// added the opposite link because A was queued first, the two would form a cycle and neither could
// start.
TEST_F(InitialisationTest, NumberChainDoesNotMirrorAConfiguredDependency) {
    InitialisationFacade& facade = MakeFacade(true);
    platform::SceneObject& bObject = platform::SceneObject::Create("1 B");
    // B stays inactive so that A can name it as a dependency while only A has been queued. B joins
    // the queue when it is activated below.
    bObject.SetActive(false);
    auto& b = bObject.AddComponent<ProbeInit>();
    ProbeInit& a = AddProbe(facade, "1 A", 1, {&b});  // queued first, but waits for B
    bObject.SetActive(true);
    EXPECT_FALSE(DependsOn(b, a));
    Frames(3);
    EXPECT_EQ(InitJournal(), (Lines{"start 1 B", "finish 1 B", "start 1 A", "finish 1 A"}));
    EXPECT_TRUE(facade._pHasFinished());
}

// Stuck needs 1000 updates, so Waiting can start only if the destroyed job is dropped from its
// dependencies. The journal never shows "finish Stuck", because removal is not the same as
// finishing.
TEST_F(InitialisationTest, DestroyingADependencyReleasesItsDependentsNextFrame) {
    InitialisationFacade& facade = MakeFacade();
    ProbeInit& stuck = AddProbe(facade, "Stuck", 1000);
    AddProbe(facade, "Waiting", 1, {&stuck});
    Frames(2);
    EXPECT_EQ(InitJournal(), (Lines{"start Stuck"}));
    // Destruction is deferred, so Stuck still holds Waiting back during the next frame's pass. The
    // frame after that is the first one in which Waiting can start.
    platform::Destroy(stuck.sceneObject());
    Frames(1);  // destroyed at the end of this frame
    Frames(1);
    EXPECT_EQ(InitJournal(), (Lines{"start Stuck", "start Waiting", "finish Waiting"}));
    EXPECT_TRUE(facade._pHasFinished());
}

TEST_F(InitialisationTest, LateObjectsJoinAndFinishedFiresAgainForNewSubscribers) {
    InitialisationFacade& facade = MakeFacade();
    AddProbe(facade, "A", 2);
    int first = 0, second = 0;
    facade._pOnFinished().Add([&] { ++first; });
    Frames(3);
    EXPECT_EQ(first, 1);
    // Subscribing after the first round has finished does not call back at once; this subscriber
    // waits for the next round, which Late opens.
    facade._pOnFinished().Add([&] { ++second; });
    AddProbe(facade, "Late", 2);
    // Late has had one of its two updates, so the facade has gone back from finished to
    // unfinished.
    Frames(1);
    EXPECT_FALSE(facade._pHasFinished());
    Frames(2);
    EXPECT_TRUE(facade._pHasFinished());
    EXPECT_EQ(first, 1);  // subscribers are called once
    EXPECT_EQ(second, 1);
}

// The scene loader, asked to wait for a new scene's start-up, calls back at once when the facade
// reports finished, and otherwise once it fires. The new scene's objects are queued as they wake,
// before any pass has counted them.
TEST_F(InitialisationTest, AWaiterForANewScenesStartUpIsCalledOnlyOnceItsJobsHaveFinished) {
    // With 1 update the job starts and finishes within a single pass, so there is no frame in
    // between in which it could be seen running. With 3 it spans several passes.
    for (const int updates : {1, 3}) {
        SCOPED_TRACE(updates);
        // Replaces the world already set up for this test, so each round begins without the
        // previous facade and with an empty journal.
        TearDown();
        SetUp();
        InitialisationFacade& facade = MakeFacade();
        AddProbe(facade, "Boot", 1);
        Frames(2);
        ASSERT_TRUE(facade._pHasFinished());

        platform::SceneObject& object = platform::SceneObject::Create("New scene job");
        object.SetActive(false);
        object.AddComponent<ProbeInit>()._updatesToFinish = updates;
        object.SetActive(true);
        // Holds a copy of the journal from the moment of the callback. The journal already has the
        // Boot lines, so a callback that came too early would leave this non-empty.
        Lines calledAfter;
        auto onComplete = [&] { calledAfter = InitJournal(); };
        if (facade._pHasFinished()) {
            onComplete();
        } else {
            facade._pOnFinished().Add(onComplete);
        }
        EXPECT_FALSE(facade._pHasFinished());
        EXPECT_EQ(calledAfter, Lines{});

        // Exactly as many frames as the job needs updates, so a callback that came even one frame
        // late would fail.
        Frames(updates);
        EXPECT_EQ(calledAfter,
                  (Lines{"start Boot", "finish Boot", "start New scene job", "finish New scene job"}));
        EXPECT_TRUE(facade._pHasFinished());
    }
}

// The component is added to an active object and wakes at once. With no facade in the world,
// waking has to create one before the first frame, and the probe then runs through it as usual.
TEST_F(InitialisationTest, ObjectWithoutAFacadeCreatesOne) {
    platform::SceneObject& object = platform::SceneObject::Create("Lonely");
    object.AddComponent<ProbeInit>();
    ASSERT_TRUE(InitialisationFacade::_pExists());
    EXPECT_EQ(InitialisationFacade::_pInstance()->sceneObject().name(), "InitialisationFacade");
    Frames(2);
    EXPECT_EQ(InitJournal(), (Lines{"start Lonely", "finish Lonely"}));
}

// Each late call warns, even when it repeats an earlier one. The dependency is still recorded, but
// only once, so the list ends with one entry after two calls.
TEST_F(InitialisationTest, DependencyAddedAfterFinishingWarns) {
    InitialisationFacade& facade = MakeFacade();
    ProbeInit& a = AddProbe(facade, "A", 1);
    ProbeInit& b = AddProbe(facade, "B", 1);
    Frames(1);
    a.AddInitialisationDependency(&b);
    a.AddInitialisationDependency(&b);
    EXPECT_EQ(log_.Warnings(),
              (Lines{"[InitialisationObject] Adding dependency: New dependency will have no effect because "
                     "initialisaion has already finished",
                     "[InitialisationObject] Adding dependency: New dependency will have no effect because "
                     "initialisaion has already finished"}));
    EXPECT_EQ(a._initDepends.size(), 1u);
}

// The proxy lets a component that is not itself an initialisation object take part in start-up. It
// writes its state into the target and reads the target's readiness back, so the target decides
// when the job is done.
TEST_F(InitialisationTest, ProxyForwardsToItsTarget) {
    InitialisationFacade& facade = MakeFacade();
    platform::SceneObject& object = platform::SceneObject::Create("Service");
    object.SetActive(false);
    object.transform().SetParent(&facade.transform(), false);
    auto& target = object.AddComponent<ProbeTarget>();
    auto& proxy = object.AddComponent<InitialisationProxy>();
    proxy._targetScript = platform::Ref<platform::Component>(&target);
    object.SetActive(true);
    EXPECT_EQ(target.state, InitialisationState::WAITING_TO_START);

    Frames(2);
    // Two frames have passed but the target was started only once. It is not ready yet, which
    // keeps the proxy in INITIALISING.
    EXPECT_EQ(InitJournal(), Lines{"start target"});
    EXPECT_EQ(proxy._pInitialisationState(), InitialisationState::INITIALISING);
    target.ready = true;
    Frames(1);
    EXPECT_EQ(proxy._pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(facade._pHasFinished());

    // Taking the proxy away after start-up must leave the target's state at FINISHED.
    platform::DestroyImmediate(proxy);
    EXPECT_EQ(target.state, InitialisationState::FINISHED);
}

// The reference accepts any component, so the interface is checked when the proxy wakes. A proxy
// that fails the check is not registered, which is why it cannot hold up the facade.
TEST_F(InitialisationTest, ProxyWhoseTargetIsNotATargetTakesNoPart) {
    InitialisationFacade& facade = MakeFacade();
    platform::SceneObject& object = platform::SceneObject::Create("Wrong");
    object.SetActive(false);
    auto& wrong = object.AddComponent<velm::test::NotATarget>();
    auto& proxy = object.AddComponent<InitialisationProxy>();
    proxy._targetScript = platform::Ref<platform::Component>(&wrong);
    object.SetActive(true);
    EXPECT_EQ(log_.Errors(), Lines{"[InitialisationProxy] Target script 'Wrong (Tests.NotATarget)' does not "
                                   "implement ITarget interface"});
    EXPECT_FALSE(facade.jobManager()->IsRegistered(&proxy));
    Frames(2);
    EXPECT_TRUE(facade._pHasFinished());
}

// Unlike a target of the wrong type, an unset one does not take the proxy out of the queue. The
// job stays unfinished, and with it the whole start-up.
TEST_F(InitialisationTest, ProxyWithoutTargetNeverStartsAndHoldsStartUp) {
    InitialisationFacade& facade = MakeFacade();
    platform::SceneObject::Create("Empty proxy").AddComponent<InitialisationProxy>();
    Frames(5);
    EXPECT_FALSE(facade._pHasFinished());
}

TEST_F(InitialisationTest, WebBootParamsFinishAtOnceAndSurviveSceneLoads) {
    InitialisationFacade& facade = MakeFacade();
    auto& params = platform::SceneObject::Create("Boot").AddComponent<WebGLBootParams>();
    EXPECT_EQ(params._editorBootParams, "lang=EN");
    // The move to the persistent scene happens as the component wakes, before a single frame has
    // run.
    EXPECT_EQ(params.sceneObject().scene(), &world().persistentScene());
    Frames(1);
    EXPECT_EQ(params._pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(facade._pHasFinished());
}

// Four numbered objects, two of them with the same number, queued in every order: each starts
// only once every object of the number before has finished, however the queue grew.
class NumberOrderQueueTest : public InitialisationTest,
                             public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(NumberOrderQueueTest, EachNumberWaitsForTheWholeNumberBefore) {
    InitialisationFacade& facade = MakeFacade(true);
    // The second "2" takes longer, so "3 C" shows whether it waited for both.
    const std::vector<std::pair<std::string, int>> numbers = {
        {"1 A", 1}, {"2 B", 1}, {"2 B2", 3}, {"3 C", 1}};
    // Reads one digit, which is enough for the names used here; "10 X" would come out as 1.
    auto numberOf = [](const std::string& name) { return name[0] - '0'; };
    for (const std::string& name : GetParam()) {
        const auto found =
            std::find_if(numbers.begin(), numbers.end(), [&](const auto& n) { return n.first == name; });
        AddProbe(facade, name, found->second);
    }
    // The longest chain needs 1 + 3 + 1 = 5 updates, and the remaining frames cover the passes
    // lost when a dependent is queued ahead of its dependency.
    Frames(12);
    ASSERT_TRUE(facade._pHasFinished());
    const Lines journal = InitJournal();
    // Gives the position of a line in the journal. A missing line gives the journal's length,
    // which would let a job that never started pass the comparison below, so the check that
    // everything finished has to come first.
    auto at = [&](const std::string& line) {
        return std::find(journal.begin(), journal.end(), line) - journal.begin();
    };
    // Compares neighbouring numbers only: "1 A" against both twos, and both twos against "3 C".
    for (const auto& [later, unused] : numbers)
        for (const auto& [earlier, unusedToo] : numbers)
            if (numberOf(earlier) + 1 == numberOf(later)) {
                EXPECT_LT(at("finish " + earlier), at("start " + later))
                    << later << " started before " << earlier << " finished";
            }
}

// The list must start in sorted order, because next_permutation stops once it has reached the last
// ordering. From here it yields all 4! = 24 orders; from a later one it would skip some.
std::vector<std::vector<std::string>> EveryQueueOrder() {
    std::vector<std::string> order = {"1 A", "2 B", "2 B2", "3 C"};
    std::vector<std::vector<std::string>> orders;
    do {
        orders.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return orders;
}

INSTANTIATE_TEST_SUITE_P(Orders, NumberOrderQueueTest, ::testing::ValuesIn(EveryQueueOrder()),
                         [](const ::testing::TestParamInfo<std::vector<std::string>>& order) {
                             // Test names may not contain spaces, so only letters and digits are
                             // kept: the first order becomes "1A2B2B23C". The cast matters because
                             // isalnum is undefined for negative char values.
                             std::string name;
                             for (const std::string& each : order.param)
                                 for (char c : each)
                                     if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
