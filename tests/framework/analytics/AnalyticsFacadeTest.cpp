// The analytics facade with recording adapters, started through the real start-up jobs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/analytics/AnalyticsFacade.h"
#include "framework/core/InitialisationFacade.h"
#include "framework/core/InitialisationProxy.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "tests/framework/analytics/RecordingAdapter.h"
#include "tests/support/WorldFixture.h"

namespace VelmEngine::Analytics {
namespace {

using platform::Ref;
using platform::SceneObject;
using test::Journal;
using test::RecordingAdapter;
using Lines = std::vector<std::string>;
using Readiness = RecordingAdapter::Readiness;

// Exact in binary, so spacings add up to whole frames.
constexpr double FRAME = 0.125;

// Each test builds its adapters and settings while the facade still sleeps, then calls Wake() and
// runs frames until start-up is done. What reached the adapters is read from the shared Journal(),
// and what was logged from log_.
class AnalyticsFacadeTest : public velm::test::WorldFixture {
  protected:
    void SetUp() override {
        velm::test::WorldFixture::SetUp();
        root_ = &SceneObject::Create("Analytics");
        // The object must be inactive before the component is added, because a facade added to an
        // active object wakes inside AddComponent. Asleep, it leaves time to add adapters, fill
        // _mainEventSystems and change settings.
        root_->SetActive(false);
        facade_ = &root_->AddComponent<AnalyticsFacade>();
    }

    // An adapter on a new object under `parent` (the facade's object when none).
    RecordingAdapter& Adapter(const std::string& name, EGlobalDataHandling handling,
                              Readiness readiness = Readiness::AtOnce, SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name);
        object.transform().SetParent(&(parent != nullptr ? *parent : *root_).transform(), false);
        // Handling and readiness are set after the component exists. That is early enough, since
        // the facade asks for them during start-up, which begins after Wake().
        auto& adapter = object.AddComponent<RecordingAdapter>();
        adapter._handling = handling;
        adapter._readiness = readiness;
        return adapter;
    }
    // Lists the objects that get custom events. The facade is given scene objects, not adapters,
    // and has to find the adapter on each one itself. An adapter left out here is still
    // initialised if it sits under the facade's object.
    void Main(std::initializer_list<const platform::Component*> adapters) {
        for (const platform::Component* adapter : adapters)
            facade_->_mainEventSystems.push_back(Ref<SceneObject>(&adapter->sceneObject()));
    }

    // Wakes the facade and its start-up proxy; the jobs run from the next frame on.
    void Wake() {
        SceneObject& init = SceneObject::Create("Init");
        init.AddComponent<InitialisationFacade>();
        SceneObject& proxyObject = SceneObject::Create("1 Analytics");
        // The proxy sleeps until its target is set, so it cannot wake with an empty _targetScript.
        proxyObject.SetActive(false);
        proxyObject.transform().SetParent(&init.transform(), false);
        auto& proxy = proxyObject.AddComponent<InitialisationProxy>();
        proxy._targetScript = Ref<platform::Component>(facade_);
        // The facade wakes before the proxy that starts it.
        root_->SetActive(true);
        proxyObject.SetActive(true);
    }

    // Runs frames of FRAME seconds until the facade has finished starting (at most `limit`).
    int FramesUntilInitialised(int limit = 50) {
        // Counts from 1 and checks after each frame, so 1 means the first frame was enough. A
        // facade that is not ready within the limit gives -1, which is why callers assert a result
        // above 0.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1, FRAME);
            if (facade_->_pIsInitialized()) return frame;
        }
        return -1;
    }

    // Plain pointers into the scene: once a test destroys root_, neither this nor facade_ may be
    // followed.
    SceneObject* root_ = nullptr;
    AnalyticsFacade* facade_ = nullptr;
};

