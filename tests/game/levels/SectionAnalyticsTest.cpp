// Section triggers and the "LevelComplete" analytics events they lead to, through the real
// analytics facade to a recording adapter.

#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "framework/analytics/AnalyticsFacade.h"
#include "game/Levels.h"
#include "game/PlayerData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/levels/LevelChain.h"
#include "tests/game/support/GameFixture.h"

namespace velm::test {

// An analytics adapter that is ready at once and records "<event> Level=<int>" per event.
class RecordingAnalytics : public platform::Component, public VelmEngine::Analytics::IAnalyticsSystem {
    VELM_OBJECT(RecordingAnalytics, platform::Component)

  public:
    std::vector<std::string> events;

    VelmEngine::Analytics::EGlobalDataHandling _pGlobalDataHandling() const override {
        return VelmEngine::Analytics::EGlobalDataHandling::NONE;
    }
    // Reports completion before it returns, so the facade can count as initialised as soon as its
    // own start call ends.
    bool Initialise(Action onComplete) override {
        onComplete();
        return true;
    }
    void SetGlobalData(const std::string&,
                       const std::optional<VelmEngine::Analytics::AnalyticsValue>&) override {}
    void SetAllGlobalData(const VelmEngine::Analytics::AnalyticsData&) override {}
    bool CustomEvent(const std::string& eventId,
                     const VelmEngine::Analytics::AnalyticsData* eventData) override {
        // An event without data leaves just its id. With data each key is appended in turn, as in
        // "LevelComplete Level=6".
        std::string line = eventId;
        if (eventData != nullptr) {
            for (const auto& [key, value] : *eventData) {
                // get_if gives null when the value holds another type, so a level sent as a float
                // or text shows up as a readable mismatch instead of throwing.
                const auto* level = std::get_if<std::int32_t>(&value);
                line += " " + key + "=" + (level != nullptr ? std::to_string(*level) : "(not an int)");
            }
        }
        events.push_back(line);
        return true;
    }
};

void RecordingAnalytics::Reflect(platform::TypeBuilder<RecordingAnalytics>&) {}
VELM_DEFINE_TYPE(RecordingAnalytics, "Velm.Tests.RecordingAnalytics")

namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vector3;
using Lines = std::vector<std::string>;
using VelmEngine::Analytics::AnalyticsFacade;

// A walker at speed 10 moves 0.2 per step, much less than the 1 unit depth of a section's box, so
// it cannot jump over one.
constexpr double kStep = 0.02;

class SectionAnalyticsTest : public GameFixture {
  protected:
    // The analytics facade, started, with one recording adapter; and the game's section listener.
    RecordingAnalytics& Analytics() {
        SceneObject& root = SceneObject::Create("Analytics");
        // Inactive until the adapter hangs below it and is listed, so the facade does not wake
        // with an empty list.
        root.SetActive(false);
        auto& facade = root.AddComponent<AnalyticsFacade>();
        SceneObject& adapterObject = SceneObject::Create("Recorder");
        adapterObject.transform().SetParent(&root.transform(), false);
        auto& adapter = adapterObject.AddComponent<RecordingAnalytics>();
        // The list takes the scene object and not the component; the facade has to find the
        // adapter on it.
        facade._mainEventSystems = {Ref<SceneObject>(&adapterObject)};
        root.SetActive(true);
        facade.OnStartInitialising();
        // An EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function that returns a reference.
        EXPECT_TRUE(facade._pIsInitialized());
        return adapter;
    }
    // Creating the component is enough: its object is active, so it wakes and subscribes to the
    // section event by itself.
    ProjectAnalyticsFacade& SectionListener() {
        return SceneObject::Create("ProjectAnalytics").AddComponent<ProjectAnalyticsFacade>();
    }
    // A ball moving along z at `speed`, tagged as given.
    SceneObject& Walker(const std::string& tag, const Vector3& from, float speed) {
        SceneObject& walker = SceneObject::Create(tag + "Walker");
        walker.tag(tag);
        walker.transform().position(from);
        walker.AddComponent<platform::Rigidbody>().velocity(Vector3(0, 0, speed));
        walker.AddComponent<platform::SphereCollider>().radius(0.5f);
        return walker;
    }
};

TEST_F(SectionAnalyticsTest, ASectionsNumberCountsTheSectionsOfEveryLevelBefore) {
    LevelChain chain = LevelChain::Build({3, 2, 4});
    struct Case {
        int level, section, global;
    };
    // The result is the sum of the section counts of the levels before, plus the section: level 2,
    // section 1 gives 3 + 2 + 1 = 6. A level of -1 has none before it, so the section comes back
    // as it is, and level 5 counts all three levels, 3 + 2 + 4 = 9.
    const Case cases[] = {{0, 0, 0}, {0, 2, 2}, {1, 0, 3}, {2, 1, 6}, {-1, 4, 4}, {5, 0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.section));
        EXPECT_EQ(chain.controller->GetGlobalSectionIndex(c.level, c.section), c.global);
    }
    EXPECT_EQ(chain.levels[2]->_pNumSections(), 4);
}

