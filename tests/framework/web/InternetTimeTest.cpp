// The internet clock against a loopback server's Date header, on a fake device clock.

#include "framework/core/InternetTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/net/LoopbackHttpServer.h"
#include "tests/support/net/NetFixture.h"
#include "tests/support/net/RawHttpServer.h"

using platform::DateTime;
using platform::TickDateTime;
using ::testing::Contains;
using VelmEngine::EInitializeType;
using VelmEngine::InternetTime;

namespace {

// 2024-01-01 12:00:00 UTC plus `ms` milliseconds, as the wall clock.
std::chrono::system_clock::time_point At(int ms) {
    // From 1970-01-01 to 2024-01-01 there are 54 years of 365 days plus 13 leap days, 19723 days;
    // the extra 12 hours make it noon. This relies on system_clock counting from the Unix epoch.
    return std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 19723 + 12) +
           std::chrono::milliseconds(ms);
}

DateTime Fields(const TickDateTime& t) {
    return t.ToFields();
}

// Gives each test a device clock held at noon and a server whose Date header the test chooses.
// Device time moves by SetNow, so offsets between the two clocks can be worked out exactly.
class InternetTimeTest : public velm::test::NetFixture {
  protected:
    // The base SetUp runs first because the clock is used right after it, and the route is
    // registered before the server starts to listen.
    void SetUp() override {
        NetFixture::SetUp();
        clock_->SetNow(At(0));
        http_.server().Get("/", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.set_header("Date", dates_.empty() ? "Mon, 01 Jan 2024 12:00:10 GMT" : dates_.front());
            // Each answer uses up one date until a single one is left, which is then repeated:
            // with two dates, the first request gets the first and all later ones the second. An
            // empty list gives 12:00:10.
            if (dates_.size() > 1) dates_.erase(dates_.begin());
            res.set_content("home", "text/html");
        });
        http_.Start();
    }

    // An InternetTime set up before it wakes.
    InternetTime& Make(EInitializeType initType, const std::string& url, float period = 0,
                       float timeout = 0) {
        platform::SceneObject& object = platform::SceneObject::Create("InternetTime");
        // An active object would wake the component as soon as it is added, before its fields are
        // set. Kept inactive, it wakes at SetActive(true) below with the URL and start mode in
        // place.
        object.SetActive(false);
        auto& time = object.AddComponent<InternetTime>();
        time._initType = initType;
        time._timeSourceUrl = url;
        time._serverTimeSyncPeriodSecs = period;
        time._initWaitTimeout = timeout;
        object.SetActive(true);
        return time;
    }
    // Frames that leave the device clock where it is, until `done` or 5 s of real time.
    bool StillFramesUntil(const std::function<bool()>& done) {
        // The sleep gives the server real time to answer, while a step of 0 adds no frame time, so
        // periods and timeouts do not advance here.
        for (int i = 0; i < 5000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world().Step(0);
        }
        // The condition is asked again after the loop, so a success on the last pass still counts.
        // It therefore has to bear being called once more after it has returned true.
        return done();
    }
    void ServeDates(std::vector<std::string> dates) {
        std::lock_guard lock(mutex_);
        dates_ = std::move(dates);
    }

    velm::test::LoopbackHttpServer http_;
    std::mutex mutex_;
    // Shared with the server's handler thread; read and changed under mutex_.
    std::vector<std::string> dates_;
};

