/*
 * Keeps the player's Facebook session data and passes requests to a single backend, set once
 * through either InitFacade overload. The order is configuration, InitFacade, InitFacebook, then
 * Login, which can go on to fetch user info and friends. Backend answers arrive through callbacks
 * that hold a weak-style reference to the facade and store the result only if it still exists. The
 * getters read that stored data and, apart from the login check, do not ask the backend.
 */
#include "framework/social/FacebookFacade.h"

#include "framework/core/Facades.h"
#include "framework/social/FacebookBackend_FacebookSDK.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

using platform::JsonNode;

namespace {

constexpr const char* kNoBackend = "[FacebookFacade] No backend";

// Gives null for a null node or one that is not an object, so lookups can be chained without
// checking each level.
JsonNode Member(const JsonNode& node, const char* key) {
    return node && node->IsObject() ? node->Get(key) : nullptr;
}

}  // namespace

// Only the set-up fields and the init signal are registered; session data such as the token and
// friends is left out.
void FacebookFacade::Reflect(platform::TypeBuilder<FacebookFacade>& type) {
    type.Field("_defaultConfig", &FacebookFacade::_defaultConfig)
        .Field("_buildConfigs", &FacebookFacade::_buildConfigs)
        .Field("_extendedPermissions", &FacebookFacade::_extendedPermissions)
        .Field("_initOnStart", &FacebookFacade::_initOnStart)
        .Method("OnSignal_Init", &FacebookFacade::OnSignal_Init);
}

void FacebookFacade::OnAwake() {
    Facades<FacebookFacade>::Register(this);
    // Marks the root of the hierarchy, so the parents of this object are kept along with it.
    platform::DontDestroyOnLoad(sceneObject().transform().root().sceneObject());
}

void FacebookFacade::OnStart() {
    // The configuration must be loaded before Initialise, which passes no arguments and so relies
    // on _configData.
    if (!_defaultConfig.empty()) SetConfigAsset(_defaultConfig);
    if (_initOnStart) Initialise();
}

void FacebookFacade::OnUpdate() {
    if (IFacebookBackend* backend = _pBackend()) backend->OnUpdate(platform::Time::deltaTime());
}

IFacebookBackend* FacebookFacade::_pBackend() const {
    if (_ownedBackend) return _ownedBackend.get();
    // The component is held by its base type, so the interface is recovered by a cast on each
    // call. Once the component has been destroyed the result is null, and callers must check for
    // that.
    return dynamic_cast<IFacebookBackend*>(_componentBackend.get());
}

bool FacebookFacade::_pIsLoggedIn() const {
    IFacebookBackend* backend = _pBackend();
    return backend != nullptr && backend->_pIsLoggedIn();
}