// The facade searches its whole subtree for adapters, so All is found although it hangs below One,
// while the inactive Hidden is passed over. Global data does not depend on the main event list:
// One and All receive it without being listed.
TEST_F(AnalyticsFacadeTest, StartUpInitialisesEveryActiveAdapterThenHandsOutTheGlobalData) {
    auto& none = Adapter("None", EGlobalDataHandling::NONE);
    auto& one = Adapter("One", EGlobalDataHandling::SET_ONE);
    Adapter("All", EGlobalDataHandling::SET_ALL, Readiness::AtOnce, &one.sceneObject());
    auto& hidden = Adapter("Hidden", EGlobalDataHandling::SET_ONE);
    hidden.sceneObject().SetActive(false);
    Main({&none});
    // Global data set before start-up is stored and reaches no adapter yet.
    facade_->SetGlobalData("Platform", std::string("test"));
    facade_->SetGlobalData("Level", 5);
    EXPECT_TRUE(Journal().empty());

    Wake();
    EXPECT_EQ(FramesUntilInitialised(), 1);
    // Every Initialise comes before the first piece of global data. A SET_ONE adapter then gets
    // one call per entry, a SET_ALL adapter one call with the whole table, and a NONE adapter no
    // call.
    EXPECT_EQ(Journal(), (Lines{
                             "None: Initialise",
                             "One: Initialise",
                             "All: Initialise",
                             "One: SetGlobalData Platform=\"test\"",
                             "One: SetGlobalData Level=5",
                             "All: SetAllGlobalData {Platform=\"test\", Level=5}",
                         }));
    EXPECT_TRUE(log_.Errors().empty());
}

// A NONE adapter cannot hold global data, so it is merged into the event's table, and the global
// value wins: Level 3 in the event becomes 5. SET_ONE got its values when they were set and sees
// the plain event. SET_ALL is handed the global table again right before each event.
TEST_F(AnalyticsFacadeTest, EventsAreRoutedByHowEachAdapterHandlesGlobalData) {
    auto& none = Adapter("None", EGlobalDataHandling::NONE);
    auto& one = Adapter("One", EGlobalDataHandling::SET_ONE);
    auto& all = Adapter("All", EGlobalDataHandling::SET_ALL);
    auto& unlisted = Adapter("Unlisted", EGlobalDataHandling::NONE);
    Main({&none, &one, &all});
    Wake();
    ASSERT_GT(FramesUntilInitialised(), 0);
    facade_->SetGlobalData("Level", 5);
    // Drops the Initialise lines and the SetGlobalData call that One received for Level.
    Journal().clear();

    const AnalyticsData event{{"Level", 3}, {"Section", 2}};
    facade_->CustomEvent("LevelComplete", event);
    // Without event data the merged table holds the global data alone, and the other two adapters
    // get a null pointer, written as "none".
    facade_->CustomEvent("Empty");
    // No frame runs between the events and this line, so the count is still the one the adapters
    // recorded.
    const auto frame = std::to_string(platform::Time::frameCount());
    EXPECT_EQ(Journal(), (Lines{
                             "None: CustomEvent LevelComplete {Level=5, Section=2} frame " + frame,
                             "One: CustomEvent LevelComplete {Level=3, Section=2} frame " + frame,
                             "All: SetAllGlobalData {Level=5}",
                             "All: CustomEvent LevelComplete {Level=3, Section=2} frame " + frame,
                             "None: CustomEvent Empty {Level=5} frame " + frame,
                             "One: CustomEvent Empty none frame " + frame,
                             "All: SetAllGlobalData {Level=5}",
                             "All: CustomEvent Empty none frame " + frame,
                         }));
    // The caller's table is handed on as it is, untouched.
    EXPECT_EQ(one.received[0], &event);
    EXPECT_EQ(all.received[0], &event);
    // The merge for None has to happen in a separate table: Level is still 3 here, not 5.
    EXPECT_EQ(test::Describe(&event), "{Level=3, Section=2}");
    EXPECT_TRUE(unlisted.received.empty());
    EXPECT_TRUE(log_.Warnings().empty());
}

