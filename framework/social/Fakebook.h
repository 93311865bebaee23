#pragma once
// An offline stand-in for Facebook, for development: users and mutual friendships read from a
// JSON text resource, and the user named `_username` logs in. E-mail addresses use the domain
// of the "SocialSettings" resource.

#include <memory>
#include <string>
#include <vector>

#include "framework/social/IFacebookBackend.h"
#include "platform/scene/Component.h"

class Fakebook : public platform::Component, public IFacebookBackend {
    VELM_OBJECT(Fakebook, platform::Component)

  public:
    struct User {
        std::string _id;
        std::string _name;
        std::string _picUrl;
    };
    struct Friendship {
        std::shared_ptr<User> _userA;
        std::shared_ptr<User> _userB;
    };

    std::string _initDataSrc;  // name of a text resource holding the fake data
    std::string _username;
    std::vector<std::shared_ptr<User>> _users;
    std::vector<Friendship> _friendships;
    std::shared_ptr<User> _currUser;

    void InitBackend() override;
    void InitFacebook(const platform::JsonNode&) override {}
    void Login(const std::vector<std::string>& extPerms, const DCallback& callback) override;
    void Logout() override { _currUser.reset(); }
    bool _pIsLoggedIn() const override { return _currUser != nullptr; }
    std::optional<std::string> _pAccessToken() const override { return std::nullopt; }
    void GetUserInfo(const DJsonCallback& callback) override;
    void GetFriends(const DJsonCallback& callback) override;
    void Share(const std::string&, const std::string&, const std::string&, const std::string&,
               const std::string&, const DResultCallback&) override {}
    void ShareAction(const std::string&, const std::map<std::string, std::string>&,
                     const DResultCallback&) override {}
    void Invite(const std::string&, const std::string&, const DResultCallback&) override {}
    std::optional<std::string> OverrideProfilePicUrl(const std::string& facebookId, const std::string& type,
                                                     bool isRedirect) override;
    void OnUpdate(float) override {}

  private:
    void ReadData(const platform::JsonNode& data);
    std::shared_ptr<User> FindById(const std::string& id) const;
    std::shared_ptr<User> FindByName(const std::string& name) const;
};
