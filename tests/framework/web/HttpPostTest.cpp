/*
 * Builds a form POST through Extensions::HttpPost, checks that it stays unsent until Send(), then
 * steps frames until it is done and compares the body and content type that reached a loopback
 * server.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "framework/util/TextExtensions.h"
#include "tests/support/net/LoopbackHttpServer.h"
#include "tests/support/net/NetFixture.h"

namespace {
class HttpPostTest : public velm::test::NetFixture {};
}  // namespace

TEST_F(HttpPostTest, MakesAnUnsentFormPostThatSendsEveryFieldInOrder) {
    velm::test::LoopbackHttpServer server;
    // The handler runs on a server thread, so both it and the checks below take this lock to touch
    // the strings.
    std::mutex mutex;
    std::string body;
    std::string contentType;
    server.server().Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        body = req.body;
        contentType = req.get_header_value("Content-Type");
        res.set_content("ok", "text/plain");
    });
    server.Start();

    auto request = Extensions::HttpPost(server.Url("/form"), {{"name", "A B"}, {"score", "12&3"}});
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->method(), "POST");
    EXPECT_EQ(platform::WebRequest::activeCount(), 0u);  // not sent yet
    request->Send();
    ASSERT_TRUE(RunUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->responseCode(), 200);
    std::lock_guard<std::mutex> lock(mutex);
    // The "&" inside "12&3" becomes %26; left raw, it would split the score into two fields.
    EXPECT_EQ(body, "name=A%20B&score=12%263");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(server.requests(), 1);
}
