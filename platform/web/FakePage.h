#pragma once
// A hosting page for tests that speaks the social session protocol: it records every call and
// queues its answers, which `DeliverPending()` sends back as page messages. Its session state
// (logged in, authorised, token, user, friends) is in public fields.
//
// Calls it understands: "VfbFollowEvent" (event id, object name, callback name);
// "VfbRequestAction" / "VfbRequestData" (request id, name, JSON arguments or none, object name,
// callback name). Actions: "initialize" (echoes the arguments), "login", "logout", "invite",
// "like", "share", "shareVictory"; data: "authStatus", "userInfo", "friends", "likes" and graph
// paths. A login or logout first reports the changed status to the followers.

#include <deque>
#include <string>
#include <vector>

#include "platform/web/PageBridge.h"

namespace platform {

class FakePage final : public IPageBridge {
  public:
    struct Call {
        std::string functionName;
        std::vector<PageArgument> arguments;
    };
    struct Message {
        std::string objectFullName;
        std::string operation;
        std::string text;
    };
    struct Friend {
        std::string id;
    };

    // Session.
    bool isLoggedIn = false;
    bool isAuthorized = false;
    bool loginSucceeds = true;  // a login makes the user logged in and authorised
    bool initializeSucceeds = true;
    std::string accessToken = "fake-page-token";
    std::string userId = "1001";
    std::string userName = "Page User";
    std::string email = "page.user@example.invalid";
    std::vector<std::string> friendIds{"2002", "3003"};
    int numInvites = 2;

    std::vector<Call> calls;
    std::deque<Message> pending;

    void CallPageFunction(const std::string& functionName,
                          const std::vector<PageArgument>& arguments) override;
    // Sends the queued answers, also those queued while sending, up to `maxMessages`; returns
    // how many were sent.
    int DeliverPending(int maxMessages = 1000);
    // Names of the requests made so far ("initialize", "authStatus", ...), in order.
    std::vector<std::string> RequestNames() const;
    std::string StatusJson() const;

  private:
    void Answer(const std::vector<PageArgument>& arguments, bool isAction);
    void ReportStatus();
    std::vector<std::pair<std::string, std::string>> followers_;  // object name, callback name
};

}  // namespace platform
