#pragma once
// The mobile platforms' Facebook SDK, reduced to the calls the framework makes. This target has
// no SDK: the stub never becomes initialised, so nothing is ever asked of the service. Tests
// install a FakeFacebookSdk.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/JsonData.h"

namespace platform {

class IFacebookSdk {
  public:
    // An error text (empty for none).
    using DErrorCallback = std::function<void(const std::string& error)>;
    // An error text (empty for none) and the result object.
    using DGraphCallback = std::function<void(const std::string& error, const JsonNode& result)>;

    virtual ~IFacebookSdk() = default;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void RefreshCurrentAccessToken(DErrorCallback callback) = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          DErrorCallback callback) = 0;
    virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                             DErrorCallback callback) = 0;
    virtual void LogOut() = 0;
    // The current access token's text; none without a current token.
    virtual std::optional<std::string> CurrentAccessToken() const = 0;
    virtual void GraphGet(const std::string& query, DGraphCallback callback) = 0;
};

class FacebookSdkStub final : public IFacebookSdk {
  public:
    void Init(std::function<void()> onInitComplete) override {
        if (onInitComplete) onInitComplete();
    }
    bool IsInitialized() const override { return false; }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    void RefreshCurrentAccessToken(DErrorCallback) override {}
    void LogInWithReadPermissions(const std::vector<std::string>&, DErrorCallback) override {}
    void LogInWithPublishPermissions(const std::vector<std::string>&, DErrorCallback) override {}
    void LogOut() override {}
    std::optional<std::string> CurrentAccessToken() const override { return std::nullopt; }
    void GraphGet(const std::string&, DGraphCallback) override {}
};

// The installed SDK; the stub until one is set (null restores the stub).
class FacebookSdk {
  public:
    static IFacebookSdk& Get();
    static void Set(std::shared_ptr<IFacebookSdk> sdk);
};

}  // namespace platform
