/*
 * Turns session calls into numbered requests and runs their handlers when the answers come back. A
 * request stores its handler under a fresh id, then goes to the page or, lacking one, to the fake
 * queue that OnUpdate drains. Both routes return as JSON text through Deliver, which finds the
 * handler by id. The session methods chain such requests: they refresh the auth status first and
 * decide on the cached flags, so their callbacks run later, not on return.
 */
#include "framework/social/VelmFacebook.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "framework/social/VelmFacebookLogger.h"
#include "framework/util/SceneObjectExtensions.h"
#include "platform/core/StaticReset.h"
#include "platform/data/Resources.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

using platform::JsonData;
using platform::JsonNode;
using platform::PageArgument;

namespace {

// These names are sent to the page with a request and compared again in ReceivePageMessage, so
// both uses must share the same text.
constexpr const char* kActionCallback = "ActionCallback";
constexpr const char* kDataCallback = "DataCallback";
constexpr const char* kAuthStatusChangedCallback = "AuthStatusChangedCallback";

bool IsObject(const JsonNode& node) {
    return node && node->IsObject();
}

// A missing key, a wrong type and a null node all read as an empty string, so callers cannot tell
// these from a text that is really empty.
std::string StringMember(const JsonNode& node, const char* key) {
    JsonNode member = IsObject(node) ? node->Get(key) : nullptr;
    return member && member->IsString() ? member->GetString() : "";
}

// Only a JSON boolean true counts; the number 1 or the string "true" reads as false.
bool BoolMember(const JsonNode& node, const char* key) {
    JsonNode member = IsObject(node) ? node->Get(key) : nullptr;
    return member && member->IsBoolean() && member->GetBoolean();
}

// Keeps "no arguments" distinct from an empty argument text.
PageArgument ArgumentOf(const std::optional<std::string>& text) {
    return text ? PageArgument(*text) : PageArgument();
}

}  // namespace

// Runs during static initialisation and registers a function that drops the shared instance when
// the platform resets statics.
const bool VelmFacebook::_resetRegistered = platform::StaticReset::Register([] { _instance.Reset(); });

void VelmFacebook::Reflect(platform::TypeBuilder<VelmFacebook>& type) {
    type.Field("_fakeData", &VelmFacebook::_fakeData)
        .Field("_isUseFakeData", &VelmFacebook::_isUseFakeData)
        .Field("_fakeRequestTime", &VelmFacebook::_fakeRequestTime)
        .Field("_fakeRequestTimeVar", &VelmFacebook::_fakeRequestTimeVar);
}

void VelmFacebook::OnAwake() {
    (void)_resetRegistered;
    // Forgets the handlers and the fake answers still waiting, so a late answer to an earlier
    // request finds no handler. The id counter is not restarted.
    _requestCallbacks.clear();
    _fakeRequests.clear();
    // The page names objects from the root without a leading separator.
    _thisFullName = Extensions::GetFullName(sceneObject());
    // "/Root/Facebook" becomes "Root/Facebook". Requests pass this name as the address for
    // answers, so it must be set before the first one is sent.
    if (!_thisFullName.empty() && _thisFullName.front() == '/') _thisFullName.erase(0, 1);
}

void VelmFacebook::OnEnable() {
    // The first enabled component keeps the slot; a second one does not replace it.
    if (!_instance) _instance = platform::Ref<VelmFacebook>(this);
}

void VelmFacebook::OnDisable() {
    // Only the holder gives up the slot, so disabling a second component leaves the first
    // reachable.
    if (_instance.get() == this) _instance.Reset();
}

void VelmFacebook::OnUpdate() {
    // Only the oldest waiting answer counts down, so fake answers arrive one after another.
    if (_fakeRequests.empty()) return;
    FakeRequest& oldest = _fakeRequests.front();
    oldest._timer -= platform::Time::deltaTime();
    // At most one answer is delivered per update, and the time by which it is overdue is not
    // passed on. Two requests with a timer of 1 made together arrive after about 1 and 2 seconds.
    if (oldest._timer > 0) return;
    // The entry leaves the queue before its handler runs, since the handler may make new requests
    // and so append to the same queue.
    FakeRequest due = std::move(oldest);
    _fakeRequests.pop_front();
    // Converted to text so that a fake answer takes the same parsing and id lookup as one from the
    // page.
    const std::string text = due._responseData->ToJson();
    if (due._isAction)
        ActionCallback(text);
    else
        DataCallback(text);
}

