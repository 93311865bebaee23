// The service adapters against a recording fake of the services' kits, alone and under the
// analytics facade started through the real start-up jobs.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/AnalyticsFacade.h"
#include "framework/analytics/AnalyticsSystem_Adjust.h"
#include "framework/analytics/AnalyticsSystem_Amplitude.h"
#include "framework/analytics/AnalyticsSystem_AppsFlyer.h"
#include "framework/analytics/AnalyticsSystem_EngineAnalytics.h"
#include "framework/analytics/AnalyticsSystem_FacebookAnalytics.h"
#include "framework/analytics/AnalyticsSystem_Firebase.h"
#include "framework/analytics/AnalyticsSystem_Flurry.h"
#include "framework/analytics/AnalyticsSystem_GameAnalytics.h"
#include "framework/analytics/VelmAppsFlyerTrackerCallbacks.h"
#include "framework/core/InitialisationFacade.h"
#include "framework/core/InitialisationProxy.h"
#include "framework/debug/BrillBuildInfo.h"
#include "platform/analytics/JsonLinesAnalyticsKit.h"
#include "platform/analytics/RecordingAnalyticsKit.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace VelmEngine::Analytics {
namespace {

using platform::Ref;
using platform::SceneObject;
using Lines = std::vector<std::string>;

// Every test gets a fresh recording kit, installed for all the services at once. Adapters made by
// Make call into it, and the tests then read what arrived; the log and the frame stepping come
// from the base fixture.
class AnalyticsAdaptersTest : public velm::test::WorldFixture {
  protected:
    void SetUp() override {
        velm::test::WorldFixture::SetUp();
        kit_ = std::make_shared<platform::RecordingAnalyticsKit>();
        platform::AnalyticsKits::SetAll(kit_);
    }

    // Puts the component on a new scene object of its own and returns a reference to it, so a test
    // can set its fields before calling Initialise.
    template <class T>
    T& Make(const std::string& name) {
        return SceneObject::Create(name).AddComponent<T>();
    }

