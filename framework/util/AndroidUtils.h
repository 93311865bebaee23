#pragma once
// Android device queries, answered by the installed platform::IAndroidPlatform (a stub on this
// target).

#include <string>
#include <vector>

namespace VelmEngine {

class AndroidUtils {
  public:
    static constexpr const char* LOG_TAG = "[AndroidUtils] ";
    // Where the wireless interface's hardware address is read for the device identifier.
    static constexpr const char* NETWORK_ADDRESS_FILE = "/sys/class/net/wlan0/address";

    static bool IsPermissionGranted(const std::string& perm);
    // An empty list is refused with a warning and nothing is requested.
    static void RequestPermissions(const std::vector<std::string>& perms, int requestId);
    static bool AreNotificationsEnabled();
    static std::string GetDeviceUniqueIdentifier_ReadPhoneState(bool oldBehaviour);
    static std::string GetMd5Hash(const std::string& input);

  private:
    static std::string NetworkAddress();
};

}  // namespace VelmEngine
