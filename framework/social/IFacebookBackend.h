#pragma once
// How the Facebook facade reaches the service. User info and friends answer with a JSON object
// holding either "error" (a string) or "data" (for user info an object with "id", "name",
// "first_name", "last_name" and maybe "email"; for friends an array of id strings).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/JsonData.h"

class IFacebookBackend {
  public:
    using DCallback = std::function<void()>;
    using DJsonCallback = std::function<void(const platform::JsonNode&)>;
    using DResultCallback = std::function<void(bool)>;

    virtual ~IFacebookBackend() = default;
    virtual void InitBackend() = 0;
    virtual void InitFacebook(const platform::JsonNode& initArgs) = 0;
    virtual void Login(const std::vector<std::string>& extPerms, const DCallback& callback) = 0;
    virtual void Logout() = 0;
    virtual bool _pIsLoggedIn() const = 0;
    virtual std::optional<std::string> _pAccessToken() const = 0;
    virtual void GetUserInfo(const DJsonCallback& callback) = 0;
    virtual void GetFriends(const DJsonCallback& callback) = 0;
    virtual void Share(const std::string& name, const std::string& caption, const std::string& summary,
                       const std::string& url, const std::string& image, const DResultCallback& callback) = 0;
    virtual void ShareAction(const std::string& action,
                             const std::map<std::string, std::string>& actionProperties,
                             const DResultCallback& callback) = 0;
    virtual void Invite(const std::string& title, const std::string& message,
                        const DResultCallback& callback) = 0;
    virtual std::optional<std::string> OverrideProfilePicUrl(const std::string& facebookId,
                                                             const std::string& type, bool isRedirect) = 0;
    virtual void OnUpdate(float dt) = 0;
};