// SetGlobalData passes a value on when it differs from the stored one. NONE and SET_ALL adapters
// hear nothing at this point, because they get the global data along with their events.
TEST_F(AnalyticsFacadeTest, GlobalDataChangesReachOnlySetOneAdaptersAndOnlyWhenTheyChange) {
    Adapter("None", EGlobalDataHandling::NONE);
    Adapter("One", EGlobalDataHandling::SET_ONE);
    Adapter("All", EGlobalDataHandling::SET_ALL);
    Wake();
    ASSERT_GT(FramesUntilInitialised(), 0);
    Journal().clear();

    facade_->SetGlobalData("Level", 5);
    facade_->SetGlobalData("Level", 5);
    facade_->SetGlobalData("Level", std::int64_t{5});  // another type is another value
    // An empty value removes the key and is passed on once. Removing it again, or removing a key
    // that was not there, changes nothing and stays silent.
    facade_->SetGlobalData("Level", std::nullopt);
    facade_->SetGlobalData("Level", std::nullopt);
    facade_->SetGlobalData("Missing", std::nullopt);
    EXPECT_EQ(Journal(), (Lines{
                             "One: SetGlobalData Level=5",
                             "One: SetGlobalData Level=5L",
                             "One: SetGlobalData Level=none",
                         }));
}

// Events sent before start-up wait in a static queue until every adapter has reported, and the
// facade counts as initialised once the queue is empty.
TEST_F(AnalyticsFacadeTest, QueuedEventsAreReplayedSpacedInTimeBeforeStartUpFinishes) {
    auto& adapter = Adapter("None", EGlobalDataHandling::NONE, Readiness::Later);
    Main({&adapter});
    // At 0.125 seconds a frame, 0.5 seconds are four frames between two replayed events.
    facade_->_queuedEventSpacingSecs = 0.5f;
    // The table is a temporary, yet the replay still prints {n=1} frames later, so the queue has
    // to keep the data itself and not a pointer to it.
    AnalyticsFacade::SendOrQueueCustomEvent("First", AnalyticsData{{"n", 1}});
    AnalyticsFacade::SendOrQueueCustomEvent("Second");
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 2);

    Wake();
    // Frames pass without a replay while the adapter has not reported ready.
    Frames(3, FRAME);
    EXPECT_EQ(Journal(), Lines{"None: Initialise"});
    adapter.ReportReady();
    const std::int64_t readyFrame = platform::Time::frameCount();

    // The first event goes out in frame 1 after the report and the second in frame 1 + 4 = 5.
    // Start-up finishes in that same frame, with no spacing after the last event.
    EXPECT_EQ(FramesUntilInitialised(), 5);
    EXPECT_EQ(Journal(), (Lines{
                             "None: Initialise",
                             "None: CustomEvent First {n=1} frame " + std::to_string(readyFrame + 1),
                             "None: CustomEvent Second {} frame " + std::to_string(readyFrame + 5),
                         }));
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 0);
    EXPECT_TRUE(log_.Errors().empty());
}

// Until the replay is over the facade is not initialised. CustomEvent then drops the event with an
// error, while SendOrQueueCustomEvent puts it behind those still waiting.
TEST_F(AnalyticsFacadeTest, DuringTheReplayDirectEventsAreDroppedAndQueuedOnesJoinTheQueue) {
    auto& adapter = Adapter("None", EGlobalDataHandling::NONE);
    Main({&adapter});
    // Two frames of spacing: after the single frame below, First is out and Second still waits.
    facade_->_queuedEventSpacingSecs = 0.25f;
    AnalyticsFacade::SendOrQueueCustomEvent("First");
    AnalyticsFacade::SendOrQueueCustomEvent("Second");
    Wake();
    Frames(1, FRAME);
    ASSERT_FALSE(facade_->_pIsInitialized());
    facade_->CustomEvent("Direct");
    AnalyticsFacade::SendOrQueueCustomEvent("Late");
    EXPECT_GT(FramesUntilInitialised(), 0);

    Lines events;
    // Keeps the event lines and cuts them before the data, so neither the table nor the frame
    // number matters to the comparison.
    for (const std::string& line : Journal())
        if (line.find("CustomEvent") != std::string::npos) events.push_back(line.substr(0, line.find(" {")));
    EXPECT_EQ(events,
              (Lines{"None: CustomEvent First", "None: CustomEvent Second", "None: CustomEvent Late"}));
    EXPECT_EQ(log_.Errors(),
              Lines{"[AnalyticsFacade] CustomEvent: AnalyticsFacade is not initialized: Direct"});

    // Once started, queued sends go straight through.
    AnalyticsFacade::SendOrQueueCustomEvent("Now");
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 0);
    // The direct send shows up in the journal without another frame being run.
    EXPECT_NE(Journal().back().find("CustomEvent Now"), std::string::npos);
}

