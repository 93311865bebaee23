// The engine's web transport against servers started here on 127.0.0.1.

#include "platform/web/WebRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

#include "platform/web/AppPaths.h"
#include "platform/web/UrlText.h"
#include "tests/support/net/LoopbackHttpServer.h"
#include "tests/support/net/NetFixture.h"
#include "tests/support/net/RawHttpServer.h"

using namespace platform;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

class WebRequestTest : public velm::test::NetFixture {
  protected:
    // Callers assert the result, because the response is only worth reading once the request is
    // done.
    bool Finish(WebRequest& request) {
        return RunUntil([&] { return request.isDone(); });
    }
};

TEST_F(WebRequestTest, HeaderNamesAreUpperCasedInWireOrderAndTheFirstOfANameWins) {
    // The reply is spelled out byte by byte because the test needs mixed case, a repeated name and
    // spaces around a value. The second argument tells whether the server holds the connection
    // open after its reply; here it does not.
    velm::test::RawHttpServer raw(
        "HTTP/1.1 200 OK\r\nx-Zeta: 1\r\nDate: Mon, 01 Jan 2024 12:00:10 GMT\r\nX-ZETA: 2\r\n"
        "Cache-Control:  max-age=60 \r\nContent-Length: 4\r\nConnection: close\r\n\r\nbody",
        false);
    auto request = WebRequest::Get(raw.Url("/h"));
    request->Send();
    ASSERT_TRUE(Finish(*request));
    EXPECT_EQ(request->error(), std::nullopt);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->receiver()->text(), "body");
    // ElementsAre checks order and count too, so the second X-ZETA has to be gone and not merely
    // come later. The value of CACHE-CONTROL arrives without its surrounding spaces.
    EXPECT_THAT(request->responseHeaders(),
                ElementsAre(Pair("X-ZETA", "1"), Pair("DATE", "Mon, 01 Jan 2024 12:00:10 GMT"),
                            Pair("CACHE-CONTROL", "max-age=60"), Pair("CONTENT-LENGTH", "4"),
                            Pair("CONNECTION", "close")));
}

TEST_F(WebRequestTest, ARedirectIsFollowedAndOnlyTheFinalResponsesHeadersRemain) {
    velm::test::LoopbackHttpServer http;
    http.server().Get("/old", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-First-Hop", "yes");
        res.set_redirect("/new");
    });
    http.server().Get("/new", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Final", "yes");
        res.set_content("moved here", "text/plain");
    });
    http.Start();
    auto request = WebRequest::Get(http.Url("/old"));
    request->Send();
    ASSERT_TRUE(Finish(*request));
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->receiver()->text(), "moved here");
    const auto& headers = request->responseHeaders();
    // Keys are stored in upper case, so names are looked up that way.
    const auto has = [&](const std::string& key) {
        return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return h.first == key; });
    };
    EXPECT_TRUE(has("X-FINAL"));
    EXPECT_FALSE(has("X-FIRST-HOP"));
    // One request for each hop shows that the redirect was really followed.
    EXPECT_EQ(http.requests(), 2);
}

TEST_F(WebRequestTest, StatusFourHundredAndAboveIsAnErrorWithTheStatusLine) {
    velm::test::LoopbackHttpServer http;
    http.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nope", "text/plain");
    });
    // 399 is the last status below the limit and must pass without an error.
    http.server().Get("/teapot", [](const httplib::Request&, httplib::Response& res) { res.status = 399; });
    http.Start();
    auto missing = WebRequest::Get(http.Url("/missing"));
    auto below = WebRequest::Get(http.Url("/teapot"));
    missing->Send();
    below->Send();
    ASSERT_TRUE(RunUntil([&] { return missing->isDone() && below->isDone(); }));
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(below->responseCode(), 399);
    EXPECT_EQ(below->error(), std::nullopt);
}

TEST_F(WebRequestTest, FormAndRawPostsCarryTheirBodiesTypesAndHeaders) {
    velm::test::LoopbackHttpServer http;
    std::string seen;
    // Joins type, token and body with bars, so that one string shows all three as the server
    // received them.
    http.server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content(
            req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Token") + "|" + req.body,
            "text/plain");
    });
    http.Start();
    auto form = WebRequest::PostForm(http.Url("/echo"), {{"name", "a b&c"}, {"n", "1"}});
    auto raw = WebRequest::Post(http.Url("/echo"), "{\"k\":1}", "application/json");
    raw->SetRequestHeader("X-Token", "t1");
    form->Send();
    raw->Send();
    ASSERT_TRUE(RunUntil([&] { return form->isDone() && raw->isDone(); }));
    EXPECT_EQ(form->method(), "POST");
    // Nothing stands between the bars because the form sends no X-Token. The space becomes %20,
    // and the & inside the value becomes %26 so that it does not start a new field.
    EXPECT_EQ(form->receiver()->text(), "application/x-www-form-urlencoded||name=a%20b%26c&n=1");
    EXPECT_EQ(raw->receiver()->text(), "application/json|t1|{\"k\":1}");
}