// --- requests -------------------------------------------------------------------------------

void VelmFacebook::RequestAction(const std::string& actionID, const std::optional<std::string>& actionArgs,
                                 const DJsonCallback& callback) {
    Request(true, actionID, actionArgs, callback);
}

void VelmFacebook::RequestData(const std::string& dataID, const std::optional<std::string>& dataArgs,
                               const DJsonCallback& callback) {
    Request(false, dataID, dataArgs, callback);
}

void VelmFacebook::Request(bool isAction, const std::string& name, const std::optional<std::string>& args,
                           const DJsonCallback& callback) {
    const int requestID = _newRequestID();
    // Stored before the request goes out, so that even an answer arriving during the page call
    // finds its handler. Without a callback nothing is stored and the answer is dropped by
    // DoRequestCallback.
    if (callback) AddRequestCallback(requestID, callback);
    if (platform::IPageBridge* page = platform::PageBridge::Get()) {
        // The page gets the id to echo back, plus the object name and operation that address the
        // answer.
        page->CallPageFunction(isAction ? "VfbRequestAction" : "VfbRequestData",
                               {requestID, name, ArgumentOf(args), _thisFullName,
                                std::string(isAction ? kActionCallback : kDataCallback)});
    } else if (_isUseFakeData) {
        QueueFakeAnswer(isAction, requestID, name);
    }
}

// Builds the answer at request time and queues it with its delay. Fake actions report success
// whatever their name. When no fake data is configured, or none fits, the answer still goes out,
// just without "data", so the handler runs anyway.
void VelmFacebook::QueueFakeAnswer(bool isAction, int requestID, const std::string& name) {
    JsonNode answer = JsonData::NewObject();
    answer->Set("requestID", JsonData::Of(requestID));
    answer->Set(isAction ? "actionID" : "dataID", JsonData::Of(name));
    if (isAction) answer->Set("success", JsonData::Of(true));
    if (!_fakeData.empty()) {
        // Actions and data requests share this one list, and the first entry with a matching name
        // is used.
        auto found = std::find_if(_fakeData.begin(), _fakeData.end(),
                                  [&](const FakeData& entry) { return entry._dataID == name; });
        if (found == _fakeData.end()) {
            VelmFacebookLogger::LogWarning("No fake data found for request [" + name + "]");
        } else {
            std::optional<std::string> text = platform::Resources::LoadText(found->_data);
            JsonNode data = text ? JsonData::Parse(*text) : nullptr;
            if (data)
                answer->Set("data", data);
            else
                VelmFacebookLogger::LogWarning("Fake data '" + found->_data + "' is not JSON");
        }
    }
    answer->Set("fake", JsonData::Of(true));
    FakeRequest request;
    request._requestID = requestID;
    request._actionDataID = name;
    request._isAction = isAction;
    // If the variation exceeds the base time, the draw can be negative; OnUpdate then delivers the
    // answer on the first update that finds it at the front.
    request._timer = platform::Random::Range(_fakeRequestTime - _fakeRequestTimeVar,
                                             _fakeRequestTime + _fakeRequestTimeVar);
    request._responseData = answer;
    _fakeRequests.push_back(std::move(request));
}

void VelmFacebook::AddRequestCallback(int requestID, const DJsonCallback& callback) {
    // Assignment replaces a handler already stored under the same id.
    _requestCallbacks[requestID] = callback;
}

void VelmFacebook::RemoveRequestCallback(int requestID) {
    _requestCallbacks.erase(requestID);
}

void VelmFacebook::DoRequestCallback(int requestID, const JsonNode& data) {
    auto found = _requestCallbacks.find(requestID);
    // Unknown ids are ignored without a log: the request had no callback, was already answered, or
    // was removed.
    if (found == _requestCallbacks.end()) return;
    // Out of the table first: the handler may make requests of its own, or answer again.
    DJsonCallback handler = std::move(found->second);
    _requestCallbacks.erase(found);
    if (handler) handler(data);
}

