/*
 * Simulates login, token and graph calls without any service. Both login calls go through LogIn,
 * which records the request and sets the flag that IsLoggedIn and CurrentAccessToken read.
 * Callbacks run before the call returns, so a test needs no waiting.
 */
#pragma once
// A Facebook SDK for tests: answers at once from its public fields and records what it is asked.

#include <map>

#include "platform/web/FacebookSdk.h"

namespace platform {

class FakeFacebookSdk final : public IFacebookSdk {
  public:
    struct LoginRequest {
        bool publish;
        std::vector<std::string> permissions;
    };
    bool initialized = true;
    bool loggedIn = false;
    bool loginSucceeds = true;
    std::string token = "sdk-token";
    // Graph answers by query: error text and result JSON text.
    std::map<std::string, std::pair<std::string, std::string>> graphAnswers;

    // These records only grow here; a test that wants a fresh count must clear them itself.
    std::vector<LoginRequest> logins;
    std::vector<std::string> queries;
    int activations = 0;
    int tokenRefreshes = 0;

    void Init(std::function<void()> onInitComplete) override {
        if (onInitComplete) onInitComplete();
    }
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return loggedIn; }
    void RefreshCurrentAccessToken(DErrorCallback callback) override {
        // A refresh is counted and reported as successful even when nobody is logged in.
        ++tokenRefreshes;
        if (callback) callback("");
    }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  DErrorCallback callback) override {
        LogIn(false, permissions, callback);
    }
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                     DErrorCallback callback) override {
        LogIn(true, permissions, callback);
    }
    void LogOut() override { loggedIn = false; }
    std::optional<std::string> CurrentAccessToken() const override {
        // Setting the token alone is not enough: it is given out only while loggedIn is true.
        return loggedIn ? std::optional<std::string>(token) : std::nullopt;
    }
    void GraphGet(const std::string& query, DGraphCallback callback) override {
        queries.push_back(query);
        auto answer = graphAnswers.find(query);
        // The lookup needs the exact query text. An unlisted query gets the error "no answer" and
        // a null result.
        std::string error = answer == graphAnswers.end() ? "no answer" : answer->second.first;
        JsonNode result = answer == graphAnswers.end() ? nullptr : JsonData::Parse(answer->second.second);
        if (callback) callback(error, result);
    }

  private:
    void LogIn(bool publish, const std::vector<std::string>& permissions, const DErrorCallback& callback) {
        logins.push_back({publish, permissions});
        // The flag is overwritten, so a failed login also ends an existing session. It is set
        // before the callback, which can therefore already read the new state.
        loggedIn = loginSucceeds;
        if (callback) callback(loginSucceeds ? "" : "cancelled");
    }
};

}  // namespace platform
