// What the run observer counts from the game's state, and the analytics events it records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mining_game/report/RunObserver.h"
#include "framework/analytics/AnalyticsFacade.h"
#include "framework/core/InitialisationFacade.h"
#include "framework/core/InitialisationProxy.h"
#include "game/Currency.h"
#include "game/PlayerData.h"
#include "game/Rocks.h"
#include "game/Upgrades.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::app {
namespace {

using platform::SceneObject;
using VelmEngine::Analytics::AnalyticsData;
using VelmEngine::Analytics::AnalyticsFacade;

// Runs the observer as a world system over hand-set game state and checks the report it builds.
// Each frame the observer compares the state with what it last saw, so a change has to be followed
// by a frame before the next one is made, or the two merge. With event recording on, it also
// collects the LevelComplete events sent through the analytics facade. The preferences, the
// singleton instances and the sleeping holder object are shared by the helpers and are set up
// before the observer starts.
class RunObserverTest : public test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The store lives in a temporary folder of this fixture, so it starts empty. The expected
        // default power of 1 and default money of 3000 depend on that.
        ASSERT_TRUE(platform::Preferences::Open(prefs_ / "preferences.sqlite"));
        // The game's components on a sleeping object: they hold the state the observer reads
        // and do nothing themselves.
        holder_ = &SceneObject::Create("Game");
        holder_->SetActive(false);
        currency_ = &holder_->AddComponent<CurrencyController>();
        upgrades_ = &holder_->AddComponent<UpgradeBaseController>();
        CurrencyController::instance = currency_;
        UpgradeBaseController::instance = upgrades_;
    }
    void TearDown() override {
        // The observer is a member of the fixture and not owned by the world, so it is taken out
        // before the world is torn down. The preferences close last, when no component is left to
        // use them.
        world().RemoveSystem(observer_);
        WorldFixture::TearDown();
        platform::Preferences::Close();
    }
    // The rock hangs below the inactive holder, so it sleeps as well, and its _isDestroyed changes
    // only when a test sets it.
    RockMaster& Rock(const std::string& name) {
        SceneObject& object = SceneObject::Create(name);
        object.transform().SetParent(&holder_->transform(), false);
        return object.AddComponent<RockMaster>();
    }
    // The observer is attached before it joins the world, so it is ready by its first frame.
    void Start(bool recordEvents) {
        observer_.Attach(recordEvents);
        world().AddSystem(observer_);
    }
    RunReport Report() const { return observer_.Report({}); }

    test::TempFolder prefs_{"velm-observer"};
    SceneObject* holder_ = nullptr;
    CurrencyController* currency_ = nullptr;
    UpgradeBaseController* upgrades_ = nullptr;
    RunObserver observer_;
};

TEST_F(RunObserverTest, CountsBrokenRocksTntUsedBoostsAndUpgradesFromTheGamesState) {
    RockMaster& first = Rock("Rock 1");
    RockMaster& second = Rock("Rock 2");
    Rock("Rock 3");
    currency_->_tntCarried = 3;
    Start(false);
    // This frame sets the starting point: three rocks standing and three TNT carried. Later
    // changes are counted from here, and the TNT already held is not a change.
    Frames(1);

    first._isDestroyed = true;
    // TNT use is read from falls in the carried count. The fall from 3 to 2 is one, the rise to 4
    // is none and the later fall to 3 is another, which makes 2.
    currency_->_tntCarried = 2;
    upgrades_->_isBoosting = true;
    upgrades_->_boostTimerRemaining = 5;
    Frames(1);
    currency_->_tntCarried = 4;  // two pickups
    upgrades_->_boostTimerRemaining = 4.9f;
    platform::DestroyImmediate(second.sceneObject());  // gone without breaking
    Frames(1);
    currency_->_tntCarried = 3;
    // The boost flag stays true here, so the timer going up from 4.9 to 5 is the sole sign of a
    // new boost. With the first start and the one after the pause below, that makes 3.
    upgrades_->_boostTimerRemaining = 5;  // a pickup restarts the running boost
    Frames(1);
    upgrades_->_isBoosting = false;
    // The observer needs to see a frame without a boost. If the flag went off and on again between
    // two frames, that change would go unnoticed.
    Frames(1);
    upgrades_->_isBoosting = true;
    PlayerData::_pPower(3);
    PlayerData::_pHighestCompletedStage(0);
    Frames(1);

    const RunReport report = Report();
    EXPECT_EQ(1, report.rocksBroken);
    EXPECT_EQ(2, report.tntThrown);
    EXPECT_EQ(3, report.boostsStarted);
    EXPECT_EQ(2, report.upgradesBought) << "from the default power 1 to 3";
    EXPECT_EQ(3.0f, report.power);
    EXPECT_EQ(3000.0f, report.money) << "the default money";
    EXPECT_EQ(0, report.highestCompletedStage);
    EXPECT_FALSE(report.startLevel) << "no level controller";
}

