#pragma once
// The Facebook facade's backend in a web build: forwards to the VelmFacebook page session, when
// one exists. Login, user info and friends report back once the page has answered.

#include "framework/social/IFacebookBackend.h"

class FacebookBackend_Velm_Web final : public IFacebookBackend {
  public:
    void InitBackend() override;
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