    std::shared_ptr<platform::RecordingAnalyticsKit> kit_;
};

TEST_F(AnalyticsAdaptersTest, AdjustStartsItsKitAndTracksEventsWithTextParameters) {
    auto& adjust = Make<AnalyticsSystem_Adjust>("Adjust Analytics");
    // The two tokens differ so that the check on the configuration shows which one was taken: here
    // the Android one.
    adjust._appToken_Android = "android-token";
    adjust._appToken_iOS = "ios-token";
    int ready = 0;
    auto onReady = [&] { ++ready; };
    EXPECT_TRUE(adjust.Initialise(IAnalyticsSystem::Action(onReady)));
    // No frame has run since Initialise, so the completion must have been called inside it.
    EXPECT_EQ(ready, 1);
    ASSERT_EQ(kit_->adjustConfigs.size(), 1u);
    const platform::AdjustConfig& config = kit_->adjustConfigs[0];
    EXPECT_EQ(config.appToken, "android-token");
    EXPECT_EQ(config.environment, platform::AdjustEnvironment::Production);
    EXPECT_TRUE(config.allowSuppressLogLevel);
    EXPECT_EQ(config.logLevel, platform::AdjustLogLevel::Info);
    EXPECT_TRUE(config.sendInBackground);
    // Starting up adds a second object, named "Adjust", that carries the service component. The
    // adapter itself sits on "Adjust Analytics".
    SceneObject* service = platform::World::Get().Find("Adjust");
    ASSERT_NE(service, nullptr);
    EXPECT_NE(service->GetComponent<platform::AdjustService>(), nullptr);

    // One value of each kind, to fix how it becomes text: 3 gives "3", 12.5 gives "12.5", true
    // gives "True" with a capital, and an empty string stays as an empty value instead of being
    // left out. The order of the entries is kept.
    const AnalyticsData data{
        {"Level", std::int32_t{3}}, {"Rate", 12.5f}, {"Won", true}, {"Mode", std::string("")}};
    EXPECT_TRUE(adjust.CustomEvent("abc123", &data));
    // An event without data is still sent, with an empty parameter list.
    EXPECT_TRUE(adjust.CustomEvent("nodata", nullptr));
    ASSERT_EQ(kit_->adjustEvents.size(), 2u);
    EXPECT_EQ(kit_->adjustEvents[0].eventToken, "abc123");
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Level", "3"}, {"Rate", "12.5"}, {"Won", "True"}, {"Mode", ""}};
    EXPECT_EQ(kit_->adjustEvents[0].callbackParameters, expected);
    EXPECT_TRUE(kit_->adjustEvents[1].callbackParameters.empty());
    // Tokens never reach the log.
    for (const platform::LogMessage& message : log_.messages())
        EXPECT_EQ(message.text.find("token"), std::string::npos) << message.text;
}

TEST_F(AnalyticsAdaptersTest, FacebookStartUpWaitsForTheFacebookKitFrameByFrame) {
    auto& facebook = Make<AnalyticsSystem_FacebookAnalytics>("Facebook Analytics");
    int ready = 0;
    auto onReady = [&] { ++ready; };
    // Initialise returns true although the kit is not up yet. The result says that start-up has
    // begun, and the completion tells when it is done.
    EXPECT_TRUE(facebook.Initialise(IAnalyticsSystem::Action(onReady)));
    Frames(3);
    EXPECT_EQ(ready, 0);
    kit_->facebookInitialized = true;
    Frames(1);
    EXPECT_EQ(ready, 1);
    // More frames after the kit came up must not call the completion again, so the count stays at
    // 1.
    Frames(3);
    EXPECT_EQ(ready, 1);

    const AnalyticsData data{{"Level", std::int32_t{2}}, {"Name", std::string("Cave")}};
    EXPECT_TRUE(facebook.CustomEvent("LevelComplete", &data));
    EXPECT_EQ(kit_->calls.back(), "FB.LogAppEvent LevelComplete");
    // The number stays a number in the JSON here, where the Adjust adapter turns its values into
    // text.
    EXPECT_EQ(kit_->facebookParameters.back().dump(), R"({"Level":2,"Name":"Cave"})");
}

TEST_F(AnalyticsAdaptersTest, EngineAnalyticsIsEnabledAndResumedOnlyWhenItDoesNotStartItself) {
    for (bool startsItself : {true, false}) {
        // Both rounds share one kit, so the calls of the first are dropped before the second is
        // compared.
        kit_->calls.clear();
        kit_->initializeOnStartup = startsItself;
        auto& engine = Make<AnalyticsSystem_EngineAnalytics>("Engine Analytics");
        int ready = 0;
        auto onReady = [&] { ++ready; };
        EXPECT_TRUE(engine.Initialise(IAnalyticsSystem::Action(onReady)));
        EXPECT_EQ(ready, 1);
        // Enabling is expected in both rounds. The resume call follows it only when the kit does
        // not start by itself, and the comparison fixes that order.
        const Lines expected = startsItself
                                   ? Lines{"Analytics.enabled true"}
                                   : Lines{"Analytics.enabled true", "Analytics.ResumeInitialization"};
        EXPECT_EQ(kit_->calls, expected);
        // Even after a successful start this adapter reports custom events as not processed.
        EXPECT_FALSE(engine.CustomEvent("LevelComplete", nullptr));
    }
}

// The answer is read from adapters that were never initialised, so it may not depend on start-up.
// Amplitude alone asks for SET_ALL, Firebase and Flurry ask for SET_ONE, and the other five ask
// for NONE.
TEST_F(AnalyticsAdaptersTest, EachAdapterAsksForItsGlobalData) {
    EXPECT_EQ(Make<AnalyticsSystem_Adjust>("a")._pGlobalDataHandling(), EGlobalDataHandling::NONE);
    EXPECT_EQ(Make<AnalyticsSystem_Amplitude>("b")._pGlobalDataHandling(), EGlobalDataHandling::SET_ALL);
    EXPECT_EQ(Make<AnalyticsSystem_AppsFlyer>("c")._pGlobalDataHandling(), EGlobalDataHandling::NONE);
    EXPECT_EQ(Make<AnalyticsSystem_FacebookAnalytics>("d")._pGlobalDataHandling(), EGlobalDataHandling::NONE);
    EXPECT_EQ(Make<AnalyticsSystem_Firebase>("e")._pGlobalDataHandling(), EGlobalDataHandling::SET_ONE);
    EXPECT_EQ(Make<AnalyticsSystem_Flurry>("f")._pGlobalDataHandling(), EGlobalDataHandling::SET_ONE);
    EXPECT_EQ(Make<AnalyticsSystem_GameAnalytics>("g")._pGlobalDataHandling(), EGlobalDataHandling::NONE);
    EXPECT_EQ(Make<AnalyticsSystem_EngineAnalytics>("h")._pGlobalDataHandling(), EGlobalDataHandling::NONE);
}

// The five adapters whose services are not wired: ready at once, events not processed.
TEST_F(AnalyticsAdaptersTest, InertAdaptersCountInTheFacadesWarning) {
    SceneObject& root = SceneObject::Create("Analytics");
    // The facade stays switched off while its list is filled, so it first becomes active with all
    // five systems in place.
    root.SetActive(false);
    auto& facade = root.AddComponent<AnalyticsFacade>();
    const char* names[] = {"Amplitude", "AppsFlyer", "Firebase", "Flurry", "GameAnalytics"};
    std::vector<SceneObject*> objects;
    for (const char* name : names) {
        SceneObject& object = SceneObject::Create(name);
        object.transform().SetParent(&root.transform(), false);
        objects.push_back(&object);
        // The list holds scene objects and not adapters, which is why the adapters can be attached
        // to those objects afterwards.
        facade._mainEventSystems.push_back(Ref<SceneObject>(&object));
    }
    // The indexes follow the order of the names above, so a change to one list needs the same
    // change to the other.
    objects[0]->AddComponent<AnalyticsSystem_Amplitude>();
    objects[1]->AddComponent<AnalyticsSystem_AppsFlyer>();
    objects[2]->AddComponent<AnalyticsSystem_Firebase>();
    objects[3]->AddComponent<AnalyticsSystem_Flurry>();
    objects[4]->AddComponent<AnalyticsSystem_GameAnalytics>();
    SceneObject& init = SceneObject::Create("Init");
    init.AddComponent<InitialisationFacade>();
    SceneObject& proxyObject = SceneObject::Create("1 Analytics");
    // The proxy is held back in the same way until its target is set. It is then switched on after
    // the facade it points to.
    proxyObject.SetActive(false);
    auto& proxy = proxyObject.AddComponent<InitialisationProxy>();
    proxy._targetScript = Ref<platform::Component>(&facade);
    root.SetActive(true);
    proxyObject.SetActive(true);
    // Gives the start-up jobs a few frames to run. The assertion below stops the test if they did
    // not finish, since the warnings checked later would mean nothing then.
    Frames(5);
    ASSERT_TRUE(facade._pIsInitialized());
    facade.SetGlobalData("Build", std::string("42"));
    // Cleared after the global data is set, so only warnings raised by the event itself are
    // compared.
    log_.Clear();
    facade.CustomEvent("LevelComplete", AnalyticsData{{"Level", std::int32_t{1}}});
    // One adapter warns on its own account, and the facade then adds a single summary that counts
    // all five, not one warning for each.
    EXPECT_EQ(log_.Warnings(),
              (Lines{"[AnalyticsSystem_GameAnalytics] CustomEvent is not supported",
                     "[AnalyticsFacade] 5 analytics systems did not process the event: LevelComplete"}));
    // None of the five may have reached the kit, neither at start-up nor for the event.
    EXPECT_TRUE(kit_->calls.empty());
}

TEST_F(AnalyticsAdaptersTest, DesignEventNamesJoinSegmentsAndCutLongOnes) {
    auto& ga = Make<AnalyticsSystem_GameAnalytics>("GameAnalytics");
    using S = AnalyticsSystem_GameAnalytics::Segment;
    const S none = std::nullopt;
    // An absent expected value means that no segment gave any text, so there is no name at all,
    // which differs from an empty name. The last number is how many errors the call must log.
    struct Case {
        const char* name;
        S s1, s2, s3, s4, s5;
        std::optional<std::string> expected;
        int errors;
    };
    // "é" is one unit; the emoji two, so a cut at 16 keeps it whole or drops it whole.
    const Case cases[] = {
        {"empty and absent skipped", S("A"), S(""), S("B"), none, none, "A:B", 0},
        {"all absent", none, none, none, none, none, std::nullopt, 0},
        {"leading empties", S(""), none, S("x"), none, S("y"), "x:y", 0},
        {"exactly 16 stays", S("abcdefghijklmnop"), none, none, none, none, "abcdefghijklmnop", 0},
        {"20 cut to 16", S("abcdefghijklmnopqrst"), S("B"), none, none, none, "abcdefghijklmnop:B", 1},
        {"non-ASCII counted in units",
         S("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
           "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
         none, none, none, none,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9",
         1},
        {"pair at the cut dropped whole", S("abcdefghijklmno\xF0\x9F\x98\x80z"), none, none, none, none,
         "abcdefghijklmno", 1},
    };
    // The limit is 16 UTF-16 units for each segment, not for the joined name. Twenty letters keep
    // their first 16 and are still joined to "B". Sixteen two-byte letters stay although they take
    // 32 bytes. Fifteen letters and an emoji make 17 units, so the emoji goes and 15 letters
    // remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        EXPECT_EQ(ga.GetDesignEventName(c.s1, c.s2, c.s3, c.s4, c.s5), c.expected);
        const Lines errors = log_.Errors();
        ASSERT_EQ(static_cast<int>(errors.size()), c.errors);
        // In this table only the first segment is ever too long, so the message is built from it.
        // It quotes the segment in full, not as cut.
        if (c.errors) {
            EXPECT_EQ(
                errors[0],
                "[AnalyticsSystem_GameAnalytics] GetDesignEventName: Event name segment too long:" + *c.s1);
        }
    }
    log_.Clear();
    // Sending returns false, yet the name is still built, so the 20-letter segment logs its error.
    // The progression event logs none, which leaves one in total.
    EXPECT_FALSE(ga.SendDesignEvent(S("abcdefghijklmnopqrst"), S("b"), 2.5f));
    EXPECT_FALSE(
        ga.SendProgressionEvent(AnalyticsSystem_GameAnalytics::EProgressionEvent::COMPLETE, "w1", "l2", 7));
    EXPECT_EQ(log_.Errors().size(), 1u);
}

TEST_F(AnalyticsAdaptersTest, EventDataAsTextForTextOnlyServices) {
    // The keys are not in alphabetical order, so the comparison also shows that the original order
    // survives. The value 0.1f must read "0.1", without the extra digits it would show if widened
    // to a double.
    const AnalyticsData data{{"b", true}, {"i", std::int64_t{-5}}, {"f", 0.1f}, {"s", std::string("x")}};
    const AnalyticsSystem_Flurry::TextData text = AnalyticsSystem_Flurry::CopyEventDataFrom(data);
    Lines flat;
    for (const auto& [key, value] : text)
        flat.push_back(key + "=" + value);
    EXPECT_EQ(flat, (Lines{"b=True", "i=-5", "f=0.1", "s=x"}));
    // The AppsFlyer copy must give the same text as the Flurry one, so both conversions have to
    // change together.
    EXPECT_EQ(Make<AnalyticsSystem_AppsFlyer>("AppsFlyer").CopyEventDataFrom(data), text);
}

TEST_F(AnalyticsAdaptersTest, AppsFlyerWaitEndsOnceAndClearsItsCompletionFirst) {
    BrillBuildInfo::Initialize("BUNDLE_ID=com.studio.mining");
    EXPECT_EQ(AnalyticsSystem_AppsFlyer::_pAndroidBundleId(), "com.studio.mining");
    auto& appsFlyer = Make<AnalyticsSystem_AppsFlyer>("AppsFlyer");
    // Initialise returns false and starts no wait here, so the test sets the waiting fields by
    // hand to drive that step.
    EXPECT_FALSE(appsFlyer.Initialise(IAnalyticsSystem::Action()));

    int calls = 0;
    // A completion that runs the step again must not be called twice.
    auto reenter = [&] {
        ++calls;
        appsFlyer._isInitWaitingForConversionData = true;
        appsFlyer.OnUpdate();
    };
    appsFlyer._onInitComplete = IAnalyticsSystem::Action(reenter);
    appsFlyer._isInitWaitingForConversionData = true;
    appsFlyer._initWaitForConversionDataTimer = 0.05f;
    // Two frames of 0.02 leave 0.01 of the 0.05 on the timer, so nothing may happen yet. The third
    // takes it below zero and ends the wait.
    Frames(2, 0.02);
    EXPECT_EQ(calls, 0);
    Frames(1, 0.02);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(static_cast<bool>(appsFlyer._onInitComplete));

    // Conversion data ends the wait before the timer.
    auto once = [&] { ++calls; };
    appsFlyer._onInitComplete = IAnalyticsSystem::Action(once);
    appsFlyer._isInitWaitingForConversionData = true;
    // A timer this long cannot run out in three frames, so only the conversion data can end the
    // wait. The count goes from 1 to 2 and stays there through the remaining frames.
    appsFlyer._initWaitForConversionDataTimer = 100;
    appsFlyer._hasConversionData = true;
    Frames(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(AnalyticsAdaptersTest, TrackerCallbacksLogThenRaiseTheirEvents) {
    auto& callbacks = Make<VelmAppsFlyerTrackerCallbacks>("AppsFlyerTrackerCallbacks");
    // The start message is logged once the component has had a frame.
    Frames(1);
    EXPECT_EQ(log_.Infos(), Lines{"AppsFlyerTrackerCallbacks on Start"});
    using Call = void (VelmAppsFlyerTrackerCallbacks::*)(const std::string&);
    // Ties a callback method to the event it must raise and the text it must log before its
    // argument. The method is held as a member pointer so that one loop can run them all.
    struct Case {
        Call call;
        VelmAppsFlyerTrackerCallbacks::TextEvent& event;
        const char* line;
    };
    using C = VelmAppsFlyerTrackerCallbacks;
    // The texts are compared to the letter, double spaces and odd spellings included, so tidying a
    // message in the component breaks its row here.
    const Case cases[] = {
        {&C::didReceiveConversionData, C::_pOnReceiveConversionData(),
         "AppsFlyerTrackerCallbacks:: got conversion data = "},
        {&C::didReceiveConversionDataWithError, C::_pOnReceiveConversionDataWithError(),
         "AppsFlyerTrackerCallbacks:: got conversion data error = "},
        {&C::didFinishValidateReceipt, C::_pOnFinishValidateReceipt(),
         "AppsFlyerTrackerCallbacks:: got didFinishValidateReceipt  = "},
        {&C::didFinishValidateReceiptWithError, C::_pOnFinishValidateReceiptWithError(),
         "AppsFlyerTrackerCallbacks:: got idFinishValidateReceiptWithError error = "},
        {&C::onAppOpenAttribution, C::_pOnAppOpenAttribution(),
         "AppsFlyerTrackerCallbacks:: got onAppOpenAttribution  = "},
        {&C::onAppOpenAttributionFailure, C::_pOnAppOpenAttributionFailure(),
         "AppsFlyerTrackerCallbacks:: got onAppOpenAttributionFailure error = "},
        {&C::onInAppBillingFailure, C::_pOnInAppBillingFailure(),
         "AppsFlyerTrackerCallbacks:: got onInAppBillingFailure error = "},
        {&C::onInviteLinkGenerated, C::_pOnInviteLinkGenerated(),
         "AppsFlyerTrackerCallbacks:: generated userInviteLink "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The first call is made with no listener: it must still log and do no harm. Only the
        // second call, made after the listener is added, may be heard.
        log_.Clear();
        (callbacks.*c.call)("unheard");
        Lines heard;
        auto listener = [&](const std::string& argument) { heard.push_back(argument); };
        auto delegate = platform::Delegate<void(const std::string&)>(listener);
        c.event.Add(delegate);
        (callbacks.*c.call)("payload");
        // The events are reached through the class and not through the component, so they outlast
        // this loop pass. The listener writes to a local list and has to be removed before that
        // list is gone.
        c.event.Remove(delegate);
        EXPECT_EQ(heard, Lines{"payload"});
        EXPECT_EQ(log_.Infos(), (Lines{std::string(c.line) + "unheard", std::string(c.line) + "payload"}));
    }
    // The success callback takes no argument, so it does not fit the table. It is called once
    // unheard and once heard: two log lines, one count.
    log_.Clear();
    callbacks.onInAppBillingSuccess();
    int successes = 0;
    auto counted = [&] { ++successes; };
    C::_pOnInAppBillingSuccess().Add(platform::Delegate<void()>(counted));
    callbacks.onInAppBillingSuccess();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(log_.Infos(), (Lines{"AppsFlyerTrackerCallbacks:: got onInAppBillingSuccess succcess",
                                   "AppsFlyerTrackerCallbacks:: got onInAppBillingSuccess succcess"}));
}

TEST_F(AnalyticsAdaptersTest, TheLocalKitAppendsOneJsonLinePerEventAndNeverTheToken) {
    velm::test::TempFolder folder("velm-analytics-log");
    // The test does not create the "sub" folder, so opening the log has to.
    const auto file = folder.path() / "sub" / "events.jsonl";
    {
        auto local = std::make_shared<platform::JsonLinesAnalyticsKit>(file);
        std::string error;
        ASSERT_TRUE(local->IsOpen(error)) << error;
        platform::AnalyticsKits::SetAll(local);
        auto& adjust = Make<AnalyticsSystem_Adjust>("Adjust Analytics");
        adjust._appToken_Android = "secret-token";
        // An empty completion is passed, so start-up must cope with having nobody to tell.
        adjust.Initialise(IAnalyticsSystem::Action());
        adjust.CustomEvent("LevelComplete", AnalyticsData{{"Level", std::int32_t{4}}});
        // Putting the recording kit back makes the services let go of the local one before the
        // block drops its own pointer, and the file is read only after that.
        platform::AnalyticsKits::SetAll(kit_);
    }
    std::ifstream in(file);
    Lines lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Exactly two lines: one for the start and one for the event.
    ASSERT_EQ(lines.size(), 2u);
    const auto start = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(start["service"], "Adjust");
    EXPECT_EQ(start["event"], "start");
    EXPECT_EQ(lines[0].find("secret"), std::string::npos);
    const auto event = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(event["event"], "LevelComplete");
    // The level is a string here because the Adjust adapter hands its parameters over as text.
    EXPECT_EQ(event["data"].dump(), R"({"Level":"4"})");
    // The time changes with every run, so only its type is checked.
    EXPECT_TRUE(event["time"].is_string());

    // This path lies beneath a regular file, where no folder can be made, so opening must fail and
    // give a reason.
    platform::JsonLinesAnalyticsKit unwritable(file / "x");
    std::string error;
    EXPECT_FALSE(unwritable.IsOpen(error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace VelmEngine::Analytics
