#pragma once
// One place for Facebook login, the player's profile, friends and sharing, whatever backend does
// the work: the SDK (Initialise), the page session of a web build (FacebookBackend_Velm_Web) or
// the offline Fakebook component. Registered in Facades<FacebookFacade>; survives scene loads.
//
// Every callback runs exactly once per call, also without a backend. A refresh clears its value
// first, so the "valid" flags read false while an answer is awaited and after a failed one.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/social/IFacebookBackend.h"
#include "platform/core/JsonData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Texture2D.h"

class FacebookFacade : public platform::Component {
    VELM_OBJECT(FacebookFacade, platform::Component)

  public:
    using DCallback = IFacebookBackend::DCallback;
    using DResultCallback = IFacebookBackend::DResultCallback;

    struct BuildConfig {
        std::string _buildId;
        std::string _config;  // name of a text resource holding configuration JSON
        static void ReflectStruct(platform::StructBuilder<BuildConfig>& s) {
            s.Field("_buildId", &BuildConfig::_buildId).Field("_config", &BuildConfig::_config);
        }
    };

    std::string _defaultConfig;  // name of a text resource holding configuration JSON
    std::vector<BuildConfig> _buildConfigs;
    platform::JsonNode _configData;
    std::vector<std::string> _extendedPermissions;
    std::string _accessToken;
    std::string _userId;
    platform::JsonNode _userInfo;
    std::optional<std::vector<std::string>> _friends;
    bool _initOnStart = false;
    std::map<std::string, std::shared_ptr<platform::Texture2D>> _cachedProfilePics;

    IFacebookBackend* _pBackend() const;
    bool _pIsLoggedIn() const;
    const std::string& _pAccessToken() const { return _accessToken; }
    const std::string& _pUserId() const { return _userId; }
    bool _pIsUserInfoValid() const { return _userInfo != nullptr; }
    std::string _pUserName() const { return GetUserInfo("name", "no user"); }
    bool _pIsFriendsListValid() const { return _friends.has_value(); }
    int _pFriendsCount() const { return _friends ? static_cast<int>(_friends->size()) : 0; }
    const std::optional<std::vector<std::string>>& _pFriendsList() const { return _friends; }
    std::string _pFriendsListCsv() const;
    std::string GetUserInfo(const std::string& infoKey, const std::string& defaultValue) const;

    // Parses the named text resource as the configuration.
    void SetConfigAsset(const std::string& configAsset);
    void SetConfig(const std::string& buildId);

    void Initialise();
    void OnSignal_Init() { Initialise(); }
    void InitFacade(std::shared_ptr<IFacebookBackend> backend);
    // A backend that is a component (Fakebook); held by reference, so it may die first.
    void InitFacade(platform::Component* backendComponent);
    void InitFacebook(const platform::JsonNode& initArgs);

    void Login(const DCallback& callback, bool isRefreshUserInfo, bool isRefreshFriends);
    void Logout();
    void RefreshUserInfo(const DCallback& callback);
    void RefreshFriends(const DCallback& callback);

    void Share(const std::string& name, const std::string& caption, const std::string& summary,
               const std::string& url, const std::string& image, const DResultCallback& callback);
    void ShareAction(const std::string& action, const std::map<std::string, std::string>& actionProperties,
                     const DResultCallback& callback);
    void Invite(const std::string& title, const std::string& message, const DResultCallback& callback);

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    bool HasBackend() const { return _ownedBackend || _hasComponentBackend; }
    void StoreUserInfo(const platform::JsonNode& answer);
    void StoreFriends(const platform::JsonNode& answer);

    std::shared_ptr<IFacebookBackend> _ownedBackend;
    platform::Ref<platform::Component> _componentBackend;
    bool _hasComponentBackend = false;
};
