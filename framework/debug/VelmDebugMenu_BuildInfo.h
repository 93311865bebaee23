#pragma once
// "BUILD INFO": one line per build value of the build-information resource.

#include <string>

#include "framework/debug/VelmDebugMenu.h"

class VelmDebugMenu_BuildInfo : public VelmDebugMenu {
  public:
    static constexpr const char* MENU_NAME = "BUILD INFO";
    VelmDebugMenu_BuildInfo();
    static std::string GetDebugText();
};
