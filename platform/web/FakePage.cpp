/*
 * Plays the hosting page: each call is recorded, and requests are turned into JSON answers that
 * wait in the pending queue. Nothing reaches the game until DeliverPending passes the queue,
 * oldest first, to PageBridge::SendMessage. The public session fields shape the answers, and login
 * and logout change them.
 */
#include "platform/web/FakePage.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// A missing argument and one that is not a string both read as empty text.
std::string TextArgument(const std::vector<PageArgument>& arguments, std::size_t index) {
    if (index >= arguments.size()) return "";
    const auto* text = std::get_if<std::string>(&arguments[index]);
    return text != nullptr ? *text : "";
}

}  // namespace

void FakePage::CallPageFunction(const std::string& functionName, const std::vector<PageArgument>& arguments) {
    calls.push_back({functionName, arguments});
    if (functionName == "VfbFollowEvent") {
        // Registrations are not compared, so a pair that follows twice is told twice.
        followers_.emplace_back(TextArgument(arguments, 1), TextArgument(arguments, 2));
    } else if (functionName == "VfbRequestAction" || functionName == "VfbRequestData") {
        Answer(arguments, functionName == "VfbRequestAction");
    }
}

// Token and user id are blanked while logged out, although the fields keep their values.
std::string FakePage::StatusJson() const {
    return nlohmann::json{{"isLoggedIn", isLoggedIn},
                          {"isAuthorized", isAuthorized},
                          {"accessToken", isLoggedIn ? accessToken : ""},
                          {"userID", isLoggedIn ? userId : ""}}
        .dump();
}

void FakePage::ReportStatus() {
    nlohmann::json event{{"eventID", "authStatusChanged"},
                         {"eventData", nlohmann::json::parse(StatusJson())}};
    // The event text is fixed when queued, so later changes to the session fields do not alter it.
    for (const auto& [object, callback] : followers_)
        pending.push_back({object, callback, event.dump()});
}

void FakePage::Answer(const std::vector<PageArgument>& arguments, bool isAction) {
    // A request of another shape stays in the call record but gets no answer.
    if (arguments.size() != 5 || !std::holds_alternative<int>(arguments[0])) return;
    const int requestId = std::get<int>(arguments[0]);
    const std::string name = TextArgument(arguments, 1);
    const std::string argsText = TextArgument(arguments, 2);
    // With exceptions turned off, malformed text gives a discarded value and does not throw; empty
    // text gives null.
    nlohmann::json args =
        argsText.empty() ? nlohmann::json() : nlohmann::json::parse(argsText, nullptr, false);
    nlohmann::json answer{{"requestID", requestId}};
    if (isAction) {
        if (name == "initialize") {
            answer["success"] = initializeSucceeds;
            answer["data"] = args;
        } else if (name == "login") {
            // The flags must change before ReportStatus reads them. A failed login leaves them
            // alone but still reports the status.
            if (loginSucceeds) isLoggedIn = isAuthorized = true;
            ReportStatus();
        } else if (name == "logout") {
            isLoggedIn = isAuthorized = false;
            ReportStatus();
        } else if (name == "invite") {
            answer["success"] = true;
            answer["numInvites"] = numInvites;
        } else {
            answer["success"] = true;
        }
    } else if (name == "authStatus") {
        answer["data"] = nlohmann::json::parse(StatusJson());
    } else if (name == "userInfo") {
        // While logged out the answer carries no data at all. The name splits at its first space,
        // "Page User" into "Page" and "User"; without a space, both parts are the whole name.
        if (isLoggedIn)
            answer["data"] = {{"id", userId},
                              {"name", userName},
                              {"first_name", userName.substr(0, userName.find(' '))},
                              {"last_name", userName.substr(userName.find(' ') + 1)},
                              {"email", email}};
    } else if (name == "friends") {
        nlohmann::json list = nlohmann::json::array();
        for (const std::string& id : friendIds)
            list.push_back({{"id", id}});
        answer["data"] = {{"data", list}};
    } else {
        answer["data"] = nlohmann::json::object();
    }
    // Queued last, so followers hear of a login or logout before its requester gets the answer.
    pending.push_back({TextArgument(arguments, 3), TextArgument(arguments, 4), answer.dump()});
}

int FakePage::DeliverPending(int maxMessages) {
    int sent = 0;
    // The limit ends the loop even if every delivered answer causes a new request.
    while (!pending.empty() && sent < maxMessages) {
        // The message leaves the queue before it is sent, because a receiver may call the page
        // again and change the queue.
        Message message = pending.front();
        pending.pop_front();
        PageBridge::SendMessage(message.objectFullName, message.operation, message.text);
        ++sent;
    }
    return sent;
}

std::vector<std::string> FakePage::RequestNames() const {
    std::vector<std::string> names;
    // Follow calls are left out because their second argument is an object name, not a request
    // name.
    for (const Call& call : calls)
        if (call.functionName != "VfbFollowEvent") names.push_back(TextArgument(call.arguments, 1));
    return names;
}

}  // namespace platform