std::string FacebookFacade::_pFriendsListCsv() const {
    // No list and an empty list both give "", so use _pIsFriendsListValid to tell them apart. Ids
    // "1" and "2" give "1,2".
    if (!_friends) return "";
    std::string joined;
    for (const std::string& id : *_friends)
        joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

std::string FacebookFacade::GetUserInfo(const std::string& infoKey, const std::string& defaultValue) const {
    // The default covers missing info, a missing key and a non-string value. A stored empty string
    // is returned as it is.
    JsonNode value = _userInfo && _userInfo->IsObject() ? _userInfo->Get(infoKey) : nullptr;
    return value && value->IsString() ? value->GetString() : defaultValue;
}

// --- configuration --------------------------------------------------------------------------

void FacebookFacade::SetConfigAsset(const std::string& configAsset) {
    std::optional<std::string> text = platform::Resources::LoadText(configAsset);
    if (!text) {
        platform::Log::Warning("[FacebookFacade] No config text '" + configAsset + "'", this);
        return;
    }
    std::string error;
    // Assigned before the check, so text that fails to parse clears any earlier configuration,
    // whereas a missing resource returns above and leaves it in place.
    _configData = platform::JsonData::Parse(*text, &error);
    if (!_configData)
        platform::Log::Error("[FacebookFacade] Config '" + configAsset + "' is not JSON: " + error, this);
}

void FacebookFacade::SetConfig(const std::string& buildId) {
    if (buildId.empty()) return;
    platform::Log::Info("Setting config for build '" + buildId + "'", this);
    if (_buildConfigs.empty()) {
        platform::Log::Warning("No build configs", this);
        return;
    }
    for (const BuildConfig& config : _buildConfigs) {
        if (config._buildId != buildId) continue;
        // The first entry with a matching id decides. If it names no config, the search stops, the
        // warning below is logged and the current configuration stays.
        if (config._config.empty()) break;
        SetConfigAsset(config._config);
        return;
    }
    platform::Log::Warning("No config for build '" + buildId + "'", this);
}

// --- start-up -------------------------------------------------------------------------------

void FacebookFacade::Initialise() {
    // If a backend is already set, InitFacade logs an error and keeps it, and the next line then
    // initialises that existing one.
    InitFacade(std::make_shared<FacebookBackend_FacebookSDK>());
    // Null asks InitFacebook to take the arguments from the configuration.
    InitFacebook(nullptr);
}

void FacebookFacade::InitFacade(std::shared_ptr<IFacebookBackend> backend) {
    // The backend can be set only once; a second call changes nothing.
    if (HasBackend()) {
        platform::Log::Error("[FacebookFacade] Already initialized", this);
        return;
    }
    if (!backend) {
        platform::Log::Error("[FacebookFacade] Must specify backend", this);
        return;
    }
    _ownedBackend = std::move(backend);
    _ownedBackend->InitBackend();
}

void FacebookFacade::InitFacade(platform::Component* backendComponent) {
    if (HasBackend()) {
        platform::Log::Error("[FacebookFacade] Already initialized", this);
        return;
    }
    // Checked before anything is stored, so a null component or one without the interface leaves
    // the facade free for another attempt.
    auto* backend = dynamic_cast<IFacebookBackend*>(backendComponent);
    if (backend == nullptr) {
        platform::Log::Error("[FacebookFacade] Must specify backend", this);
        return;
    }
    _componentBackend = platform::Ref<platform::Component>(backendComponent);
    // The flag outlives the reference: after the component is destroyed _pBackend gives null, yet
    // HasBackend stays true and a new backend is still refused.
    _hasComponentBackend = true;
    backend->InitBackend();
}

void FacebookFacade::InitFacebook(const JsonNode& initArgs) {
    IFacebookBackend* backend = _pBackend();
    if (backend == nullptr) {
        platform::Log::Error(kNoBackend, this);
        return;
    }
    JsonNode args = initArgs;
    // Arguments from the caller win. With null, the "initArgs_android" member of the configuration
    // is used, and if that is missing too the backend receives null.
    if (!args && _configData) args = Member(_configData, "initArgs_android");
    backend->InitFacebook(args);
}

// --- session --------------------------------------------------------------------------------

void FacebookFacade::Login(const DCallback& callback, bool isRefreshUserInfo, bool isRefreshFriends) {
    // Runs as a chain: backend login, token, optional user info, optional friends, then the
    // callback. Each step starts from the previous one's callback, so the two refreshes never
    // overlap within one login.
    IFacebookBackend* backend = _pBackend();
    if (backend == nullptr) {
        platform::Log::Error(kNoBackend, this);
        if (callback) callback();
        return;
    }
    // The answer may come after this object is gone; the reference then tests false, where a
    // captured raw this would dangle.
    platform::Ref<FacebookFacade> self(this);
    backend->Login(_extendedPermissions, [self, callback, isRefreshUserInfo, isRefreshFriends] {
        // Fetched again because a component backend may have been destroyed while the login was
        // pending.
        IFacebookBackend* answered = self ? self->_pBackend() : nullptr;
        if (answered == nullptr) {
            if (callback) callback();
            return;
        }
        // Stored before the login check, so a failed attempt also replaces the old token with
        // whatever the backend reports, or "" for none.
        self->_accessToken = answered->_pAccessToken().value_or("");
        if (!answered->_pIsLoggedIn()) {
            platform::Log::Warning("[FacebookFacade] Login failed", self.get());
            // The callback has no success argument; callers find out through _pIsLoggedIn.
            if (callback) callback();
            return;
        }
        // The callback is handed to the last step that runs: to RefreshFriends when friends are
        // wanted, otherwise it is called here. The facade is tested again because it may have died
        // while user info was awaited.
        auto refreshFriends = [self, callback, isRefreshFriends] {
            if (self && isRefreshFriends)
                self->RefreshFriends(callback);
            else if (callback)
                callback();
        };
        if (isRefreshUserInfo)
            self->RefreshUserInfo(refreshFriends);
        else
            refreshFriends();
    });
}

void FacebookFacade::Logout() {
    // Local data is cleared before looking for a backend, so this happens even when there is none.
    _cachedProfilePics.clear();
    // The token is worthless after logging out and must not outlive the session in memory.
    _accessToken.clear();
    IFacebookBackend* backend = _pBackend();
    if (backend == nullptr) {
        platform::Log::Error(kNoBackend, this);
        return;
    }
    backend->Logout();
}

void FacebookFacade::RefreshUserInfo(const DCallback& callback) {
    _userInfo = nullptr;
    IFacebookBackend* backend = _pBackend();
    if (backend == nullptr) {
        platform::Log::Error(kNoBackend, this);
        if (callback) callback();
        return;
    }
    platform::Ref<FacebookFacade> self(this);
    backend->GetUserInfo([self, callback](const JsonNode& answer) {
        // Storing comes first, so the callback can already read the new values. It runs even if
        // the facade has gone.
        if (self) self->StoreUserInfo(answer);
        if (callback) callback();
    });
}

void FacebookFacade::StoreUserInfo(const JsonNode& answer) {
    // An error takes precedence over data. In both the error and the unexpected case _userInfo
    // stays null, as RefreshUserInfo left it.
    if (JsonNode error = Member(answer, "error")) {
        platform::Log::Error(error->ToString(), this);
    } else if (JsonNode data = Member(answer, "data")) {
        _userInfo = data;
        JsonNode id = Member(data, "id");
        // A missing or non-string id is stored as "", so an earlier player's id does not remain
        // beside the new info.
        _userId = id && id->IsString() ? id->GetString() : "";
    } else {
        platform::Log::Warning("[FacebookFacade] Unexpected response data", this);
    }
}

void FacebookFacade::RefreshFriends(const DCallback& callback) {
    // Reset to no value, not to an empty list, since an empty list would count as valid.
    _friends.reset();
    IFacebookBackend* backend = _pBackend();
    if (backend == nullptr) {
        platform::Log::Error(kNoBackend, this);
        if (callback) callback();
        return;
    }
    platform::Ref<FacebookFacade> self(this);
    backend->GetFriends([self, callback](const JsonNode& answer) {
        if (self) self->StoreFriends(answer);
        if (callback) callback();
    });
}

void FacebookFacade::StoreFriends(const JsonNode& answer) {
    if (JsonNode error = Member(answer, "error")) {
        platform::Log::Error(error->ToString(), this);
        return;
    }
    JsonNode data = Member(answer, "data");
    if (!data) {
        platform::Log::Warning("[FacebookFacade] Unexpected response data", this);
        return;
    }
    if (!data->IsArray()) {
        platform::Log::Warning("[FacebookFacade] Unexpected friends data", this);
        return;
    }
    // Filled aside and moved in at the end, so _friends gets a value only once the answer has
    // proved to be an array.
    std::vector<std::string> friends;
    friends.reserve(data->Count());
    for (std::size_t i = 0; i < data->Elements().size(); ++i) {
        const JsonNode& entry = data->Elements()[i];
        // A bad entry is skipped without rejecting the rest: ["12", 7, "34"] stores "12" and "34"
        // and warns about friend[1].
        if (entry && entry->IsString())
            friends.push_back(entry->GetString());
        else
            platform::Log::Warning("[FacebookFacade] Not adding friend[" + std::to_string(i) + "]", this);
    }
    // An empty array ends here too, giving a valid list with a count of 0.
    _friends = std::move(friends);
}

// --- sharing --------------------------------------------------------------------------------

void FacebookFacade::Share(const std::string& name, const std::string& caption, const std::string& summary,
                           const std::string& url, const std::string& image,
                           const DResultCallback& callback) {
    IFacebookBackend* backend = _pBackend();
    if (backend == nullptr) {
        platform::Log::Warning("Initialise Facebook facade before sharing.", this);
        // With no backend the answer is an immediate false; otherwise the callback is passed on
        // and the backend decides the result.
        if (callback) callback(false);
        return;
    }
    backend->Share(name, caption, summary, url, image, callback);
}

void FacebookFacade::ShareAction(const std::string& action,
                                 const std::map<std::string, std::string>& actionProperties,
                                 const DResultCallback& callback) {
    IFacebookBackend* backend = _pBackend();
    if (backend == nullptr) {
        platform::Log::Warning("Initialise Facebook facade before sharing victory.", this);
        if (callback) callback(false);
        return;
    }
    // The action name and its properties go through unchanged; the facade does not check them.
    backend->ShareAction(action, actionProperties, callback);
}

void FacebookFacade::Invite(const std::string& title, const std::string& message,
                            const DResultCallback& callback) {
    IFacebookBackend* backend = _pBackend();
    if (backend == nullptr) {
        platform::Log::Warning("Initialise Facebook facade before inviting.", this);
        // Called before this method returns, so a caller must be ready for the answer by then.
        if (callback) callback(false);
        return;
    }
    backend->Invite(title, message, callback);
}

VELM_DEFINE_TYPE(FacebookFacade, "FacebookFacade")
