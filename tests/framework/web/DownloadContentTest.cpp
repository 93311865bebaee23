// What a download request sends and how it receives textures and bundles.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "tests/framework/web/DownloadFixture.h"
#include "tests/support/net/LoopbackHttpServer.h"
#include "tests/support/net/RawHttpServer.h"

using ::testing::Contains;

namespace {

// Encodes a single-coloured RGBA image in memory, so the tests can choose exact dimensions without
// image files. The row stride is width * 4 because the pixels are packed without padding.
std::string Png(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 200);
    std::string png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            // The context pointer is the result string. Appending keeps the image complete however
            // many pieces the encoder delivers.
            static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
        },
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

// Serves two textures that differ by one pixel row, a bundle, a page that is no bundle, and an
// echo that shows what the request sent.
class DownloadContentTest : public velm::test::DownloadFixture {
  protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        auto& s = http_.server();
        s.Get("/tiny.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Png(8, 8), "image/png");
        });
        s.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Png(8, 9), "image/png");
        });
        s.Get("/level.assetbundle", [](const httplib::Request&, httplib::Response& res) {
            // The smallest zip archive, with no entries: a four-byte end-of-directory signature
            // and 18 zero bytes, 22 in all. The explicit lengths are needed because std::string
            // would otherwise stop at a zero byte.
            res.set_content(std::string("PK\x05\x06", 4) + std::string(18, '\0'), "application/octet-stream");
        });
        s.Get("/not-a-bundle",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("html", "text/html"); });
        // Answers with method, content type, X-Client and body joined by "|". A header that was
        // not sent leaves its place empty, as in "GET||client|".
        const auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("X-Client") + "|" + req.body,
                            "text/plain");
        };
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        http_.Start();
    }
    velm::test::LoopbackHttpServer http_;
};

// Checks which of the two body sources wins. The form row sets both, and "ignored" must not appear
// in what the server received.
TEST_F(DownloadContentTest, FormDataPostsAFormRawDataPostsJsonOtherwiseAGet) {
    struct Case {
        const char* name;
        std::vector<FormDataEntry> form;
        std::optional<std::string> post;
        const char* expected;
    };
    // In the form row the space becomes %20 and the value "&" becomes %26, so the value cannot be
    // mistaken for the separator between pairs.
    const Case cases[] = {
        {"get", {}, std::nullopt, "GET||client|"},
        {"form",
         {FormDataEntry("a", std::string("1 2"), false), FormDataEntry("b", std::string("&"), false)},
         std::string("ignored"),
         "POST|application/x-www-form-urlencoded|client|a=1%202&b=%26"},
        {"raw", {}, std::string("{\"x\":1}"), "POST|application/json|client|{\"x\":1}"},
    };
    for (const Case& c : cases) {
        // All rows use the same URL, so the request must go to the server each time; a stored
        // answer would repeat the first row's echo.
        DownloadRequest_RemoteOnly request;
        request.requestUrl(http_.Url("/echo"));
        request.formData = c.form;
        request._postData = c.post;
        request.formHeaders = {{"X-Client", "client"}};
        ASSERT_EQ(Run(request).successes, 1) << c.name;
        EXPECT_EQ(request._pResponseString(), c.expected) << c.name;
    }
}

// Sends one image that has the refused size and one that misses it by a single row, and compares
// what is left on disk.
TEST_F(DownloadContentTest, AnEightByEightTextureCanBeRefusedAndIsThenNotCached) {
    DownloadRequest tiny;
    tiny.requestUrl(http_.Url("/tiny.png"));
    tiny.SetAssetType(EDownloadAssetType::TEXTURE);
    // The type is logged when it is set, before any download starts.
    EXPECT_THAT(log_.Infos(), Contains("[DownloadRequest] Asset type expected: TEXTURE"));
    tiny.doFail8x8Textures = true;
    // Allows one retry, so the refusal has to hold for a repeated download too before the failure
    // is reported.
    tiny.maxAttempts = 1;
    EXPECT_EQ(Run(tiny).failures, 1);
    EXPECT_EQ(tiny._pCurrentStatus(), DownloadStatus::FAILED);
    EXPECT_FALSE(tiny.hasLocalFile());
    EXPECT_FALSE(tiny.hasLocalHeaderFile());

    DownloadRequest wide;
    // At 8 x 9 only one side matches the refused size, which is not enough to refuse it.
    wide.requestUrl(http_.Url("/wide.png"));
    wide.SetAssetType(EDownloadAssetType::TEXTURE);
    wide.doFail8x8Textures = true;
    EXPECT_EQ(Run(wide).successes, 1);
    // Ends the test on a null texture, since the next line dereferences it.
    ASSERT_NE(wide._pResponseTexture(), nullptr);
    EXPECT_EQ(wide._pResponseTexture()->height(), 9);
    EXPECT_TRUE(wide.hasLocalFile());
}