TEST_F(RunObserverTest, RecordsTheLevelCompleteEventsTheAnalyticsServicesAreSent) {
    SceneObject& analytics = SceneObject::Create("Analytics");
    // The facade sleeps while it is configured and is woken once the start-up objects around it
    // are complete.
    analytics.SetActive(false);
    auto& facade = analytics.AddComponent<AnalyticsFacade>();
    facade.SetGlobalData("Platform", std::string("test"));
    Start(true);
    // The facade starts through the start-up jobs, as in the game scene.
    SceneObject& init = SceneObject::Create("Init");
    init.AddComponent<InitialisationFacade>();
    SceneObject& proxyObject = SceneObject::Create("1 Analytics");
    // The proxy stays inactive until its target is set and it hangs below the Init object, so it
    // does not wake without a script to start.
    proxyObject.SetActive(false);
    proxyObject.transform().SetParent(&init.transform(), false);
    proxyObject.AddComponent<InitialisationProxy>()._targetScript =
        platform::Ref<platform::Component>(&facade);
    analytics.SetActive(true);
    proxyObject.SetActive(true);
    // Start-up takes a number of frames that is not fixed here. The limit of 20 turns a start-up
    // that never finishes into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 20 && !facade._pIsInitialized(); ++frame)
        Frames(1);
    ASSERT_TRUE(facade._pIsInitialized());

    facade.CustomEvent("LevelComplete", AnalyticsData{{"Level", std::int32_t{1}}});
    // This event lies between the two expected ones and has a level of its own, so a recorder that
    // ignored the event's name would put 9 in second place.
    facade.CustomEvent("Other", AnalyticsData{{"Level", std::int32_t{9}}});
    facade.CustomEvent("LevelComplete", AnalyticsData{{"Level", std::int32_t{2}}});
    const RunReport report = Report();
    ASSERT_EQ(2u, report.levelCompleteEvents.size());
    // The event's own data: the facade's global data is not part of what the game sent.
    EXPECT_EQ((AnalyticsData{{"Level", std::int32_t{1}}}), report.levelCompleteEvents[0]);
    EXPECT_EQ((AnalyticsData{{"Level", std::int32_t{2}}}), report.levelCompleteEvents[1]);
    EXPECT_TRUE(log_.Warnings().empty()) << "every adapter took the events";
}

TEST_F(RunObserverTest, WithoutAnAnalyticsFacadeNothingIsRecordedAndTheRunGoesOn) {
    Start(true);
    Frames(1);
    EXPECT_TRUE(Report().levelCompleteEvents.empty());
    // A missing facade is logged as information and not as an error. Other messages may be logged
    // too, so the list just has to contain this one.
    EXPECT_THAT(log_.Infos(),
                ::testing::Contains(
                    "[RecordingAnalyticsSystem] No analytics facade in the scene: no events are recorded"));
}

}  // namespace
}  // namespace velm::app
