/*
 * Turns calls on the backend interface into calls on the one SDK object and keeps no session state
 * itself. InitFacebook has to finish before Login reaches the SDK; until then Login answers at
 * once. User info and friends come from Graph requests, whose replies are reshaped into an object
 * holding either "error" or "data", the form FacebookFacade unpacks.
 */
#include "framework/social/FacebookBackend_FacebookSDK.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/web/FacebookSdk.h"

using platform::JsonData;
using platform::JsonNode;

namespace {

platform::IFacebookSdk& Sdk() {
    return platform::FacebookSdk::Get();
}

// FacebookFacade tests for "error" before "data", so an answer carries just one of the two.
JsonNode ErrorAnswer(const std::string& error) {
    JsonNode answer = JsonData::NewObject();
    answer->Set("error", JsonData::Of(error));
    return answer;
}

JsonNode DataAnswer(JsonNode data) {
    JsonNode answer = JsonData::NewObject();
    answer->Set("data", std::move(data));
    return answer;
}

// A null or non-string node becomes "", so a numeric id counts as no id.
std::string StringOf(const JsonNode& node) {
    return node && node->IsString() ? node->GetString() : "";
}

}  // namespace

bool FacebookBackend_FacebookSDK::_pIsInitialised() const {
    return Sdk().IsInitialized();
}

void FacebookBackend_FacebookSDK::InitFacebook(const JsonNode&) {
    Sdk().Init([] {
        // Init's callback gets no result, so success is read back from the SDK. Activation and
        // token refresh wait for it.
        if (!Sdk().IsInitialized()) return;
        Sdk().ActivateApp();
        if (Sdk().IsLoggedIn())
            Sdk().RefreshCurrentAccessToken([](const std::string& error) {
                if (!error.empty()) platform::Log::Warning(LOG_TAG, "Token refresh failed: " + error);
            });
    });
}

void FacebookBackend_FacebookSDK::Login(const std::vector<std::string>& extPerms, const DCallback& callback) {
    if (!_pIsInitialised()) {
        if (callback) callback();
        return;
    }
    // The error text is dropped here; the caller learns the outcome by asking _pIsLoggedIn
    // afterwards, as FacebookFacade::Login does.
    auto done = [callback](const std::string&) {
        if (callback) callback();
    };
    // One matching permission decides for the whole list: {"email", "publish_actions"} goes to the
    // publish login complete, while {"email"} takes the read login.
    bool publish = std::any_of(extPerms.begin(), extPerms.end(), [](const std::string& perm) {
        return perm.find("publish") != std::string::npos;
    });
    if (publish)
        Sdk().LogInWithPublishPermissions(extPerms, done);
    else
        Sdk().LogInWithReadPermissions(extPerms, done);
}

void FacebookBackend_FacebookSDK::Logout() {
    Sdk().LogOut();
}

bool FacebookBackend_FacebookSDK::_pIsLoggedIn() const {
    return Sdk().IsLoggedIn();
}

std::optional<std::string> FacebookBackend_FacebookSDK::_pAccessToken() const {
    return Sdk().CurrentAccessToken();
}

void FacebookBackend_FacebookSDK::GetUserInfo(const DJsonCallback& callback) {
    Sdk().GraphGet("me?fields=id,name,first_name,last_name,email",
                   [callback](const std::string& error, const JsonNode& result) {
                       if (!callback) return;
                       if (!error.empty()) return callback(ErrorAnswer(error));
                       JsonNode data = JsonData::NewObject();
                       // These four keys are set even when the reply lacks them, then as "". The
                       // email key is added only when the reply has one, so a lookup with a
                       // default can tell its absence.
                       for (const char* key : {"id", "name", "first_name", "last_name"})
                           data->Set(key, JsonData::Of(StringOf(result ? result->Get(key) : nullptr)));
                       if (result && result->Get("email"))
                           data->Set("email", JsonData::Of(StringOf(result->Get("email"))));
                       callback(DataAnswer(data));
                   });
}

void FacebookBackend_FacebookSDK::GetFriends(const DJsonCallback& callback) {
    Sdk().GraphGet("me/friends", [callback](const std::string& error, const JsonNode& result) {
        if (!callback) return;
        if (!error.empty()) return callback(ErrorAnswer(error));
        // Flattens Graph's objects into plain id strings: {"data":[{"id":"7"},{"name":"x"}]}
        // becomes ["7"]. A reply without a list gives an empty array, which the facade stores as a
        // valid list of no friends.
        JsonNode ids = JsonData::NewArray();
        JsonNode list = result ? result->Get("data") : nullptr;
        if (list && list->IsArray())
            for (const JsonNode& entry : list->Elements()) {
                std::string id = StringOf(entry ? entry->Get("id") : nullptr);
                if (!id.empty()) ids->Add(JsonData::Of(id));
            }
        callback(DataAnswer(ids));
    });
}

void FacebookBackend_FacebookSDK::Share(const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&, const DResultCallback&) {
    throw std::logic_error("Share not implemented");
}

void FacebookBackend_FacebookSDK::ShareAction(const std::string&, const std::map<std::string, std::string>&,
                                              const DResultCallback&) {
    throw std::logic_error("ShareAction not implemented");
}

void FacebookBackend_FacebookSDK::Invite(const std::string&, const std::string&, const DResultCallback&) {
    throw std::logic_error("Invite not implemented");
}
