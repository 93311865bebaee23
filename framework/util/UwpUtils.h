#pragma once
// Device flags of the desktop/tablet store build, from the installed platform::IStorePlatform
// (both false on this target).

class UwpUtils {
  public:
    static bool _pIsDeviceMobile();
    static bool _pIsDeviceDesktop();
};
