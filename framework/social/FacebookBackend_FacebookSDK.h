/*
 * Adapter without data members of its own: login state and token are read from the SDK at each
 * call, so no copy here can go stale. FacebookFacade::Initialise creates it, then calls
 * InitBackend and InitFacebook in that order.
 */
#pragma once
// The Facebook facade's backend on the mobile platforms' SDK (platform::FacebookSdk). Sharing
// and inviting are not implemented and throw std::logic_error.

#include "framework/social/IFacebookBackend.h"

class FacebookBackend_FacebookSDK final : public IFacebookBackend {
  public:
    static constexpr const char* LOG_TAG = "[FacebookBackend_FacebookSDK] ";

    // Not part of the overridden interface, so it needs the concrete type; Login uses it as its
    // guard.
    bool _pIsInitialised() const;

    // Nothing to prepare: the SDK is started in InitFacebook.
    void InitBackend() override {}
    // The arguments are ignored; the SDK's Init is called without them.
    void InitFacebook(const platform::JsonNode& initArgs) override;
    void Login(const std::vector<std::string>& extPerms, const DCallback& callback) override;
    void Logout() override;
    bool _pIsLoggedIn() const override;
    std::optional<std::string> _pAccessToken() const override;
    void GetUserInfo(const DJsonCallback& callback) override;
    void GetFriends(const DJsonCallback& callback) override;
    void Share(const std::string& name, const std::string& caption, const std::string& summary,
               const std::string& url, const std::string& image, const DResultCallback& callback) override;
    void ShareAction(const std::string& action, const std::map<std::string, std::string>& actionProperties,
                     const DResultCallback& callback) override;
    void Invite(const std::string& title, const std::string& message,
                const DResultCallback& callback) override;
    std::optional<std::string> OverrideProfilePicUrl(const std::string&, const std::string&, bool) override {
        return std::nullopt;
    }
    void OnUpdate(float) override {}
};
