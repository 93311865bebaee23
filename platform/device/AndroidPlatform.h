#pragma once
// The Android device services the framework asks about (permissions, notifications, device
// identifiers). This target is not Android: the stub answers as a device that grants nothing and
// has no identifiers; tests install a RecordingAndroidPlatform.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class IAndroidPlatform {
  public:
    virtual ~IAndroidPlatform() = default;
    virtual bool IsPermissionGranted(const std::string& permission) = 0;
    virtual void RequestPermissions(const std::vector<std::string>& permissions, int requestId) = 0;
    virtual bool AreNotificationsEnabled() = 0;
    // The telephony service's device id; none when the request failed.
    virtual std::optional<std::string> GetTelephonyDeviceId() = 0;
    // The secure setting ANDROID_ID; empty when absent.
    virtual std::string GetAndroidId() = 0;
    // The first line of the file; none when it cannot be read.
    virtual std::optional<std::string> ReadFirstLine(const std::string& path) = 0;
};

class AndroidPlatformStub final : public IAndroidPlatform {
  public:
    bool IsPermissionGranted(const std::string&) override { return false; }
    void RequestPermissions(const std::vector<std::string>&, int) override {}
    bool AreNotificationsEnabled() override { return false; }
    std::optional<std::string> GetTelephonyDeviceId() override { return std::nullopt; }
    std::string GetAndroidId() override { return ""; }
    std::optional<std::string> ReadFirstLine(const std::string& path) override;
};

// The installed platform; the stub until one is set (null restores the stub).
class AndroidPlatform {
  public:
    static IAndroidPlatform& Get();
    static void Set(std::shared_ptr<IAndroidPlatform> platform);
};

}  // namespace platform