TEST_F(InternetTimeTest, TheServerTimeBelongsToTheMiddleOfTheRoundTrip) {
    // Sent at device 12:00:00.000, answered at 12:00:00.400 with 12:00:10: the answer describes
    // device 12:00:00.200, so at device 12:00:01.200 the internet clock reads 12:00:11.000.
    InternetTime& time = Make(EInitializeType::AWAKE, http_.Url("/"));
    // The fetch began when Make woke the component, and its answer is taken in a later frame, so
    // moving the clock here makes the round trip 400 ms. The offset is 10 - 0.2 = 9.8 s, and 1.2 +
    // 9.8 gives the 11 s expected below.
    clock_->SetNow(At(400));
    ASSERT_TRUE(StillFramesUntil([&] { return time._pIsInitialised(); }));
    clock_->SetNow(At(1200));
    EXPECT_TRUE(InternetTime::_pHasInternetTime());
    EXPECT_EQ(Fields(InternetTime::_pInternetNow()), (DateTime{2024, 1, 1, 12, 0, 11, 0}));
    EXPECT_EQ(Fields(InternetTime::_pFallbackNow()), (DateTime{2024, 1, 1, 12, 0, 11, 0}));
    EXPECT_EQ(Fields(InternetTime::_pInternetToday()), (DateTime{2024, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Fields(InternetTime::_pDeviceNow()), (DateTime{2024, 1, 1, 12, 0, 1, 200}));
}

TEST_F(InternetTimeTest, TheServerTimeIsShownInTheDevicesZone) {
    // The device clock stands still, so the round trip is zero and the server's 12:00:10 UTC needs
    // just the 90 minutes added: 13:30:10.
    platform::LocalTimeZone::SetFixedOffset(std::chrono::minutes(90));
    InternetTime& time = Make(EInitializeType::AWAKE, http_.Url("/"));
    ASSERT_TRUE(StillFramesUntil([&] { return time._pIsInitialised(); }));
    EXPECT_EQ(Fields(InternetTime::_pInternetNow()), (DateTime{2024, 1, 1, 13, 30, 10, 0}));
    EXPECT_EQ(InternetTime::_pInternetNow().kind(), platform::DateTimeKind::Local);
}

TEST_F(InternetTimeTest, ResumingAfterAPauseFetchesAgainEvenWithoutAPeriod) {
    ServeDates({"Mon, 01 Jan 2024 12:00:10 GMT", "Mon, 01 Jan 2024 13:00:00 GMT"});
    InternetTime& time = Make(EInitializeType::AWAKE, http_.Url("/"));
    ASSERT_TRUE(StillFramesUntil([&] { return time._pIsInitialised(); }));
    Frames(120, 0.25);  // 30 s: no periodic fetch with a period of 0
    EXPECT_EQ(http_.requests(), 1);

    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    // Read before any further frame, the count is still 1. The wait below looks for hour 13 from
    // the second date, because _pIsInitialised() is already true from the first fetch and would
    // end it at once.
    const int before = http_.requests();
    ASSERT_TRUE(StillFramesUntil([&] { return InternetTime::_pInternetNow().ToFields().hour == 13; }));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(http_.requests(), 2);
}

TEST_F(InternetTimeTest, APeriodicFetchStartsOnePeriodAfterTheLastOneEnded) {
    InternetTime& time = Make(EInitializeType::START, http_.Url("/"), 5.0f);
    EXPECT_EQ(http_.requests(), 0);  // START waits for the first frame
    Frames(1, 0);
    ASSERT_TRUE(StillFramesUntil([&] { return time._pIsInitialised(); }));
    ASSERT_TRUE(RunUntil([&] { return http_.requests() == 1; }, 2.0));
    // The still frames above add no time, so these 19 frames bring the wait to 4.75 s, short of
    // the 5 s period. The two frames after the check bring it to 5.25 s.
    Frames(19, 0.25);  // 4.75 s
    // Real time for a fetch sent too early to reach the server, so that the count below would show
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(http_.requests(), 1);
    Frames(2, 0.25);
    ASSERT_TRUE(RunUntil([&] { return http_.requests() == 2; }, 2.0));
}

TEST_F(InternetTimeTest, AFailedOrDatelessFetchKeepsTheOldTimeAndStillCompletes) {
    velm::test::RawHttpServer dateless("HTTP/1.1 200 OK\r\nDate: soon\r\nContent-Length: 0\r\n\r\n", false);
    InternetTime& broken = Make(EInitializeType::MANUAL, dateless.Url("/"));
    broken.OnStartInitialising();  // MANUAL: finished at once, no fetch
    EXPECT_EQ(broken._pInitialisationState(), InitialisationState::FINISHED);

    // With INIT_FACADE the test drives the start-up itself: OnStartInitialising begins the fetch
    // and OnUpdateInitialising is polled until it reports FINISHED.
    InternetTime& time = Make(EInitializeType::INIT_FACADE, dateless.Url("/"), 10.0f);
    time.OnStartInitialising();
    ASSERT_TRUE(
        StillFramesUntil([&] { return time.OnUpdateInitialising() == InitialisationState::FINISHED; }));
    EXPECT_THAT(log_.Warnings(), Contains("[InternetTime] GetInternetTime: Error: invalid date header"));
    // Initialised means that the first attempt has ended, not that a time is known; callers need
    // _pHasInternetTime() for that.
    EXPECT_TRUE(time._pIsInitialised());
    EXPECT_FALSE(InternetTime::_pHasInternetTime());
    log_.Clear();
    EXPECT_EQ(InternetTime::_pInternetNow(), TickDateTime::MinValue());
    EXPECT_THAT(log_.Errors(), Contains("[InternetTime] GetNow: No valid time data"));
    // With no server time the fallback gives the device clock, where _pInternetNow() gives the
    // minimum value and logs an error.
    EXPECT_EQ(Fields(InternetTime::_pFallbackNow()), (DateTime{2024, 1, 1, 12, 0, 0, 0}));
}

TEST_F(InternetTimeTest, ANetworkErrorKeepsEarlierTimeData) {
    ServeDates({"Mon, 01 Jan 2024 12:00:10 GMT"});
    InternetTime& time = Make(EInitializeType::AWAKE, http_.Url("/"));
    ASSERT_TRUE(StillFramesUntil([&] { return time._pIsInitialised(); }));
    http_.Stop();
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    // The first fetch has already set the initialised flag, so the warning is what tells that the
    // second fetch has failed.
    ASSERT_TRUE(StillFramesUntil([&] { return !log_.Warnings().empty(); }));
    EXPECT_EQ(log_.Warnings().front().rfind("[InternetTime] GetInternetTime: Error: ", 0), 0u);
    EXPECT_EQ(Fields(InternetTime::_pInternetNow()), (DateTime{2024, 1, 1, 12, 0, 10, 0}));
}

TEST_F(InternetTimeTest, AServerThatNeverAnswersLetsStartUpFinishAfterTheTimeout) {
    velm::test::RawHttpServer silent("", true);
    InternetTime& time = Make(EInitializeType::INIT_FACADE, silent.Url("/"), 0, 5.0f);
    time.OnStartInitialising();
    // The timeout has to be exceeded, not just reached: 20 frames of 0.25 s make exactly 5 s, and
    // the 21st brings it to 5.25 s and ends the wait.
    SlowFrames(20, 0.25);  // 5 s: not over it yet
    EXPECT_EQ(time.OnUpdateInitialising(), InitialisationState::INITIALISING);
    SlowFrames(1, 0.25);
    EXPECT_EQ(time.OnUpdateInitialising(), InitialisationState::FINISHED);
    EXPECT_EQ(log_.Warnings(),
              std::vector<std::string>{"[InternetTime] Initialization timed out after 5 seconds"});
    EXPECT_FALSE(time._pIsInitialised());  // the fetch goes on
}

TEST_F(InternetTimeTest, DeviceTimeAnswersEverything) {
    platform::SceneObject& object = platform::SceneObject::Create("InternetTime");
    // Make() has no setting for device time, so the object is built by hand in the same order:
    // inactive, fields, then active.
    object.SetActive(false);
    auto& time = object.AddComponent<InternetTime>();
    time._initType = EInitializeType::MANUAL;
    time._useDeviceTime = true;
    object.SetActive(true);
    clock_->SetNow(At(5000));
    EXPECT_TRUE(InternetTime::_pHasInternetTime());
    EXPECT_EQ(InternetTime::_pInternetNow(), InternetTime::_pDeviceNow());
    EXPECT_EQ(Fields(InternetTime::_pFallbackNow()), (DateTime{2024, 1, 1, 12, 0, 5, 0}));
    EXPECT_EQ(http_.requests(), 0);
}

TEST_F(InternetTimeTest, WithoutAnInstanceTheTimeIsAnErrorAndTheFallbackTheDevice) {
    EXPECT_FALSE(InternetTime::_pHasInternetTime());
    // Time data can outlive its instance, as the next test shows, so this result needs a start
    // without data from an earlier test.
    EXPECT_EQ(InternetTime::_pInternetNow(), TickDateTime::MinValue());
    // The exact lists show that _pHasInternetTime() logs nothing, that _pInternetNow() logs an
    // error and that the fallback logs a mere warning.
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"[InternetTime] No InternetTime instance"});
    EXPECT_EQ(Fields(InternetTime::_pFallbackNow()), (DateTime{2024, 1, 1, 12, 0, 0, 0}));
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[InternetTime] No InternetTime instance"});
}

TEST_F(InternetTimeTest, TimeDataOutlivesADestroyedInstance) {
    InternetTime& time = Make(EInitializeType::AWAKE, http_.Url("/"));
    ASSERT_TRUE(StillFramesUntil([&] { return time._pIsInitialised(); }));
    platform::Destroy(time.sceneObject());
    // Destruction takes effect with the frame, so the instance is checked after one step; the
    // reference above must not be used from here on.
    Frames(1, 0);
    EXPECT_EQ(InternetTime::_pInstance(), nullptr);
    EXPECT_FALSE(InternetTime::_pHasInternetTime());
    // The stored offset still answers _pInternetNow(), but without an instance _pHasInternetTime()
    // is false and the fallback goes to the device clock, ten seconds behind.
    EXPECT_EQ(Fields(InternetTime::_pInternetNow()), (DateTime{2024, 1, 1, 12, 0, 10, 0}));
    EXPECT_EQ(Fields(InternetTime::_pFallbackNow()), (DateTime{2024, 1, 1, 12, 0, 0, 0}));
}

}  // namespace
