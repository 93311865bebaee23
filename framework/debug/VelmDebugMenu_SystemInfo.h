#pragma once
// "SYSTEM INFO": the device's properties in two columns, with two sub-pages: "QUALITY" (the
// current quality level and a button per level that makes it current) and "DEVICE ANALYSER"
// (benchmark scores, worked out on the first request and kept).

#include <memory>
#include <string>

#include "framework/debug/DeviceAnalyser.h"
#include "framework/debug/VelmDebugMenu.h"

class VelmDebugMenu_SystemInfo : public VelmDebugMenu_TwoInfoColumns {
  public:
    static constexpr const char* MENU_NAME = "SYSTEM INFO";
    static constexpr const char* QUALITY_MENU_NAME = "QUALITY";
    static constexpr const char* DEVICE_ANALYSER_MENU_NAME = "DEVICE ANALYSER";

    VelmDebugMenu_SystemInfo();

    static std::string GetLeftDebugText();
    static std::string GetRightDebugText();
    static std::string GetQualityOutput();
    std::string GetDeviceAnalyserOutput();

    const std::shared_ptr<VelmDebugMenu>& _pQualityMenu() const { return _qualityMenu; }
    const std::shared_ptr<VelmDebugMenu>& _pDeviceAnalyserMenu() const { return _deviceAnalyserMenu; }

  private:
    std::unique_ptr<DeviceAnalyser> analyser;
    std::shared_ptr<VelmDebugMenu> _qualityMenu;
    std::shared_ptr<VelmDebugMenu> _deviceAnalyserMenu;
};
