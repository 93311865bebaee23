// How a request URL becomes the cache's file names.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/framework/web/DownloadFixture.h"

using ::testing::StartsWith;

namespace {

// Needs no server: the tests set a URL and inspect the names and paths derived from it, without
// starting a download.
class DownloadUrlTest : public velm::test::DownloadFixture {};

// The "://" collapses into a single underscore, while each "/", ".", "?", "=" and "&" in this URL
// becomes one of its own.
TEST_F(DownloadUrlTest, TheFileNameReplacesTheUrlsSeparators) {
    DownloadRequest request;
    request.requestUrl("scheme://host/a/b.png?v=2&w=3");
    EXPECT_EQ(request.fileName, "scheme_host_a_b_png_v_2_w_3");
    EXPECT_EQ(request.localFilePath, request.dataPath() + "scheme_host_a_b_png_v_2_w_3");
    EXPECT_EQ(request._pPersistantHeaderInfoFilePath(), request.localFilePath + "_headerInfo.txt");
    // Shipped files are addressed inside the application package, where "!/assets/" separates the
    // package path from the entry. The file name is the same as in the cache.
    EXPECT_EQ(request.streamingFilePath,
              platform::AppPaths::dataPath() + "!/assets/scheme_host_a_b_png_v_2_w_3");

    // Names differing only in the replaced characters share one cache file.
    DownloadRequest twin;
    // Has the same words with different separators between them. A copy stored for one URL is
    // therefore found for the other.
    twin.requestUrl("scheme://host/a.b/png?v&2=w=3");
    EXPECT_EQ(twin.fileName, request.fileName);
}

// Tries parent steps that are plain, percent-encoded, written with backslashes or without a
// scheme, and requires both cache files to stay directly inside the data folder.
TEST_F(DownloadUrlTest, NoUrlLeadsOutOfTheCacheFolder) {
    const std::string hostile[] = {
        "http://h/../../etc/passwd",
        "http://h/%2e%2e%2f%2e%2e%2fetc",
        "/etc/passwd",
        "..",
        "../x",
        "file:///etc/passwd",
        "http://h/a\\..\\b",
        "http://h//./../x",
    };
    for (const std::string& url : hostile) {
        DownloadRequest request;
        request.requestUrl(url);
        // dataPath ends in "/", so its parent_path is the folder itself.
        const std::filesystem::path folder = std::filesystem::path(request.dataPath()).parent_path();
        for (const std::string& path : {request.localFilePath, request._pPersistantHeaderInfoFilePath()}) {
            // Resolves "." and ".." in the text alone, so the files do not have to exist.
            const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
            EXPECT_EQ(normal.parent_path(), folder) << url;
            EXPECT_THAT(normal.string(), StartsWith(request.dataPath())) << url;
        }
        EXPECT_EQ(request.fileName.find('/'), std::string::npos) << url;
        // A bare ".." contains no slash and would pass the previous check, yet it names the parent
        // folder.
        EXPECT_NE(request.fileName, "..") << url;
    }
}

// Only a path that ends in ".bundle" is changed. A folder of that name, a longer ending such as
// ".bundles" and a match inside the query stay as they are.
TEST_F(DownloadUrlTest, TheBundleSuffixIsReplacedOnlyAtTheEndOfThePath) {
    struct Case {
        const char* url;
        const char* requested;
    };
    const Case cases[] = {
        {"http://h/level.bundle", "http://h/level.assetbundle"},
        {"http://h/level.bundle?v=1", "http://h/level.assetbundle?v=1"},
        {"http://h/a.bundle/level.bundle", "http://h/a.bundle/level.assetbundle"},
        {"http://h/level.bundles", "http://h/level.bundles"},
        {"http://h/x?name=level.bundle", "http://h/x?name=level.bundle"},
    };
    for (const Case& c : cases) {
        DownloadRequest request;
        request.requestUrl(c.url);
        EXPECT_EQ(request.requestUrl(), c.requested) << c.url;
    }
}

TEST_F(DownloadUrlTest, TheParseHookRewritesTheRequestedUrlButNotTheRawOne) {
    DownloadRequest request;
    // Subscribed before the URL is set, because setting it runs the hook. The file name is built
    // from the result, so the added token becomes part of it.
    request._pOnParseUrl() += [](std::string& url) { url += "?token=1"; };
    request.requestUrl("http://h/file");
    EXPECT_EQ(request.requestUrl(), "http://h/file?token=1");
    EXPECT_EQ(request.fileName, "http_h_file_token_1");
}

TEST_F(DownloadUrlTest, FormDataJoinsTheUrlAndIsFoundByExactKey) {
    DownloadRequest request;
    request.requestUrl("http://h/post");
    EXPECT_EQ(request._pRequestURLWithFormData(), "http://h/post");
    request.formData = {FormDataEntry("a", std::string("1 2"), false),
                        FormDataEntry("b", std::nullopt, true)};
    // The message comes from constructing the entry with a null value, before the form is used for
    // anything.
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"FormDataEntry created with NULL value. Key [b]"});
    // The values are joined unencoded, so the space stays, unlike in a posted form. The null value
    // leaves "b=" with nothing after it.
    EXPECT_EQ(request._pRequestURLWithFormData(), "http://h/post?a=1 2&b=");
    EXPECT_EQ(request.FindFormData("a", "none"), "1 2");
    // The lookup is case-sensitive, and a key that is not found returns the fallback.
    EXPECT_EQ(request.FindFormData("A", "none"), "none");
}

// A folder at the cache file's path must not count as a stored copy.
TEST_F(DownloadUrlTest, TheCachedFileMustBeARegularFile) {
    DownloadRequest request;
    request.requestUrl("http://h/dir");
    // Also creates the missing parent folders, which the later WriteFile needs since it creates
    // none itself.
    std::filesystem::create_directories(request.localFilePath);
    EXPECT_FALSE(request.hasLocalFile());
    std::filesystem::remove(request.localFilePath);
    WriteFile(request.localFilePath, "x");
    EXPECT_TRUE(request.hasLocalFile());
}

}  // namespace
