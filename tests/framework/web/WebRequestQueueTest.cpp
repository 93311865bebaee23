// The web request queue over the action queue, with requests that end when the test says so.

#include "framework/web/WebRequestQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/web/GlobalDownloadQueue.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/net/LoopbackHttpServer.h"
#include "tests/support/net/NetFixture.h"

using ::testing::ElementsAre;
using VelmEngine::WebRequestQueue;

namespace {

// Records its sends in a shared journal and reports its result when Finish() is called.
class ProbeRequest : public IWebRequest {
  public:
    ProbeRequest(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    // Nothing is really sent, so the journal shows just when and in what order the queue started
    // its requests.
    void Send() override { journal_.push_back("send " + name_); }
    void Add_pOnResult(DOnResult action) override { results_.Add(std::move(action)); }
    void Remove_pOnResult(const DOnResult& action) override { results_.Remove(action); }
    std::string ToString() const override { return "ProbeRequest " + name_; }
    // Subscribers are called before this returns, so a test sees the queue's reaction to a result
    // on the next line.
    void Finish() { results_.Raise(*this); }
    bool HasSubscribers() const { return results_.HasSubscribers(); }

  private:
    std::string name_;
    std::vector<std::string>& journal_;
    platform::Event<IWebRequest&> results_;
};

class WebRequestQueueTest : public velm::test::WorldFixture {
  protected:
    std::shared_ptr<ProbeRequest> Make(const std::string& name) {
        return std::make_shared<ProbeRequest>(name, journal_);
    }
    // Declared before the queue, so it is destroyed after it; the requests hold a reference to
    // this vector.
    std::vector<std::string> journal_;
    WebRequestQueue queue_{"test"};
};

TEST_F(WebRequestQueueTest, OneAtATimeTheNextStartsAtTheStepAfterAResult) {
    auto a = Make("a"), b = Make("b"), c = Make("c");
    std::vector<std::string> events;
    queue_._pOnRequestSent() += [&](int) { events.push_back("sent"); };
    queue_._pOnResponseReceived() += [&](int) { events.push_back("received"); };
    queue_._pOnAllResponsesReceived() += [&] { events.push_back("all"); };
    const int ida = queue_.SendRequest(a), idb = queue_.SendRequest(b);
    queue_.SendRequest(c);
    EXPECT_NE(ida, -1);
    EXPECT_NE(ida, idb);
    EXPECT_TRUE(journal_.empty());
    queue_.Update();
    // The second update starts nothing: the queue runs one request at a time by default, and a has
    // not finished.
    queue_.Update();
    EXPECT_THAT(journal_, ElementsAre("send a"));
    a->Finish();
    EXPECT_THAT(journal_, ElementsAre("send a"));  // not within the result
    queue_.Update();
    EXPECT_THAT(journal_, ElementsAre("send a", "send b"));
    b->Finish();
    queue_.Update();
    c->Finish();
    EXPECT_THAT(journal_, ElementsAre("send a", "send b", "send c"));
    EXPECT_TRUE(queue_.IsAllResponsesReceived(nullptr));
    // "all" comes once, after the third result; the earlier results do not raise it because
    // requests were still waiting.
    EXPECT_THAT(events, ElementsAre("sent", "received", "sent", "received", "sent", "received", "all"));
    // Results are taken once: the requests carry no subscription of the queue any more.
    EXPECT_FALSE(a->HasSubscribers());
    EXPECT_FALSE(c->HasSubscribers());
}

TEST_F(WebRequestQueueTest, NextJumpsTheLineAndNowStartsAtOnceEvenWhenPaused) {
    // A limit of -1 lifts the cap, which is why one update at the end starts three requests
    // together.
    queue_.SetMaxConcurrentDownloads(-1);
    auto a = Make("a"), b = Make("b"), next = Make("next"), now = Make("now");
    queue_.SendRequest(a);
    queue_.SendRequest(b);
    queue_.SendRequestNext(next);
    queue_.PauseRequests(true, this);
    // Sent without an update and in spite of the pause, whereas the update below starts none of
    // the waiting requests.
    queue_.SendRequestNow(now);
    EXPECT_THAT(journal_, ElementsAre("send now"));
    queue_.Update();
    EXPECT_THAT(journal_, ElementsAre("send now"));
    queue_.PauseRequests(false, this);
    queue_.Update();
    EXPECT_THAT(journal_, ElementsAre("send now", "send next", "send a", "send b"));
}

TEST_F(WebRequestQueueTest, ThePauseHoldsWhileAnyRequesterWantsIt) {
    // The queue tells requesters apart by address; the values of these variables play no part.
    int first = 0, second = 0;
    queue_.PauseRequests(true, &first);
    queue_.PauseRequests(true, &second);
    queue_.PauseRequests(false, &first);
    EXPECT_TRUE(queue_._pIsPaused());
    queue_.PauseRequests(false, &second);
    EXPECT_FALSE(queue_._pIsPaused());
    // Asking twice counts once.
    queue_.PauseRequests(true, &first);
    queue_.PauseRequests(true, &first);
    // One release is enough after two equal requests, so the pause is kept per requester and not
    // as a count of calls.
    queue_.PauseRequests(false, &first);
    EXPECT_FALSE(queue_._pIsPaused());
}

TEST_F(WebRequestQueueTest, CancellingByGroupLeavesOtherGroupsAndNoGroupEmptiesTheQueue) {
    queue_.SetMaxConcurrentDownloads(-1);
    // The addresses serve as group keys.
    int mine = 0, theirs = 0;
    auto a = Make("a"), b = Make("b"), c = Make("c");
    queue_.SendRequest(a, &mine);
    queue_.SendRequest(b, &theirs);
    queue_.SendRequest(c, &mine);
    queue_.CancelRequests(&mine);
    EXPECT_TRUE(queue_.IsAllResponsesReceived(&mine));
    EXPECT_FALSE(queue_.IsAllResponsesReceived(&theirs));
    queue_.Update();
    EXPECT_THAT(journal_, ElementsAre("send b"));
    EXPECT_FALSE(a->HasSubscribers());  // never started: let go at once

    auto d = Make("d");
    queue_.SendRequest(d, &theirs);
    // A null group means every group. At this point b is running and d is waiting; both are
    // dropped, so the queue counts as finished although b has not reported a result.
    queue_.CancelRequests(nullptr);
    queue_.Update();
    EXPECT_THAT(journal_, ElementsAre("send b"));
    EXPECT_TRUE(queue_.IsAllResponsesReceived(nullptr));
    EXPECT_FALSE(d->HasSubscribers());
}

TEST_F(WebRequestQueueTest, ACancelledRunningRequestFreesItsPlaceAndItsLateResultIsIgnored) {
    auto a = Make("a"), b = Make("b");
    const int ida = queue_.SendRequest(a);
    queue_.SendRequest(b);
    queue_.Update();
    // With the default limit of one, b can start in the next update just because cancelling a
    // gives its place back.
    queue_.CancelRequest(ida);
    queue_.Update();
    EXPECT_THAT(journal_, ElementsAre("send a", "send b"));
    a->Finish();  // late: changes nothing
    // Had the late result been counted, the queue could look finished or start too much; b is
    // still outstanding here.
    EXPECT_FALSE(queue_.IsAllResponsesReceived(nullptr));
    b->Finish();
    EXPECT_TRUE(queue_.IsAllResponsesReceived(nullptr));
}

TEST_F(WebRequestQueueTest, AQueueThatGoesAwayTakesItsSubscriptionsWithIt) {
    // The test's own pointer keeps the request alive past the queue. A subscription left behind
    // would make Finish() call into a destroyed queue.
    auto a = Make("a");
    {
        WebRequestQueue shortLived("short");
        shortLived.SendRequest(a);
        shortLived.Update();
        EXPECT_TRUE(a->HasSubscribers());
    }
    EXPECT_FALSE(a->HasSubscribers());
    a->Finish();  // nothing left to call
}

class GlobalDownloadQueueTest : public velm::test::NetFixture {};

TEST_F(GlobalDownloadQueueTest, DownloadsRunThroughTheSingletonsQueueWithItsLimit) {
    velm::test::LoopbackHttpServer http;
    // Handlers run on server threads and may overlap, so the counts are atomic.
    std::atomic<int> inFlight{0}, mostInFlight{0};
    http.server().Get(R"(/file/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        const int now = ++inFlight;
        int seen = mostInFlight.load();
        // Raises the maximum without a lock. A failed exchange reloads seen, so the loop ends as
        // soon as this thread has stored its count or another has stored one at least as high.
        while (now > seen && !mostInFlight.compare_exchange_weak(seen, now)) {
        }
        // Holds the request open long enough for others to overlap, so that a broken limit would
        // show.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("body " + req.matches[1].str(), "text/plain");
        // Lowered before the response goes out, so a download started after this one's result is
        // not counted together with it.
        --inFlight;
    });
    http.Start();

