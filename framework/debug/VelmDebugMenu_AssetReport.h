#pragma once
// "ASSET REPORT": the asset census as a report, saved to a file, three snapshot slots with
// their differences, and the unload of unused assets. A text set by a button stays until
// another button sets one.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/debug/VelmDebugMenu.h"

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