// Start-up waits for one report per adapter, and returning false counts as that report. If each
// call counted, Twice would give two and FalseButCalls and Silent one each, which makes four for
// four adapters, and start-up would finish without Slow.
TEST_F(AnalyticsFacadeTest, EachAdaptersReadyReportCountsOnce) {
    Adapter("Twice", EGlobalDataHandling::NONE, Readiness::TwiceAtOnce);
    Adapter("FalseButCalls", EGlobalDataHandling::NONE, Readiness::FalseButCalls);
    Adapter("Silent", EGlobalDataHandling::NONE, Readiness::ReturnFalse);
    auto& slow = Adapter("Slow", EGlobalDataHandling::NONE, Readiness::Later);
    Wake();
    Frames(5, FRAME);
    EXPECT_FALSE(facade_->_pIsInitialized());
    // The second late report must not count again either.
    slow.ReportReady();
    slow.ReportReady();
    EXPECT_EQ(FramesUntilInitialised(), 1);
}

// Adapters that return false from CustomEvent are counted over the whole list and reported in one
// warning after the event. Here A and C refuse and B accepts, which gives 2.
TEST_F(AnalyticsFacadeTest, AdaptersThatDoNotProcessAnEventGiveOneWarning) {
    auto& a = Adapter("A", EGlobalDataHandling::NONE);
    auto& b = Adapter("B", EGlobalDataHandling::SET_ONE);
    auto& c = Adapter("C", EGlobalDataHandling::SET_ALL);
    a._processesEvents = false;
    c._processesEvents = false;
    Main({&a, &b, &c});
    Wake();
    ASSERT_GT(FramesUntilInitialised(), 0);
    facade_->CustomEvent("LevelComplete", AnalyticsData{{"Level", 1}});
    EXPECT_EQ(log_.Warnings(),
              Lines{"[AnalyticsFacade] 2 analytics systems did not process the event: LevelComplete"});
}

// An object without an adapter is logged by name, while an empty reference is skipped silently,
// hence one error for two bad entries. Both stand ahead of the good adapter, so this also shows
// that the search goes on after them.
TEST_F(AnalyticsFacadeTest, MainEventObjectsWithoutAnAdapterAreSkippedWithAnError) {
    auto& adapter = Adapter("Adapter", EGlobalDataHandling::NONE);
    SceneObject& plain = SceneObject::Create("Plain");
    facade_->_mainEventSystems.push_back(Ref<SceneObject>(&plain));
    facade_->_mainEventSystems.push_back(Ref<SceneObject>());
    Main({&adapter});
    Wake();
    ASSERT_GT(FramesUntilInitialised(), 0);
    EXPECT_EQ(
        log_.Errors(),
        Lines{
            "[AnalyticsFacade] FindMainEventSystems: Failed to find IAnalyticsSystem script on GameObject: " +
            plain.ToString()});
    facade_->CustomEvent("LevelComplete");
    EXPECT_EQ(adapter.received.size(), 1u);
}