// --- page messages --------------------------------------------------------------------------

bool VelmFacebook::ReceivePageMessage(const std::string& operation, const std::string& message) {
    // Returns false for an operation that is not handled here, and true for a known one even if
    // its message turns out to be malformed.
    if (operation == kActionCallback)
        ActionCallback(message);
    else if (operation == kDataCallback)
        DataCallback(message);
    else if (operation == kAuthStatusChangedCallback)
        AuthStatusChangedCallback(message);
    else
        return false;
    return true;
}

void VelmFacebook::ActionCallback(const std::string& response) {
    Deliver("action response:", response);
}

void VelmFacebook::DataCallback(const std::string& response) {
    Deliver("data response:", response);
}

// Passes the whole answer to the handler, not just its "data". For {"requestID":3,"success":true},
// handler 3 gets both members. Text that does not parse or has no integer id is logged and
// dropped, and the handler it was meant for stays in the table.
void VelmFacebook::Deliver(const char* kind, const std::string& response) {
    VelmFacebookLogger::Log(kind + response);
    JsonNode answer = JsonData::Parse(response);
    if (!answer) {
        VelmFacebookLogger::LogWarning("Failed to parse response");
        return;
    }
    JsonNode id = IsObject(answer) ? answer->Get("requestID") : nullptr;
    if (!id || !id->IsInt()) {
        VelmFacebookLogger::LogWarning("Missing request ID");
        return;
    }
    DoRequestCallback(id->GetInt(), answer);
}

void VelmFacebook::AuthStatusChangedCallback(const std::string& response) {
    VelmFacebookLogger::Log("authStatusChanged response:" + response);
    JsonNode event = JsonData::Parse(response);
    // A match also proves that `event` is a non-null object, which the next line relies on.
    if (StringMember(event, "eventID") != "authStatusChanged") return;
    _newAuthStatus(event->Get("eventData"));
}

// Replaces the status and everything derived from it together, so the flags, token and user id
// come from the same message. A null status, or one lacking these members, reads as logged out
// with empty texts. User info and friends are left alone.
void VelmFacebook::_newAuthStatus(const JsonNode& status) {
    _authStatus = status;
    _isLoggedIn = BoolMember(status, "isLoggedIn");
    _isAuthorized = BoolMember(status, "isAuthorized");
    _accessToken = StringMember(status, "accessToken");
    _userId = StringMember(status, "userID");
}

// --- session --------------------------------------------------------------------------------

void VelmFacebook::Initialize(const JsonNode& initArgs, const DJsonCallback& onReturnInitArgs) {
    VelmFacebookLogger::Log("Initializing");
    // Follows the event before requesting "initialize", so that status changes during
    // initialization already reach this object.
    if (platform::IPageBridge* page = platform::PageBridge::Get())
        page->CallPageFunction("VfbFollowEvent", {std::string("authStatusChanged"), _thisFullName,
                                                  std::string(kAuthStatusChangedCallback)});
    const std::string args = initArgs ? initArgs->ToJson() : "{}";
    // The handler captures `this`, but it is stored in this component's own table and is destroyed
    // with it.
    RequestAction("initialize", args, [this, onReturnInitArgs](const JsonNode& answer) {
        // Without success the chain ends here: `onReturnInitArgs` is not called and
        // `_isInitialized` stays false. Passing this test also means that `answer` is an object.
        if (!BoolMember(answer, "success")) return;
        JsonNode returned = answer->Get("data");
        // Called even when the page returned no arguments, so the receiver has to accept null.
        if (onReturnInitArgs) onReturnInitArgs(returned);
        if (!returned) VelmFacebookLogger::LogWarning("initialize did not return initArgs");
        RefreshAuthStatus([this] {
            // An authorized user's info and friends are fetched before the session counts as
            // initialized; otherwise there is nothing more to wait for.
            if (_isLoggedIn && _isAuthorized)
                RefreshUserData([this] { _isInitialized = true; });
            else
                _isInitialized = true;
        });
    });
}