TEST_F(WebRequestTest, ProgressGrowsWithoutALengthAndADroppedConnectionIsAnError) {
    // No length: the body ends when the server closes; progress must still move before that.
    velm::test::RawHttpServer stalling(
        "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'x'), true);
    auto unknown = WebRequest::Get(stalling.Url("/u"));
    unknown->Send();
    // Waits for the byte count, since the request cannot finish while the server keeps the
    // connection open.
    ASSERT_TRUE(RunUntil([&] { return unknown->downloadedBytes() == 5000; }));
    EXPECT_FALSE(unknown->isDone());
    // With no total to divide by, progress has to stay strictly between 0 and 1 until the end.
    EXPECT_GT(unknown->downloadProgress(), 0.0f);
    EXPECT_LT(unknown->downloadProgress(), 1.0f);

    // A promised length that never arrives.
    velm::test::RawHttpServer dropping("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part", false);
    auto dropped = WebRequest::Get(dropping.Url("/d"));
    dropped->Send();
    ASSERT_TRUE(Finish(*dropped));
    ASSERT_TRUE(dropped->error().has_value());
    // Only checked for being there, as the wording is left to the transport.
    EXPECT_FALSE(dropped->error()->empty());
}

TEST_F(WebRequestTest, AbortEndsTheTransferWithAnError) {
    // Accepts the connection and sends nothing, so the request can end only through Abort.
    velm::test::RawHttpServer silent("", true);
    auto request = WebRequest::Get(silent.Url("/slow"));
    request->Send();
    Frames(2);
    EXPECT_FALSE(request->isDone());
    request->Abort();
    // No frame runs between Abort and these checks: the request is done, has its error and has
    // left the active count as soon as the call returns.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(WebRequest::activeCount(), 0u);
}

TEST_F(WebRequestTest, UrlsWithControlCharactersOrOtherSchemesAreRefused) {
    struct Case {
        std::string url;
        // True asks for the exact text "Invalid URL"; false settles for an error of some kind, as
        // for a well formed URL with a scheme that is not supported.
        bool invalid;
    };
    // The first URL is built with an explicit length because a plain C string would end at the
    // zero byte after /a. In the second, the line break would otherwise start a header line of its
    // own.
    const Case cases[] = {
        {std::string("http://127.0.0.1:1/a\0b", 23), true},
        {"http://127.0.0.1:1/a\r\nX-Injected: 1", true},
        {"http://127.0.0.1:1/\x7f", true},
        {"", true},
        {"ftp://127.0.0.1:1/file", false},
        {"gopher://127.0.0.1:1/", false},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get(c.url);
        request->Send();
        ASSERT_TRUE(Finish(*request)) << c.url;
        ASSERT_TRUE(request->error().has_value()) << c.url;
        if (c.invalid) {
            EXPECT_EQ(request->error(), "Invalid URL") << c.url;
        }
    }
}

TEST_F(WebRequestTest, LocalFilesAndStreamingAssetsAreReadThroughTheirUrls) {
    std::ofstream(dataFolder() / "cached.bin", std::ios::binary) << "persistent";
    std::ofstream(streamingFolder() / "shipped.txt", std::ios::binary) << "shipped";
    std::filesystem::create_directories(dataFolder());
    std::ofstream(temp_ / "app" / "outside.txt") << "secret";

    struct Case {
        std::string url;
        std::optional<std::string> body;  // none: an error
    };
    const std::string package = AppPaths::dataPath();
    // In a jar URL, the part before "!/assets/" has to be the application's own package, and the
    // rest names a file in the streaming folder. Climbing out with "..", an absolute path after
    // the slash, another package, an absent file and a folder each have to end in an error.
    const Case cases[] = {
        {"file://" + (dataFolder() / "cached.bin").string(), "persistent"},
        {"jar:file://" + package + "!/assets/shipped.txt", "shipped"},
        {"jar:file://" + package + "!/assets/../outside.txt", std::nullopt},
        {"jar:file://" + package + "!/assets//etc/passwd", std::nullopt},
        {"jar:file:///elsewhere!/assets/shipped.txt", std::nullopt},
        {"file://" + (dataFolder() / "absent").string(), std::nullopt},
        {"file://" + dataFolder().string(), std::nullopt},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get(c.url);
        request->Send();
        ASSERT_TRUE(Finish(*request)) << c.url;
        // No HTTP exchange takes place, so the code stays 0 for files that are read as well as for
        // those that fail.
        EXPECT_EQ(request->responseCode(), 0) << c.url;
        if (c.body) {
            EXPECT_EQ(request->error(), std::nullopt) << c.url;
            EXPECT_EQ(request->receiver()->text(), *c.body) << c.url;
            EXPECT_EQ(request->downloadProgress(), 1.0f);
        } else {
            EXPECT_TRUE(request->error().has_value()) << c.url;
        }
    }
}

TEST_F(WebRequestTest, TheTextureReceiverDecodesAnImageBottomRowFirst) {
    // 2 x 3 pixels, top row red, the rest blue.
    std::vector<unsigned char> rgba(2 * 3 * 4, 0);
    for (int i = 0; i < 6; ++i) {
        // Four bytes per pixel: pixels 0 and 1 form the top row and set byte 0, red, while pixel 2
        // sets byte 2 * 4 + 2 = 10, its blue. The next line makes each pixel opaque.
        rgba[static_cast<std::size_t>(i) * 4 + (i < 2 ? 0 : 2)] = 255;
        rgba[static_cast<std::size_t>(i) * 4 + 3] = 255;
    }
    std::string png;
    // The encoder passes its output to a plain function pointer, so the lambda captures nothing
    // and gets the string through the context argument. The final 8 is the row length in bytes, 2
    // pixels of 4 bytes.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
        },
        &png, 2, 3, 4, rgba.data(), 8);
    std::ofstream(dataFolder() / "image.png", std::ios::binary) << png;
    std::ofstream(dataFolder() / "broken.png", std::ios::binary) << "not an image";

    auto image = WebRequest::Get("file://" + (dataFolder() / "image.png").string());
    // The receiver is handed over before Send, and the request owns it from then on.
    image->SetReceiver(std::make_unique<TextureReceiver>());
    auto broken = WebRequest::Get("file://" + (dataFolder() / "broken.png").string());
    broken->SetReceiver(std::make_unique<TextureReceiver>());
    image->Send();
    broken->Send();
    ASSERT_TRUE(RunUntil([&] { return image->isDone() && broken->isDone(); }));
    // The cast holds because this very receiver type was installed above.
    const auto& texture = static_cast<TextureReceiver*>(image->receiver())->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 3);
    // The texture counts rows from the bottom, so the first row of the PNG is y = 2 of 3.
    EXPECT_EQ(texture->GetPixel(0, 2).r, 1.0f);  // the top row
    EXPECT_EQ(texture->GetPixel(0, 0).b, 1.0f);
    // Bytes that are not an image leave the texture null, although the file itself could be read.
    EXPECT_EQ(static_cast<TextureReceiver*>(broken->receiver())->texture(), nullptr);
}

TEST(UrlTextTest, EscapesAllButUnreservedCharactersAndReadsThemBack) {
    struct Case {
        std::string plain, escaped;
    };
    // Escaping works on UTF-8 bytes, so ö gives two escapes and € three, with upper case hex
    // digits. The last string has an explicit length to keep its leading zero byte.
    const Case cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a%20b"},
        {"a+b&c=d/e?f", "a%2Bb%26c%3Dd%2Fe%3Ff"},
        {"ö€", "%C3%B6%E2%82%AC"},
        {std::string("\0\x7f", 2), "%00%7F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEscape(c.plain), c.escaped);
        EXPECT_EQ(UrlUnescape(c.escaped), c.plain);
    }
    // A percent sign without two hex digits after it stays as it is, whether the text ends too
    // early or the digits are wrong.
    EXPECT_EQ(UrlUnescape("100%"), "100%");
    EXPECT_EQ(UrlUnescape("%zz%4"), "%zz%4");
    // A plus is not read as a space, which matches UrlEscape writing a space as %20 and a real
    // plus as %2B.
    EXPECT_EQ(UrlUnescape("a+b"), "a+b");
}

}  // namespace