// The search for adapters to initialise leaves out inactive objects, but the lookup for listed
// event receivers does not. The journal therefore holds an event and no Initialise line.
TEST_F(AnalyticsFacadeTest, AnInactiveListedAdapterReceivesEventsWithoutBeingInitialised) {
    auto& sleeping = Adapter("Sleeping", EGlobalDataHandling::NONE);
    sleeping.sceneObject().SetActive(false);
    Main({&sleeping});
    Wake();
    ASSERT_GT(FramesUntilInitialised(), 0);
    facade_->CustomEvent("LevelComplete");
    EXPECT_EQ(Journal(), Lines{"Sleeping: CustomEvent LevelComplete {} frame " +
                               std::to_string(platform::Time::frameCount())});
}

// Disabling analytics skips the adapters altogether, yet the facade still reports itself
// initialised, so start-up is not held up. Events are then ignored without an error or a warning.
TEST_F(AnalyticsFacadeTest, DisabledAnalyticsStartAtOnceAndIgnoreEvents) {
    auto& adapter = Adapter("Adapter", EGlobalDataHandling::SET_ONE);
    Main({&adapter});
    facade_->_disableAnalytics = true;
    facade_->SetGlobalData("Level", 1);
    Wake();
    EXPECT_EQ(FramesUntilInitialised(), 1);
    facade_->CustomEvent("LevelComplete");
    AnalyticsFacade::SendOrQueueCustomEvent("LevelComplete");
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(AnalyticsFacadeTest, OneInstanceAtATimeAndTheQueueOutlivesIt) {
    Wake();
    EXPECT_EQ(AnalyticsFacade::_pInstance(), facade_);
    SceneObject& second = SceneObject::Create("Second");
    // This object is active, so its facade wakes inside AddComponent and finds the first one
    // already in place.
    second.AddComponent<AnalyticsFacade>();
    EXPECT_EQ(log_.Errors(), Lines{"[AnalyticsFacade] Instance already exists"});
    EXPECT_EQ(AnalyticsFacade::_pInstance(), facade_);
    const Ref<SceneObject> secondRef(&second);

    // The facade is awake, but no frame has run its start-up jobs, so the event is queued.
    AnalyticsFacade::SendOrQueueCustomEvent("BeforeStart");
    platform::DestroyImmediate(*root_);
    EXPECT_EQ(AnalyticsFacade::_pInstance(), nullptr);
    AnalyticsFacade::SendOrQueueCustomEvent("NoFacade");
    // One event was queued with a facade and one without. Both are still there, because the queue
    // belongs to the class and not to the instance.
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 2);
    Frames(1, FRAME);
    // The duplicate's whole object is gone after the frame, not just its component.
    EXPECT_FALSE(secondRef);
}

// SetDictData returns true when the table really changed: a new key, another value or type, or the
// removal of a key that existed.
TEST(AnalyticsDictDataTest, SetDictDataReportsChanges) {
    AnalyticsData dict{{"a", 1}};
    EXPECT_FALSE(AnalyticsFacade::SetDictData(dict, "b", std::nullopt));
    EXPECT_TRUE(AnalyticsFacade::SetDictData(dict, "b", std::string("x")));
    EXPECT_FALSE(AnalyticsFacade::SetDictData(dict, "b", std::string("x")));
    EXPECT_TRUE(AnalyticsFacade::SetDictData(dict, "a", 2.0f));
    EXPECT_TRUE(AnalyticsFacade::SetDictData(dict, "a", std::nullopt));
    EXPECT_EQ(test::Describe(&dict), "{b=\"x\"}");

    AnalyticsData target{{"Level", 3}, {"Keep", true}};
    // A null source leaves the target as it was.
    AnalyticsFacade::AppendDictData(target, nullptr);
    const AnalyticsData extra{{"Level", 5}, {"New", std::int64_t{7}}};
    AnalyticsFacade::AppendDictData(target, &extra);
    // Appended values replace those under the same key, Level 3 becoming 5 in its old place, and
    // new keys go to the end.
    EXPECT_EQ(test::Describe(&target), "{Level=5, Keep=true, New=7L}");
}

}  // namespace
}  // namespace VelmEngine::Analytics