void VelmFacebook::RefreshAuthStatus(const DCallback& callback) {
    VelmFacebookLogger::Log("Refreshing auth status");
    RequestData("authStatus", R"({"forceRefresh":true})", [this, callback](const JsonNode& answer) {
        // An answer that is no object leaves the previous status in place, and the callback runs
        // in either case.
        if (IsObject(answer)) _newAuthStatus(answer->Get("data"));
        if (callback) callback();
    });
}

// Refreshes the status first, so a user who is already logged in and authorized gets the callback
// without a login request. The callback carries no result; callers read the flags afterwards.
void VelmFacebook::Login(const std::vector<std::string>& extPerms, const DCallback& callback) {
    RefreshAuthStatus([this, extPerms, callback] {
        if (_isLoggedIn && _isAuthorized) {
            VelmFacebookLogger::Log("Already logged in");
            if (callback) callback();
            return;
        }
        VelmFacebookLogger::Log("Attempting login");
        std::string scope;
        // Joins the permissions with commas: "email" and "likes" give {"scope":"email,likes"}.
        // With no permissions, no arguments are sent at all.
        for (const std::string& perm : extPerms)
            scope += (scope.empty() ? "" : ",") + perm;
        std::optional<std::string> args;
        if (!scope.empty()) args = nlohmann::json{{"scope", scope}}.dump();
        // The answer's content is ignored. The flags decide, and this handler does not refresh
        // them, so the page's auth status event must have arrived before this answer.
        RequestAction("login", args, [this, callback](const JsonNode&) {
            if (!_isLoggedIn) {
                VelmFacebookLogger::LogWarning("Not logged in");
            } else if (!_isAuthorized) {
                VelmFacebookLogger::LogWarning("Logged in but not authorized");
            } else {
                VelmFacebookLogger::Log("Logged in and authorized");
                // Hands the callback on, so it runs only after both user info and friends have
                // been answered; the return keeps it from running twice.
                RefreshUserData(callback);
                return;
            }
            if (callback) callback();
        });
    });
}

// Acts on a fresh status, and requests a logout only for a user who is both logged in and
// authorized. The callback runs once on each path, also when nothing was done or the logout
// failed.
void VelmFacebook::Logout(const DCallback& callback) {
    RefreshAuthStatus([this, callback] {
        if (!_isLoggedIn) {
            VelmFacebookLogger::Log("Already logged out");
        } else {
            VelmFacebookLogger::Log("Logged in");
            if (!_isAuthorized) {
                VelmFacebookLogger::LogWarning("Cannot log out");
            } else {
                VelmFacebookLogger::Log("Attempting logout");
                RequestAction("logout", std::nullopt, [this, callback](const JsonNode&) {
                    // As with login, the cached flag tells the outcome, so the status event has to
                    // precede this answer. The cached user data is dropped only once the user is
                    // really logged out.
                    if (_isLoggedIn) {
                        VelmFacebookLogger::LogWarning("Not logged out");
                    } else {
                        VelmFacebookLogger::Log("Logged out");
                        _userInfo = nullptr;
                        _friendsList.reset();
                    }
                    if (callback) callback();
                });
                return;
            }
        }
        if (callback) callback();
    });
}

void VelmFacebook::RefreshUserInfo(const DCallback& callback) {
    VelmFacebookLogger::Log("Refreshing user info");
    // Dropped at once, so nobody reads the old data while the request is under way. Without a
    // usable answer it stays null.
    _userInfo = nullptr;
    RequestData("userInfo", std::nullopt, [this, callback](const JsonNode& answer) {
        if (IsObject(answer)) _userInfo = answer->Get("data");
        if (callback) callback();
    });
}