    platform::SceneObject& object = platform::SceneObject::Create("Downloads");
    // Inactive while the limit is set, so that the queue made on waking gets 2 and not the
    // default.
    object.SetActive(false);
    auto& queue = object.AddComponent<GlobalDownloadQueue>();
    queue._maxConcurrentDownloads = 2;
    object.SetActive(true);
    ASSERT_EQ(GlobalDownloadQueue::_pInstance(), &queue);
    ASSERT_NE(queue._pDownloadQueue(), nullptr);

    int ended = 0, allEnded = 0;
    queue._pOnDownloadEnded() += [&](int) { ++ended; };
    queue._pOnAllDownloadsEnded() += [&] { ++allEnded; };
    std::vector<std::shared_ptr<DownloadRequest>> requests;
    int group = 0;
    for (int i = 0; i < 6; ++i) {
        auto request = std::make_shared<DownloadRequest_RemoteOnly>();
        request->requestUrl(http.Url("/file/" + std::to_string(i)));
        EXPECT_NE(queue.Download(request, &group), -1);
        requests.push_back(request);
    }
    EXPECT_FALSE(queue.IsAllDownloadsEnded(&group));
    ASSERT_TRUE(RunUntil([&] { return queue.IsAllDownloadsEnded(&group); }));
    EXPECT_EQ(ended, 6);
    EXPECT_EQ(allEnded, 1);
    // An upper bound and not an equality, since whether two downloads really overlap depends on
    // timing.
    EXPECT_LE(mostInFlight.load(), 2);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(requests[static_cast<std::size_t>(i)]->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
        EXPECT_EQ(requests[static_cast<std::size_t>(i)]->_pResponseString(), "body " + std::to_string(i));
    }
}

TEST_F(GlobalDownloadQueueTest, ASecondInstanceHandsOverItsLimitAndGoes) {
    platform::SceneObject& first = platform::SceneObject::Create("First");
    auto& queue = first.AddComponent<GlobalDownloadQueue>();
    platform::SceneObject& second = platform::SceneObject::Create("Second");
    second.SetActive(false);
    // The limit is set while the object is inactive, so the second instance already holds 7 when
    // it wakes and finds the first.
    second.AddComponent<GlobalDownloadQueue>()._maxConcurrentDownloads = 7;
    second.SetActive(true);
    // One frame lets the second instance's removal take effect before the instances are counted.
    Frames(1);
    EXPECT_EQ(queue._maxConcurrentDownloads, 7);
    // The new limit reaches the component's field, but the queue it already made goes on with 1.
    EXPECT_EQ(queue._pDownloadQueue()->_pMaxConcurrent(), 1);  // the running queue keeps its limit
    EXPECT_EQ(platform::World::Get().FindObjectsOfType<GlobalDownloadQueue>().size(), 1u);
}

}  // namespace
