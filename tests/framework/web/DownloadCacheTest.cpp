// The download request's sources and its cache, against a loopback server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/framework/web/DownloadFixture.h"
#include "tests/support/net/LoopbackHttpServer.h"
#include "tests/support/net/RawHttpServer.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Each test gets a fixture server whose routes cover the answers the cache must tell apart:
// storable, storable with a cookie, redirected, partial and missing.
class DownloadCacheTest : public velm::test::DownloadFixture {
  protected:
    // The base SetUp sets the device clock to DEVICE_NOW, and the storable answers carry that same
    // Date, so a stored copy starts at age 0 of its 3600 seconds. The routes are registered before
    // the server starts.
    void SetUp() override {
        DownloadFixture::SetUp();
        auto& s = http_.server();
        // The handlers capture this lambda by value because they run after SetUp has returned,
        // when a reference to it would dangle.
        const auto fresh = [](httplib::Response& res) {
            res.set_header("Date", DEVICE_NOW);
            res.set_header("Cache-Control", "public, max-age=3600");
            res.set_content("fresh", "text/plain");
        };
        s.Get("/ok", [fresh](const httplib::Request&, httplib::Response& res) { fresh(res); });
        s.Get("/cookie", [fresh](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "session=secret");
            fresh(res);
        });
        // Following this redirect costs two requests, one here and one for "/ok", which is why the
        // redirect row expects two hits.
        s.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        // A well-formed 206 holding 4 of 10 bytes. Storing it would leave a truncated file that
        // later runs take for the whole asset.
        s.Get("/partial", [](const httplib::Request&, httplib::Response& res) {
            res.status = 206;
            res.set_header("Content-Range", "bytes 0-3/10");
            res.set_content("part", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        http_.Start();
    }

    // Its request count runs on for the whole test, so a loop over cases has to compare
    // differences rather than totals.
    velm::test::LoopbackHttpServer http_;
};

// Selects the request class a case creates: the plain request, the local-only one or the remote
// one that also stores.
enum class Kind { Default, LocalOnly, RemoteWCaching };

// A file to put in place before the download. With headerInfo set, a second file with the saved
// headers goes beside it.
struct Copy {
    std::string body;
    std::optional<Headers> headerInfo;  // none: no header-info file
    int ageSeconds = 0;                 // the file's modification time
};

// One row of the table: the first fields set up the request and the files on disk, and those after
// the path are the expected results.
struct CacheCase {
    const char* name;
    Kind kind;
    std::optional<Copy> cached;     // in the persistent data folder
    std::optional<Copy> streaming;  // in the streaming assets
    const char* path;
    DownloadStatus status;
    // Requests counted during this case alone. A failing remote download expects 4: the first
    // attempt and three retries.
    int serverHits;
    // Checked after failures too. The stale local-only row fails, yet still expects the persistent
    // folder as its location.
    DownloadLocation location;
    std::optional<std::string> cachedAfter;  // none: no cache file afterwards
};

// Builds saved headers for a copy dated `age` seconds before the device's start time. In spite of
// the name the result may be stale: Fresh(10, 3600) has 3590 seconds left, while Fresh(120, 60)
// ran out 60 seconds ago.
Headers Fresh(int age, int maxAge) {
    return {{"DATE", velm::test::DownloadFixture::DateBefore(age)},
            {"CACHE-CONTROL", "max-age=" + std::to_string(maxAge)}};
}

// Runs every row through the same steps: create the request, put the copies in place, download,
// then compare status, hits, location and the file left behind.
TEST_F(DownloadCacheTest, SourcesAndFreshnessDecideWhereTheDataComesFrom) {
    using S = DownloadStatus;
    using L = DownloadLocation;
    // Two rows are easy to misread. The unreadable date has a file age of 0, which would be fresh
    // against 60 seconds, so its expected request shows that the file time does not stand in for a
    // bad DATE. The 206 row with an old copy has a fresh one, 10 of 60 seconds, yet expects four
    // requests, because that request class goes to the server regardless.
    const CacheCase cases[] = {
        {"miss then stored", Kind::Default, {}, {}, "/ok", S::SUCCEEDED, 1, L::REMOTE, "fresh"},
        {"fresh hit without a request",
         Kind::Default,
         Copy{"old", Fresh(10, 3600)},
         {},
         "/ok",
         S::SUCCEEDED,
         0,
         L::LOCAL_PERSISTANT,
         "old"},
        {"expired by max-age",
         Kind::Default,
         Copy{"old", Fresh(120, 60)},
         {},
         "/ok",
         S::SUCCEEDED,
         1,
         L::REMOTE,
         "fresh"},
        {"expired by Date age",
         Kind::Default,
         Copy{"old", Fresh(2 * 86400, 86400)},
         {},
         "/ok",
         S::SUCCEEDED,
         1,
         L::REMOTE,
         "fresh"},
        // Without a DATE the copy ages from its file time: two minutes against a minute's lifetime.
        {"expired by file age",
         Kind::Default,
         Copy{"old", Headers{{"CACHE-CONTROL", "max-age=60"}}, 120},
         {},
         "/ok",
         S::SUCCEEDED,
         1,
         L::REMOTE,
         "fresh"},
        {"fresh by file age",
         Kind::Default,
         Copy{"old", Headers{{"CACHE-CONTROL", "max-age=60"}}, 10},
         {},
         "/ok",
         S::SUCCEEDED,
         0,
         L::LOCAL_PERSISTANT,
         "old"},
        {"no header info: kept",
         Kind::Default,
         Copy{"old", std::nullopt, 9999},
         {},
         "/ok",
         S::SUCCEEDED,
         0,
         L::LOCAL_PERSISTANT,
         "old"},
        {"unreadable date: stale",
         Kind::Default,
         Copy{"old", Headers{{"DATE", "yesterday"}, {"CACHE-CONTROL", "max-age=60"}}},
         {},
         "/ok",
         S::SUCCEEDED,
         1,
         L::REMOTE,
         "fresh"},
        {"local-only offline hit",
         Kind::LocalOnly,
         Copy{"old", Fresh(10, 3600)},
         {},
         "/ok",
         S::SUCCEEDED,
         0,
         L::LOCAL_PERSISTANT,
         "old"},
        {"local-only stale failure",
         Kind::LocalOnly,
         Copy{"old", Fresh(120, 60)},
         {},
         "/ok",
         S::FAILED,
         0,
         L::LOCAL_PERSISTANT,
         "old"},
        {"local-only nothing there",
         Kind::LocalOnly,
         {},
         {},
         "/ok",
         S::FAILED,
         0,
         L::LOCAL_STREAMING,
         std::nullopt},
        {"streaming copy fresh",
         Kind::Default,
         {},
         Copy{"shipped", Fresh(10, 3600)},
         "/ok",
         S::SUCCEEDED,
         0,
         L::LOCAL_STREAMING,
         std::nullopt},
        {"streaming copy stale",
         Kind::Default,
         {},
         Copy{"shipped", Fresh(120, 60)},
         "/ok",
         S::SUCCEEDED,
         1,
         L::REMOTE,
         "fresh"},
        {"206 refused and not cached",
         Kind::Default,
         {},
         {},
         "/partial",
         S::FAILED,
         4,
         L::REMOTE,
         std::nullopt},
        {"206 leaves the old copy",
         Kind::RemoteWCaching,
         Copy{"old", Fresh(10, 60)},
         {},
         "/partial",
         S::FAILED,
         4,
         L::REMOTE,
         "old"},
        {"404 an error", Kind::Default, {}, {}, "/missing", S::FAILED, 4, L::REMOTE, std::nullopt},
        {"redirect followed", Kind::Default, {}, {}, "/old", S::SUCCEEDED, 2, L::REMOTE, "fresh"},
    };
    // The rows share one server and one pair of folders, so nothing is reset between them except
    // through the distinct URLs and the hit baseline.
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DownloadRequest> request;
        if (c.kind == Kind::LocalOnly)
            request = std::make_unique<DownloadRequest_LocalOnly>();
        else if (c.kind == Kind::RemoteWCaching)
            request = std::make_unique<DownloadRequest_RemoteWCaching>();
        else
            request = std::make_unique<DownloadRequest>();
        // Each case has its own URL, so its own cache file.
        request->requestUrl(http_.Url(c.path) + "?case=" + std::to_string(&c - cases));
        // Must run after requestUrl, since fileName is derived from the URL. The names written
        // here have to match the ones the request looks up, including the "_headerInfo.txt"
        // ending.
        const auto seed = [&](const std::filesystem::path& folder, const Copy& copy) {
            const std::filesystem::path file = folder / request->fileName;
            WriteFile(file, copy.body);
            // Comes after the write, because writing the body would set the modification time
            // again and undo the ageing.
            AgeFile(file, copy.ageSeconds);
            // Without header info no second file is written, which is the situation the "no header
            // info: kept" row needs.
            if (copy.headerInfo)
                WriteFile(folder / (request->fileName + "_headerInfo.txt"),
                          DownloadRequest::HeaderInfoText(*copy.headerInfo));
        };
        if (c.cached) seed(dataFolder(), *c.cached);
        if (c.streaming) seed(streamingFolder(), *c.streaming);
        // Taken just before the run, so requests made by earlier rows are not counted against this
        // one.
        const int hitsBefore = http_.requests();

        const Outcome outcome = Run(*request);

        const bool succeeded = c.status == DownloadStatus::SUCCEEDED;
        // Exactly one callback of the right kind is required. Run goes on for two frames after the
        // first callback, so a repeated one would raise these counts.
        EXPECT_EQ(outcome.successes, succeeded ? 1 : 0);
        EXPECT_EQ(outcome.failures, succeeded ? 0 : 1);
        EXPECT_EQ(request->_pCurrentStatus(), c.status);
        EXPECT_EQ(http_.requests() - hitsBefore, c.serverHits);
        EXPECT_EQ(request->_pDownloadLocation(), c.location);
        // ReadFile gives nullopt for a file it cannot open, so this one comparison covers both the
        // content and the absence of a cache file. The fresh streaming row expects nullopt: a
        // shipped copy is used where it lies and not copied into the persistent folder.
        EXPECT_EQ(ReadFile(request->localFilePath), c.cachedAfter);
        // The object that drives the request from frame to frame must be released once the
        // download has ended, in failure as well as success.
        EXPECT_EQ(request->_pUpdateObject(), nullptr);
        if (succeeded) {
            // Each source was given its own text, so the body proves where the data came from
            // independently of the reported location.
            const std::string expected = c.location == DownloadLocation::REMOTE            ? "fresh"
                                         : c.location == DownloadLocation::LOCAL_STREAMING ? "shipped"
                                                                                           : "old";
            EXPECT_EQ(request->_pResponseString(), expected);
        }
    }
}

// Downloads an answer with a cookie into a folder that does not exist yet, then inspects the saved
// header file and the permissions of the folder made for it.
TEST_F(DownloadCacheTest, TheHeaderInfoFileLeavesOutCookiesAndIsPrivateToTheUser) {
    DownloadRequest request;
    request.dataPath((dataFolder() / "cache" / "nested").string());  // no trailing "/"
    // The setter adds the missing slash. File paths are formed by appending the file name to this
    // string, so without it the name would run into "nested".
    EXPECT_EQ(request.dataPath(), (dataFolder() / "cache" / "nested").string() + "/");
    request.requestUrl(http_.Url("/cookie"));
    ASSERT_EQ(Run(request).successes, 1);

    // The cookie stays available in memory under an upper-case name, although the server sent
    // "Set-Cookie". Only the saved file leaves it out.
    EXPECT_THAT(request._pResponseHeaders(), Contains(Pair("SET-COOKIE", "session=secret")));
    const auto info = ReadFile(request._pPersistantHeaderInfoFilePath());
    // Stops the test here if the file is missing, because the next lines dereference the optional.
    ASSERT_TRUE(info);
    EXPECT_THAT(*info, HasSubstr("\"DATE\":\"" + std::string(DEVICE_NOW) + "\""));
    EXPECT_THAT(*info, Not(HasSubstr("COOKIE")));
    // Looks for the cookie's value as well, in case it were written under some other name.
    EXPECT_THAT(*info, Not(HasSubstr("secret")));
    struct stat folder {};
    ASSERT_EQ(::stat((dataFolder() / "cache" / "nested").c_str(), &folder), 0);
    // The mask drops the file type bits and keeps the permissions; 0700 gives access to the owner
    // alone.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

// Drives the request with frames of fixed length, so the timeout is reached by counting frames
// instead of waiting in real time.
TEST_F(DownloadCacheTest, AStallLongerThanTheTimeoutIsRetriedThreeTimesThenFails) {
    // Has no bytes to send, so the download never makes progress and nothing but the timeout can
    // end an attempt.
    velm::test::RawHttpServer silent("", true);
    DownloadRequest_RemoteOnly request;
    request.requestUrl(silent.Url("/stall"));
    int failures = 0;
    request.onFailCallback += [&failures](DownloadRequest&) { ++failures; };
    request.download();
    // Frames of 0.25 s with no progress: 2.5 s is still in time, 2.75 s is not.
    SlowFrames(10, 0.25);
    EXPECT_EQ(request._pCurrentStatus(), DownloadStatus::DOWNLOADING);
    EXPECT_EQ(request.numAttempts, 0);
    // The eleventh frame brings the stall to 11 x 0.25 = 2.75 seconds. numAttempts counts retries,
    // so it goes from 0 to 1 here.
    SlowFrames(1, 0.25);
    EXPECT_EQ(request.numAttempts, 1);
    // Each retry starts its own stall clock and needs 11 frames again: after 11 more the count is
    // 2, after 22 it is 3, and after 33 the last retry times out. No retry is left then, so the
    // count stays at 3 and the request fails.
    SlowFrames(3 * 11, 0.25);
    EXPECT_EQ(request.numAttempts, 3);
    EXPECT_EQ(request._pCurrentStatus(), DownloadStatus::FAILED);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(request._pErrorString(), "Download request timed out");
    // Four connections are one first attempt and three retries. The bounded wait lets the server's
    // count catch up with the request before the exact check.
    RunUntil([&] { return silent.connections() == 4; }, 2.0);
    EXPECT_EQ(silent.connections(), 4);
}

TEST_F(DownloadCacheTest, ProgressResetsTheStallTimer) {
    // Half the body, then silence: the stall clock starts only once the bytes stop.
    velm::test::RawHttpServer half("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf_", true);
    DownloadRequest_RemoteOnly request;
    request.requestUrl(half.Url("/half"));
    request.download();
    // Five of the announced ten bytes give a progress of 0.5. Waiting for it ensures that no
    // further progress can reset the timer during the counted frames.
    ASSERT_TRUE(RunUntil([&] { return request._pDecimalProgress() >= 0.5f; }, 5.0));
    Frames(1, 0.0);  // the request sees the progress change: its timer starts from 0
    SlowFrames(10, 0.25);
    EXPECT_EQ(request._pCurrentStatus(), DownloadStatus::DOWNLOADING);
    EXPECT_EQ(request.numAttempts, 0);
    // As with a stall from the start, ten frames are tolerated and the eleventh, at 2.75 seconds
    // since the last progress, triggers the retry.
    SlowFrames(1, 0.25);
    EXPECT_EQ(request.numAttempts, 1);
}

// Runs one request object three times. A single server request for three successes means that the
// second and third runs used the stored copy.
TEST_F(DownloadCacheTest, ReusingARequestAfterClearDownloadReadsTheHeaderInfoAgain) {
    DownloadRequest request;
    // The header reads are counted from the debug log lines, so debugging has to be on before the
    // first run.
    request.doDebug = true;
    request.requestUrl(http_.Url("/ok"));
    ASSERT_EQ(Run(request).successes, 1);  // remote, cached
    ASSERT_EQ(Run(request).successes, 1);  // a restart without ClearDownload: the cached copy
    request.ClearDownload();
    ASSERT_EQ(Run(request).successes, 1);
    int reads = 0;
    // rfind with position 0 matches only at the start of the line, so the path that follows the
    // bracket does not matter.
    for (const auto& line : log_.Infos())
        if (line.rfind("DownloadRequest: Fetching local header info from [", 0) == 0) ++reads;
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(http_.requests(), 1);
}

// One request succeeds and one fails, and a result subscriber must hear from both once, while a
// removed subscriber hears from neither.
TEST_F(DownloadCacheTest, ResultSubscriptionsRunOnceWhateverTheOutcomeAndCanBeRemoved) {
    DownloadRequest ok, failing;
    ok.requestUrl(http_.Url("/ok"));
    failing.requestUrl(http_.Url("/missing"));
    // Zero retries make the 404 final on the first attempt.
    failing.maxAttempts = 0;
    int calls = 0, removedCalls = 0;
    // Kept in named objects because Remove_pOnResult must be given the same subscription that was
    // added.
    const IWebRequest::DOnResult count = [&calls](IWebRequest&) { ++calls; };
    const IWebRequest::DOnResult removed = [&removedCalls](IWebRequest&) { ++removedCalls; };
    for (DownloadRequest* r : {&ok, &failing}) {
        r->Add_pOnResult(count);
        r->Add_pOnResult(removed);
        r->Remove_pOnResult(removed);
        r->download();
    }
    RunUntil([&] { return calls == 2; });
    // Two more frames give a repeated call the chance to show up before the count is checked.
    Frames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(removedCalls, 0);
    EXPECT_FALSE(ok.onSuccessCallBack.HasSubscribers() && ok.onFailCallback.HasSubscribers() &&
                 removedCalls > 0);
}

// Nothing is stored beforehand, so the request tries its local places first and then goes to the
// server, logging each step. Contains checks that each line is present but not their order.
TEST_F(DownloadCacheTest, ALocalTransferLogsItsStepsWhenDebugging) {
    DownloadRequest request;
    request.doDebug = true;
    // The log names the asset by this text in the line that announces the remote download.
    request.requestName = "level";
    request.requestUrl(http_.Url("/ok"));
    ASSERT_EQ(Run(request).successes, 1);
    const auto lines = log_.Infos();
    const std::string streaming = request.streamingFilePath;
    EXPECT_THAT(lines, Contains("DownloadRequest: Starting download..."));
    EXPECT_THAT(lines, Contains("DownloadRequest: Downloading local file from streaming assets"));
    EXPECT_THAT(lines,
                Contains("DownloadRequest: Downloading from Local file path [jar:file://" + streaming + "]"));
    EXPECT_THAT(lines, Contains("DownloadRequest: File locations [" + request.localFilePath + "] and [" +
                                streaming + "] were checked for existing asset and none were found."));
    EXPECT_THAT(lines,
                Contains("DownloadRequest: No local copy of asset [level] exists. Starting download from [" +
                         http_.Url("/ok") + "]"));
    EXPECT_THAT(lines, Contains("DownloadRequest: Download complete. Response code [200]"));
    EXPECT_THAT(lines, Contains("DownloadRequest: Header info save location [" +
                                request._pPersistantHeaderInfoFilePath() + "]"));
}

}  // namespace