// Runs the bundle download with and without storing, then with content that is no bundle.
TEST_F(DownloadContentTest, BundlesComeFromTheStreamOrFromTheCachedBytes) {
    struct Case {
        const char* path;
        bool cache;
        bool bundle;
    };
    // In the last row the transfer itself succeeds: the request reports success with a null
    // bundle, and the problem appears only in the error log.
    const Case cases[] = {
        {"/level.bundle", false, true},  // the suffix is rewritten to ".assetbundle"
        {"/level.bundle", true, true},
        {"/not-a-bundle", false, false},
    };
    for (const Case& c : cases) {
        DownloadRequest_RemoteOnly request;
        request.doCacheDownload = c.cache;
        // The server has no "/level.bundle" route, so the first two rows can succeed only if the
        // suffix was rewritten.
        request.requestUrl(http_.Url(c.path));
        request.SetAssetType(EDownloadAssetType::ASSET_BUNDLE);
        ASSERT_EQ(Run(request).successes, 1) << c.path;
        EXPECT_EQ(request._pAssetBundle() != nullptr, c.bundle) << c.path;
        EXPECT_EQ(request.hasLocalFile(), c.cache) << c.path;
    }
    EXPECT_THAT(log_.Errors(), Contains("[AssetBundle] not a bundle: " + http_.Url("/not-a-bundle")));
}

// The success callback rejects every result. With one retry allowed, the first rejection starts a
// second download and the second rejection ends in failure, hence two requests and one failure
// callback.
TEST_F(DownloadContentTest, AnExternalCheckRetriesAndFinallyFails) {
    DownloadRequest_RemoteOnly request;
    request.requestUrl(http_.Url("/echo"));
    request.maxAttempts = 1;
    int failures = 0;
    request.onSuccessCallBack += [](DownloadRequest& r) { r.FailedExternalVarification(); };
    request.onFailCallback += [&failures](DownloadRequest&) { ++failures; };
    request.download();
    ASSERT_TRUE(RunUntil([&] { return failures == 1; }));
    EXPECT_EQ(http_.requests(), 2);
    EXPECT_EQ(request._pCurrentStatus(), DownloadStatus::FAILED);
}

// Destroys a request in the middle of a transfer that gets no answer.
TEST_F(DownloadContentTest, ARequestDestroyedWhileWorkingStopsItsDriver) {
    velm::test::RawHttpServer silent("", true);
    auto request = std::make_unique<DownloadRequest_RemoteOnly>();
    request->requestUrl(silent.Url("/slow"));
    request->download();
    Frames(2);
    // Proves that a driver existed; otherwise the empty search at the end would show nothing.
    ASSERT_NE(request->_pUpdateObject(), nullptr);
    request.reset();
    // Gives the world a few frames to remove the driver object before searching for it.
    Frames(3);
    EXPECT_TRUE(world().FindObjectsOfType<UpdateForwarder>().empty());
}

// The first run downloads and stores the answer, and the second finds it, so the two runs reach
// the success callback by different paths.
TEST_F(DownloadContentTest, ACallbackMayDestroyItsRequest) {
    // Success from the transfer step and from the header read step (a cached copy).
    for (int run = 0; run < 2; ++run) {
        auto request = std::make_unique<DownloadRequest>();
        request->requestUrl(http_.Url("/echo"));
        bool done = false;
        request->onSuccessCallBack += [&](DownloadRequest&) {
            request.reset();
            done = true;
        };
        request->download();
        ASSERT_TRUE(RunUntil([&] { return done; })) << run;
        // If anything still drove the destroyed request, these frames would run into it.
        Frames(2);
    }
    // One request for two runs confirms that the second was served from the stored copy.
    EXPECT_EQ(http_.requests(), 1);
}

}  // namespace
