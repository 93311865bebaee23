/*
 * Passes permission and notification queries to the installed Android platform and derives a
 * hashed device identifier from the first source that yields a value. The methods keep no state of
 * their own.
 */
#include "framework/util/AndroidUtils.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/device/AndroidPlatform.h"
#include "platform/device/Md5.h"

namespace VelmEngine {

namespace {

// Used by NetworkAddress when the file cannot be read or has nothing left without its colons.
constexpr const char* kNoNetworkAddress = "00000000000000000000000000000000";

}  // namespace

bool AndroidUtils::IsPermissionGranted(const std::string& perm) {
    return platform::AndroidPlatform::Get().IsPermissionGranted(perm);
}

void AndroidUtils::RequestPermissions(const std::vector<std::string>& perms, int requestId) {
    if (perms.empty()) {
        platform::Log::Warning(
            LOG_TAG, "requestPermissions called with no perms, request ID " + std::to_string(requestId));
        return;
    }
    platform::Log::Info(LOG_TAG, "Calling requestPermissions with " + std::to_string(perms.size()) +
                                     " perms (" + perms.front() + ", ...), and request ID " +
                                     std::to_string(requestId));
    platform::AndroidPlatform::Get().RequestPermissions(perms, requestId);
}

bool AndroidUtils::AreNotificationsEnabled() {
    return platform::AndroidPlatform::Get().AreNotificationsEnabled();
}

std::string AndroidUtils::NetworkAddress() {
    std::optional<std::string> line = platform::AndroidPlatform::Get().ReadFirstLine(NETWORK_ADDRESS_FILE);
    if (!line) return kNoNetworkAddress;
    // Six pairs separated by colons become 12 plain digits.
    line->erase(std::remove(line->begin(), line->end(), ':'), line->end());
    // An interface without an address would otherwise give every such device the same id.
    return line->empty() ? kNoNetworkAddress : *line;
}

// The telephony id wins if it is non-empty. Otherwise the flag decides whether the Android id is
// tried: an empty telephony id with oldBehaviour false goes straight to the network address, as
// does a failed request with it true.
std::string AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(bool oldBehaviour) {
    platform::IAndroidPlatform& device = platform::AndroidPlatform::Get();
    std::optional<std::string> deviceId = device.GetTelephonyDeviceId();
    std::string chosen;
    if (deviceId && !deviceId->empty()) {
        chosen = *deviceId;
    } else {
        // An empty id tries the Android id first in the old behaviour, a failed request in the new.
        bool tryAndroidId = deviceId ? oldBehaviour : !oldBehaviour;
        if (tryAndroidId) chosen = device.GetAndroidId();
        // NetworkAddress does not return an empty string, so there is always something to hash.
        if (chosen.empty()) chosen = NetworkAddress();
    }
    return GetMd5Hash(chosen);
}

std::string AndroidUtils::GetMd5Hash(const std::string& input) {
    // Empty input gives an empty result instead of the digest of an empty string.
    if (input.empty()) return "";
    return platform::Md5Hex(input);
}

}  // namespace VelmEngine
