// The header-info file, byte for byte, and the cache rules read from it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/framework/web/DownloadFixture.h"
#include "tests/support/net/RawHttpServer.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

// A comma follows each pair except the last, and lines end in CR LF with a tab before each pair.
// The text is compared in full, since the read-back depends on this exact layout.
TEST(HeaderInfoText, HoldsOneQuotedPairPerLineBetweenBraces) {
    EXPECT_EQ(
        DownloadRequest::HeaderInfoText(
            {{"DATE", "Mon, 01 Jan 2024 12:00:00 GMT"}, {"CACHE-CONTROL", "max-age=60"}}),
        "{\r\n\t\"DATE\":\"Mon, 01 Jan 2024 12:00:00 GMT\",\r\n\t\"CACHE-CONTROL\":\"max-age=60\"\r\n}");
    // With no headers the opening brace is what gets cut.
    EXPECT_EQ(DownloadRequest::HeaderInfoText({}), "\r\n}");
    // The text for an empty list has no opening brace, so the parser has to accept it and return
    // no pairs instead of failing.
    EXPECT_THAT(DownloadRequest::ParseHeaderInfo("\r\n}"), IsEmpty());
}

// Values holding a quote, tab, brace, CR or LF are dropped, as is a key holding a quote, and so
// are Set-Cookie and Set-Cookie2 in either letter case.
TEST(HeaderInfoText, LeavesOutWhatWouldBreakTheReadBack) {
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"DATE", "d"},         {"X-QUOTE", "a\"b"},
        {"X-TAB", "a\tb"},     {"X-BRACE", "{x}"},
        {"X-CR", "a\rb"},      {"X-LF", "a\nb"},
        {"SET-COOKIE", "s=1"}, {"Set-Cookie2", "s=2"},
        {"X-\"KEY", "v"},      {"CACHE-CONTROL", "max-age=5"},
    };
    // Of the ten entries the first and the last survive, which also shows that a dropped entry
    // leaves no stray comma or blank line behind.
    const std::string text = DownloadRequest::HeaderInfoText(headers);
    EXPECT_EQ(text, "{\r\n\t\"DATE\":\"d\",\r\n\t\"CACHE-CONTROL\":\"max-age=5\"\r\n}");
}

TEST(CacheLifetime, ReadsMaxAgeAndTheNoCacheDirectives) {
    struct Case {
        const char* value;
        double seconds;
    };
    // The later directive wins: "no-cache, max-age=60" ends at 60, while "max-age=60, no-cache"
    // ends at -1. A zero, unreadable or absent max-age also gives -1, but an explicit negative
    // such as -30 comes through as it is.
    const Case cases[] = {
        {"max-age=3600, public", 3600},
        {"no-cache, max-age=60", 60},
        {"max-age=60, no-cache", -1},
        {"max-age=0", -1},
        {"max-age=abc", -1},
        {"public", -1},
        {"max-age = 20 ", 20},
        {"no-store", -1},
        {"s-maxage=5", -1},
        {"max-age=1=2", -1},
        {"private, max-age=-30", -30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadRequest::CacheLifetime(c.value).TotalSeconds(), c.seconds) << c.value;
}

class HeaderInfoFileTest : public velm::test::DownloadFixture {};

TEST_F(HeaderInfoFileTest, ARemoteDownloadWritesItsHeadersInWireOrderAndReadsThemBack) {
    velm::test::RawHttpServer raw(
        "HTTP/1.1 200 OK\r\nDate: Mon, 01 Jan 2024 12:00:00 GMT\r\nCache-Control: max-age=60\r\n"
        "X-Quote: a\"b\r\nSet-Cookie: s=1\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok",
        false);
    // The caching request stores the body and the header file. X-Quote and Set-Cookie arrive on
    // the wire but are left out of the file, and the names are written in upper case.
    DownloadRequest_RemoteWCaching request;
    request.requestUrl(raw.Url("/file.bin"));
    ASSERT_EQ(Run(request).successes, 1);
    EXPECT_EQ(ReadFile(request.localFilePath), "ok");
    const auto info = ReadFile(request._pPersistantHeaderInfoFilePath());
    EXPECT_EQ(info,
              "{\r\n\t\"DATE\":\"Mon, 01 Jan 2024 12:00:00 GMT\",\r\n\t\"CACHE-CONTROL\":\"max-age=60\",\r\n"
              "\t\"CONTENT-LENGTH\":\"2\",\r\n\t\"CONNECTION\":\"close\"\r\n}");

    // Read back by a request for the same URL.
    DownloadRequest_LocalOnly again;
    // The URL is all the two requests share, so the local paths must follow from it alone for this
    // read to find the files.
    again.requestUrl(raw.Url("/file.bin"));
    ASSERT_EQ(Run(again).successes, 1);
    EXPECT_THAT(
        again._pResponseHeaders(),
        ElementsAre(Pair("DATE", "Mon, 01 Jan 2024 12:00:00 GMT"), Pair("CACHE-CONTROL", "max-age=60"),
                    Pair("CONTENT-LENGTH", "2"), Pair("CONNECTION", "close")));
    EXPECT_TRUE(again._pIsCacheInDate());
    EXPECT_EQ(again._pCacheTimeout().TotalSeconds(), 60);
}

TEST_F(HeaderInfoFileTest, AnEmptyHeaderInfoFileEndsTheReadOnceWithOneSuccess) {
    DownloadRequest_LocalOnly request;
    request.doDebug = true;
    // No server is started here; the request is answered from the two files written below. The URL
    // is set first because the file paths depend on it.
    request.requestUrl("http://127.0.0.1:9/empty");
    WriteFile(request.localFilePath, "cached");
    WriteFile(request._pPersistantHeaderInfoFilePath(), "");
    const Outcome outcome = Run(request);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_THAT(log_.Infos(),
                testing::Contains("DownloadRequest: local header file download succeeded but was empty!"));
    // With no headers there is no max-age to read, so the timeout stays at zero ticks and the
    // cache timeout is off after the run.
    EXPECT_EQ(request._pCacheTimeout().ticks, 0);
    EXPECT_FALSE(request.doUseCacheTimeout);
}

}  // namespace