void VelmFacebook::RefreshFriendsList(const DCallback& callback) {
    VelmFacebookLogger::Log("Refreshing friends list");
    _friendsList.reset();
    RequestData("friends", std::nullopt, [this, callback](const JsonNode& answer) {
        // The list sits two levels down, because the page's own "data" wraps an object with
        // another "data". An answer {"data":{"data":[{"id":"7"},{"id":"9"},{"id":"7"}]}} gives the
        // ids 7 and 9.
        JsonNode outer = IsObject(answer) ? answer->Get("data") : nullptr;
        JsonNode list = IsObject(outer) ? outer->Get("data") : nullptr;
        if (list && list->IsArray()) {
            std::vector<std::string> ids;
            for (const JsonNode& entry : list->Elements()) {
                JsonNode id = IsObject(entry) ? entry->Get("id") : nullptr;
                if (id && id->IsString() && std::find(ids.begin(), ids.end(), id->GetString()) == ids.end())
                    ids.push_back(id->GetString());
            }
            // Set only when an array arrived, so an empty list means "no friends" while none means
            // "not received".
            _friendsList = std::move(ids);
        }
        if (callback) callback();
    });
}

void VelmFacebook::RefreshUserData(const DCallback& callback) {
    // The counter is shared because each request stores its own copy of `partDone`. The two
    // answers may come in either order, and the second one runs the callback. They count even if
    // they brought no data, but if one never comes, the callback never runs.
    auto count = std::make_shared<int>(0);
    auto partDone = [count, callback] {
        ++*count;
        VelmFacebookLogger::Log("Refreshed " + std::to_string(*count) + "/2");
        if (*count == 2 && callback) callback();
    };
    RefreshUserInfo(partDone);
    RefreshFriendsList(partDone);
}

// --- sharing and queries --------------------------------------------------------------------

void VelmFacebook::Invite(const DJsonCallback& callback) {
    RequestAction("invite", std::nullopt, callback);
}

void VelmFacebook::Share(const std::string& title, const std::string& summary, const std::string& url,
                         const std::string& image, const DJsonCallback& callback) {
    // ordered_json keeps the members in the order written here. Its dump throws if a string is not
    // valid UTF-8.
    nlohmann::ordered_json args{{"name", title}, {"caption", summary}, {"link", url}, {"picture", image}};
    RequestAction("share", args.dump(), callback);
}

void VelmFacebook::ShareVictory(const std::string& title, const std::string& summary, const std::string& url,
                                const std::string& image, const DJsonCallback& callback) {
    nlohmann::ordered_json args{{"name", title}, {"caption", summary}, {"link", url}, {"picture", image}};
    RequestAction("shareVictory", args.dump(), callback);
}

void VelmFacebook::Like(const DJsonCallback& callback) {
    VelmFacebookLogger::LogWarning("Incorrectly implemented");
    nlohmann::ordered_json args{{"id", ""}, {"url", ""}, {"alreadyLiked", false}};
    RequestAction("like", args.dump(), callback);
}

void VelmFacebook::CheckLikes(const DJsonCallback& callback) {
    RequestData("likes", std::nullopt, callback);
}

bool VelmFacebook::DoGraphQuery(const std::string& query, const DJsonCallback& callback) {
    // Refuses a query that does not start with '/' or is made without authorization; the callback
    // is then never called. True means only that the request was made, not that an answer came.
    if (query.empty() || query.front() != '/' || !_isAuthorized) return false;
    RequestData(query, std::nullopt, callback);
    return true;
}

// --- reading --------------------------------------------------------------------------------

std::string VelmFacebook::GetUserInfo(const std::string& infoKey, const std::string& defaultValue) const {
    // Falls back to the default when no info is loaded, the key is missing or its value is not a
    // string, so a numeric member also yields the default.
    JsonNode value = IsObject(_userInfo) ? _userInfo->Get(infoKey) : nullptr;
    return value && value->IsString() ? value->GetString() : defaultValue;
}

std::optional<std::string> VelmFacebook::FriendsListString() const {
    // None before a list has been received, but an empty string for a list without friends.
    if (!_friendsList) return std::nullopt;
    std::string joined;
    for (const std::string& id : *_friendsList)
        joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

std::string VelmFacebook::UserAndFriendsListString() const {
    std::string text = _userId;
    // User "5" with friends "7" and "9" gives "5,7,9". The emptiness test avoids a trailing comma,
    // and it also guarantees that the optional dereferenced here has a value.
    if (_friendsList && !_friendsList->empty()) text += "," + *FriendsListString();
    return text;
}

VELM_DEFINE_TYPE(VelmFacebook, "VelmFacebook")
