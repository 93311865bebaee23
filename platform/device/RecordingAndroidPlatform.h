/*
 * Lets a test play the device without touching the file system: it fills the fields, installs the
 * object through AndroidPlatform::Set and later inspects the recorded requests. Asking for a
 * permission does not grant it; the answer changes only when grantedPermissions is edited.
 */
#pragma once
// An Android platform for tests: answers from its public fields and records the permission
// requests it gets.

#include <map>
#include <set>

#include "platform/device/AndroidPlatform.h"

namespace platform {

class RecordingAndroidPlatform final : public IAndroidPlatform {
  public:
    struct PermissionRequest {
        std::vector<std::string> permissions;
        int requestId;
    };
    std::set<std::string> grantedPermissions;
    bool notificationsEnabled = false;
    std::optional<std::string> telephonyDeviceId;
    std::string androidId;
    std::map<std::string, std::string> files;  // path → content; others cannot be read
    // Kept in call order and never cleared here, so repeated requests add up.
    std::vector<PermissionRequest> permissionRequests;

    bool IsPermissionGranted(const std::string& permission) override {
        return grantedPermissions.count(permission) > 0;
    }
    void RequestPermissions(const std::vector<std::string>& permissions, int requestId) override {
        permissionRequests.push_back({permissions, requestId});
    }
    bool AreNotificationsEnabled() override { return notificationsEnabled; }
    std::optional<std::string> GetTelephonyDeviceId() override { return telephonyDeviceId; }
    std::string GetAndroidId() override { return androidId; }
    std::optional<std::string> ReadFirstLine(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        // Without a newline, find gives npos and substr takes the whole content; "a\nb" gives "a".
        return it->second.substr(0, it->second.find('\n'));
    }
};

}  // namespace platform
