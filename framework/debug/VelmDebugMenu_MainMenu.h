#pragma once
// "MAIN DEBUG MENU": the first page, with the main profiler's switch; the manager rebuilds its
// buttons, one per root menu, each time the debug menu opens.

#include <string>

#include "framework/debug/VelmDebugMenu.h"

class VelmDebugMenu_MainMenu : public VelmDebugMenu_TwoInfoColumns {
  public:
    static constexpr const char* MENU_NAME = "MAIN DEBUG MENU";
    VelmDebugMenu_MainMenu();
    std::string GetLeftDebugText() const { return ""; }
    std::string GetRightDebugText() const { return ""; }
    // "PROFILER [X]" while the main profiler is enabled, else "PROFILER [ ]".
    static std::string ProfilerCaption();
    static void ToggleProfiler();
};