TEST_F(SectionAnalyticsTest, TheMinerEnteringEachSectionOnceSendsItsNumberOverAllLevels) {
    StartPhysics();
    // Without gravity the walker keeps its height and passes straight through the boxes.
    platform::Physics::gravity(Vector3::zero);
    RecordingAnalytics& analytics = Analytics();
    SectionListener();
    // Makes the third level the one that loads, at the origin, with its sections at z = 8, 11, 14
    // and 17. It has to be saved before the frame in which the controller loads.
    PlayerData::_pHighestCompletedStage(1);
    LevelChain chain = LevelChain::Build({3, 2, 4});
    Frames(1, kStep);
    ASSERT_EQ(chain.controller->_pCurrentLevelIndex(), 2);

    SceneObject& miner = Walker("Player", Vector3(0, 0, 2), 10);
    // The walker covers 100 * 0.02 * 10 = 20, from z 2 to 22. The five sections of the first two
    // levels come before, so this level's have the global indexes 5 to 8; the event carries one
    // more, 6 to 9.
    Frames(100, kStep);  // past all four sections of the third level
    EXPECT_EQ(analytics.events, (Lines{"LevelComplete Level=6", "LevelComplete Level=7",
                                       "LevelComplete Level=8", "LevelComplete Level=9"}));
    // A trigger turns its collider off once the miner has entered, which is why the way back below
    // sends nothing.
    for (const SectionCompletedTrigger* trigger : chain.sections[2])
        EXPECT_FALSE(trigger->_collider->enabled());

    miner.GetComponent<platform::Rigidbody>()->velocity(Vector3(0, 0, -10));
    Frames(100, kStep);  // back through them all
    EXPECT_EQ(analytics.events.size(), 4u);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SectionAnalyticsTest, OnlyThePlayerTriggersASection) {
    StartPhysics();
    platform::Physics::gravity(Vector3::zero);
    LevelChain chain = LevelChain::Build({1});
    int raised = 0;
    SectionCompletedTrigger::_onTriggered().Add([&raised](int, int) { ++raised; });
    Frames(1, kStep);
    // The same path as the miner's in the test above, through the section at z 8, so the tag is
    // the difference that matters.
    Walker("Untagged", Vector3(0, 0, 2), 10);
    Frames(100, kStep);
    EXPECT_EQ(raised, 0);
    // A visitor that does not count must not use the section up either: the collider stays on for
    // the miner.
    EXPECT_TRUE(chain.sections[0][0]->_collider->enabled());
}

TEST_F(SectionAnalyticsTest, WithoutTheLevelControllerOrTheAnalyticsFacadeNothingIsSent) {
    ProjectAnalyticsFacade& listener = SectionListener();
    // Called directly, so each missing partner is reported by its own method, with an error and no
    // event.
    listener.OnSectionCompleted(0, 1);
    listener.OnAnalyticsLevelComplete(3);
    EXPECT_EQ(log_.Errors(),
              (Lines{"[ProjectAnalyticsFacade] OnSectionCompleted: No LevelController instance",
                     "[ProjectAnalyticsFacade] OnAnalyticsLevelComplete: No AnalyticsFacade instance"}));

    // A trigger outside any level controller still fires; the listener reports the missing controller.
    log_.Clear();
    SceneObject& triggerObject = SceneObject::Create("Section");
    triggerObject.AddComponent<platform::BoxCollider>().isTrigger(true);
    // Nothing here sets the trigger's _collider; it takes the box from its own object, so the box
    // is added first.
    auto& trigger = triggerObject.AddComponent<SectionCompletedTrigger>();
    SceneObject& miner = SceneObject::Create("Miner");
    miner.tag("Player");
    auto& minerCollider = miner.AddComponent<platform::SphereCollider>();
    // Called by hand, so no physics has to run; the collider serves to lead to an object with the
    // "Player" tag.
    trigger.OnTriggerEnter(minerCollider);
    EXPECT_EQ(log_.Errors(),
              Lines{"[ProjectAnalyticsFacade] OnSectionCompleted: No LevelController instance"});
    EXPECT_FALSE(trigger._collider->enabled());

    // A destroyed listener no longer listens.
    platform::DestroyImmediate(listener.sceneObject());
    // The event is static and outlives the listener. A subscription left behind would call into a
    // destroyed object at the next section.
    EXPECT_FALSE(SectionCompletedTrigger::_onTriggered().HasSubscribers());
}

}  // namespace
}  // namespace velm::test
