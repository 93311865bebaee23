/*
 * Builds URLs part by part and checks the order the builder enforces: scheme, authority, path,
 * query. The builder keeps its text and the last part added, and each append is judged against
 * that part; one out of order throws std::logic_error and changes nothing. Text handed over whole
 * has its last part worked out, so appending can go on from there.
 */
#include "framework/web/UrlBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using VelmEngine::UrlBuilder;
using EPart = UrlBuilder::EPart;

namespace {

TEST(UrlBuilderTest, BuildsSchemeAuthorityPathsAndQueriesInOrder) {
    UrlBuilder url;
    // A port of -1 and an empty user are left out, and both paths are joined by one slash whether
    // or not they bring their own.
    url.AppendScheme("https").AppendAuthority("example.test", "", -1).AppendPath("api").AppendPath("/items");
    url.AppendQuery("a", "1", true).AppendQuery("b", "two words & more", true);
    EXPECT_EQ(url.ToString(), "https://example.test/api/items?a=1&b=two%20words%20%26%20more");

    // Any port other than -1 is written, even 0 as the next check shows.
    EXPECT_EQ(UrlBuilder().AppendScheme("s").AppendAuthority("h", "", 80).ToString(), "s://h:80");
    EXPECT_EQ(UrlBuilder().AppendScheme("s").AppendAuthority("h", "u", 0).ToString(), "s://u@h:0");
    // Without an authority the path follows the scheme with a single slash, and false leaves the
    // key and value unencoded, spaces included.
    EXPECT_EQ(UrlBuilder().AppendScheme("s").AppendPath("x").AppendQuery("k v", "a b", false).ToString(),
              "s:/x?k v=a b");
}

TEST(UrlBuilderTest, PartsOutOfOrderAreRefusedAndLeaveTheTextAlone) {
    struct Case {
        const char* name;
        std::function<void(UrlBuilder&)> setup;
        std::function<void(UrlBuilder&)> append;
        const char* lastPart;
    };
    // Each case brings the builder to a state, tries one append that does not fit it, and names
    // the last part the error must report.
    const Case cases[] = {
        {"query after authority", [](UrlBuilder& u) { u.AppendScheme("s").AppendAuthority("h", "", -1); },
         [](UrlBuilder& u) { u.AppendQuery("k", "v", true); }, "AUTH"},
        {"scheme twice", [](UrlBuilder& u) { u.AppendScheme("s"); },
         [](UrlBuilder& u) { u.AppendScheme("t"); }, "SCHEME"},
        {"authority first", [](UrlBuilder&) {}, [](UrlBuilder& u) { u.AppendAuthority("h", "", -1); },
         "NULL"},
        {"path first", [](UrlBuilder&) {}, [](UrlBuilder& u) { u.AppendPath("p"); }, "NULL"},
        {"path after query", [](UrlBuilder& u) { u.SetUrl("s://h/p?k=v"); },
         [](UrlBuilder& u) { u.AppendPath("q"); }, "QUERY"},
        {"authority after path", [](UrlBuilder& u) { u.SetUrl("s://h/p"); },
         [](UrlBuilder& u) { u.AppendAuthority("h", "", -1); }, "PATH"},
    };
    for (const Case& c : cases) {
        UrlBuilder url;
        c.setup(url);
        const std::string before = url.ToString();
        try {
            c.append(url);
            // Reached when the append did not throw; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Invalid call. _lastPart = ") + c.lastPart)
                << c.name;
        }
        EXPECT_EQ(url.ToString(), before) << c.name;
    }
}

TEST(UrlBuilderTest, SetUrlWorksOutTheLastPart) {
    struct Case {
        const char* url;
        EPart part;
    };
    // Text without a scheme, such as "host", counts as no part at all, while a lone slash after
    // the host is enough to make the last part a path.
    const Case cases[] = {
        {"s://h/p?k=v", EPart::QUERY}, {"s:", EPart::SCHEME},       {"host", EPart::NULL_},
        {"s://h", EPart::AUTH},        {"s://h/file", EPart::PATH}, {"http://h/", EPart::PATH},
    };
    for (const Case& c : cases) {
        UrlBuilder url(c.url);
        EXPECT_EQ(url._pLastPart(), c.part) << c.url;
        EXPECT_EQ(url.ToString(), c.url);
    }
    // A query-bearing URL goes on with "&"; a path-ending one joins with an extra "/" if it has one.
    EXPECT_EQ(UrlBuilder("s://h/p?k=v").AppendQuery("a", "b", true).ToString(), "s://h/p?k=v&a=b");
    EXPECT_EQ(UrlBuilder("http://h/").AppendPath("x").ToString(), "http://h//x");

    // A slash with no scheme before it is refused. The builder starts with a valid URL to show
    // that a refused SetUrl keeps the old text.
    for (const char* bad : {"/abs", "a/b", "//x"}) {
        UrlBuilder url("s://kept");
        try {
            url.SetUrl(bad);
            ADD_FAILURE() << bad;
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Invalid slash placement: ", 0), 0u) << bad;
        }
        EXPECT_EQ(url.ToString(), "s://kept");
    }

    UrlBuilder url("s://h/p");
    // Reset clears the last part together with the text; otherwise the next scheme would be
    // refused.
    url.Reset();
    EXPECT_EQ(url.ToString(), "");
    EXPECT_EQ(url._pLastPart(), EPart::NULL_);
}

}  // namespace
