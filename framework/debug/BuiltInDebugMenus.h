#pragma once
// The debug menus every title gets: the main menu with the profiler switch, build information
// and the asset report with snapshots and differences. The system information, scene hierarchy,
// inspector and scene loader pages have files of their own.

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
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

class VelmDebugMenu_BuildInfo : public VelmDebugMenu {
  public:
    static constexpr const char* MENU_NAME = "BUILD INFO";
    VelmDebugMenu_BuildInfo();
    static std::string GetDebugText();
};

class VelmDebugMenu_AssetReport : public VelmDebugMenu {
  public:
    static constexpr const char* LOG_TAG = "[VelmDebugMenu_AssetReport] ";
    static constexpr const char* MENU_NAME = "ASSET REPORT";
    static constexpr int SNAPSHOT_SLOTS = 3;

    VelmDebugMenu_AssetReport();

    // "asset_report_05-03-24_14.07.09.txt" for 5 March 2024, 14:07:09.
    static std::string ReportFileName(const std::tm& localTime);
    // Writes a fresh report into `folder` (the persistent data folder when none is given); the
    // text says where it went, or why it did not.
    std::string SaveReportToFile(const std::optional<std::filesystem::path>& folder);
    // Drops the loaded assets nothing refers to; the text counts the engine objects that went.
    static std::string UnloadUnusedAssets();
    // "Save snapshot k", with the slot's time stamp on a second line once it holds one.
    static std::string SaveSnapshotCaption(int k);
};
