/*
 * Forwards backend calls to the current VelmFacebook instance and wraps its results for
 * FacebookFacade. The instance is looked up again on each call and not kept, so it may appear
 * after this backend was created. User info and friends work in two steps: the session refreshes
 * its own copy, then the callback here checks the matching validity flag and copies the values
 * out. Those answers hold either "error" or "data".
 */
#include "framework/social/FacebookBackend_Velm_Web.h"

#include "framework/social/VelmFacebook.h"
#include "platform/core/Log.h"

using platform::JsonData;
using platform::JsonNode;

namespace {

JsonNode ErrorAnswer(const char* error) {
    JsonNode answer = JsonData::NewObject();
    answer->Set("error", JsonData::Of(error));
    return answer;
}

JsonNode DataAnswer(JsonNode data) {
    JsonNode answer = JsonData::NewObject();
    answer->Set("data", std::move(data));
    return answer;
}

// Strict about type: only a JSON boolean true counts. A missing member, the string "true" or the
// number 1 all read as false.
bool BoolMember(const JsonNode& node, const char* key) {
    JsonNode member = node && node->IsObject() ? node->Get(key) : nullptr;
    return member && member->IsBoolean() && member->GetBoolean();
}

// A missing or non-integer member reads as 0, which Invite takes as nobody invited.
int IntMember(const JsonNode& node, const char* key) {
    JsonNode member = node && node->IsObject() ? node->Get(key) : nullptr;
    return member && member->IsInt() ? member->GetInt() : 0;
}

}  // namespace

void FacebookBackend_Velm_Web::InitBackend() {
    // Only reports a missing session; it creates none. Later calls look for the instance again.
    if (VelmFacebook::_pInstance() == nullptr) platform::Log::Error("No VelmFacebook instance");
}

void FacebookBackend_Velm_Web::InitFacebook(const JsonNode& initArgs) {
    if (VelmFacebook* instance = VelmFacebook::_pInstance()) instance->Initialize(initArgs, {});
}

void FacebookBackend_Velm_Web::Login(const std::vector<std::string>& extPerms, const DCallback& callback) {
    VelmFacebook* instance = VelmFacebook::_pInstance();
    if (instance == nullptr) {
        // Without a session the callback still runs, at once, so a waiting login chain goes on and
        // then finds _pIsLoggedIn false.
        if (callback) callback();
        return;
    }
    instance->Login(extPerms, callback);
}

void FacebookBackend_Velm_Web::Logout() {
    if (VelmFacebook* instance = VelmFacebook::_pInstance()) instance->Logout({});
}

bool FacebookBackend_Velm_Web::_pIsLoggedIn() const {
    VelmFacebook* instance = VelmFacebook::_pInstance();
    // Being logged in is not enough; the session must be authorized as well.
    return instance != nullptr && instance->_pIsLoggedIn() && instance->_pIsAuthorized();
}

std::optional<std::string> FacebookBackend_Velm_Web::_pAccessToken() const {
    VelmFacebook* instance = VelmFacebook::_pInstance();
    // No session gives an empty string, not nullopt. FacebookFacade turns nullopt into "" too, so
    // it sees no difference.
    return instance != nullptr ? instance->_pAccessToken() : std::string();
}

void FacebookBackend_Velm_Web::GetUserInfo(const DJsonCallback& callback) {
    VelmFacebook* instance = VelmFacebook::_pInstance();
    if (instance == nullptr) {
        if (callback) callback(ErrorAnswer("no instance"));
        return;
    }
    // The reference is captured in place of the raw pointer, because the session may be destroyed
    // before the answer comes; the callback tests it first.
    platform::Ref<VelmFacebook> session(instance);
    instance->RefreshUserInfo([session, callback] {
        if (!callback) return;
        // The refresh callback carries no result, so the validity flag is what separates success
        // from failure.
        if (!session || !session->_pIsUserInfoValid()) return callback(ErrorAnswer("no user info"));
        JsonNode data = JsonData::NewObject();
        // All five keys are always set, with "" for a value the session lacks, email included.
        for (const char* key : {"id", "name", "first_name", "last_name", "email"})
            data->Set(key, JsonData::Of(session->GetUserInfo(key, "")));
        callback(DataAnswer(data));
    });
}

void FacebookBackend_Velm_Web::GetFriends(const DJsonCallback& callback) {
    VelmFacebook* instance = VelmFacebook::_pInstance();
    if (instance == nullptr) {
        if (callback) callback(ErrorAnswer("no instance"));
        return;
    }
    platform::Ref<VelmFacebook> session(instance);
    instance->RefreshFriendsList([session, callback] {
        if (!callback) return;
        // This check must stay ahead of the loop below, which dereferences the list.
        if (!session || !session->_pIsFriendsListValid()) return callback(ErrorAnswer("no friends list"));
        JsonNode ids = JsonData::NewArray();
        for (const std::string& id : *session->_pFriendsList())
            ids->Add(JsonData::Of(id));
        callback(DataAnswer(ids));
    });
}

void FacebookBackend_Velm_Web::Share(const std::string& name, const std::string&, const std::string& summary,
                                     const std::string& url, const std::string& image,
                                     const DResultCallback& callback) {
    VelmFacebook* instance = VelmFacebook::_pInstance();
    if (instance == nullptr) return;
    // The page's reply is reduced to one flag: a response without a boolean "success" reports
    // false. The caption is not passed on.
    instance->Share(name, summary, url, image, [callback](const JsonNode& response) {
        if (callback) callback(BoolMember(response, "success"));
    });
}

void FacebookBackend_Velm_Web::ShareAction(const std::string&, const std::map<std::string, std::string>&,
                                           const DResultCallback&) {
    if (VelmFacebook::_pInstance() != nullptr)
        platform::Log::Error("FacebookBackend_Velm_Web: ShareAction not implemented!");
}

void FacebookBackend_Velm_Web::Invite(const std::string&, const std::string&,
                                      const DResultCallback& callback) {
    VelmFacebook* instance = VelmFacebook::_pInstance();
    if (instance == nullptr) return;
    instance->Invite([callback](const JsonNode& response) {
        // Success alone does not count: {"success":true,"numInvites":0} reports false, and with
        // numInvites 2 it reports true.
        if (callback) callback(BoolMember(response, "success") && IntMember(response, "numInvites") > 0);
    });
}
