/*
 * Supplies the text and buttons of the main menu, build information, device score and asset report
 * pages. The constructors hand the base class functions rather than finished text, so the values
 * are worked out when a function is called. The asset report's report and diff buttons put their
 * result into the page's own info text, while its snapshots live in AssetLogger and not in the
 * menu.
 */
#include "framework/debug/BuiltInDebugMenus.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "framework/debug/AssetLogger.h"
#include "framework/debug/BrillBuildInfo.h"
#include "framework/debug/MainProfiler.h"
#include "framework/debug/VelmDebugMenuButton.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataFolder.h"

namespace {

std::string Flag(bool value) {
    return value ? "True" : "False";
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills a struct of our own instead of the shared static buffer that localtime returns.
    localtime_r(&now, &local);
    return local;
}

std::string Format(const std::tm& time, const char* format) {
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &time);
    // strftime returns 0 when the result doesn't fit in the 64 bytes, and the text is then empty.
    return std::string(buffer, n);
}

}  // namespace

// Main menu

VelmDebugMenu_MainMenu::VelmDebugMenu_MainMenu() : VelmDebugMenu_TwoInfoColumns(MENU_NAME) {
    AddInfoTextFunction([this] { return GetLeftDebugText(); }, [this] { return GetRightDebugText(); }, false);
}

std::string VelmDebugMenu_MainMenu::ProfilerCaption() {
    const VelmEngine::MainProfiler* profiler = VelmEngine::MainProfiler::_pInstance();
    // Having no profiler instance looks the same as a disabled one, and ToggleProfiler then does
    // nothing.
    return profiler != nullptr && profiler->_pIsEnabled() ? "PROFILER [X]" : "PROFILER [ ]";
}

void VelmDebugMenu_MainMenu::ToggleProfiler() {
    if (VelmEngine::MainProfiler* profiler = VelmEngine::MainProfiler::_pInstance(); profiler != nullptr)
        profiler->_pIsEnabled(!profiler->_pIsEnabled());
}

// Build information

VelmDebugMenu_BuildInfo::VelmDebugMenu_BuildInfo() : VelmDebugMenu(MENU_NAME) {
    AddInfoTextFunction(&VelmDebugMenu_BuildInfo::GetDebugText);
}

std::string VelmDebugMenu_BuildInfo::GetDebugText() {
    using B = BrillBuildInfo;
    const std::pair<const char*, std::string> lines[] = {
        {"AppName: ", B::_pAppName()},
        {"BambooVersion: ", B::_pBambooVersion()},
        {"BuildDate: ", B::_pBuildDate()},
        {"BuildId: ", B::_pBuildId()},
        {"BundleId: ", B::_pBundleId()},
        {"BundleVersion: ", B::_pBundleVersion()},
        {"Certificate: ", B::_pCertificate()},
        {"Defines: ", B::_pDefines()},
        {"DeviceCapabilities: ", B::_pDeviceCapabilities()},
        {"OsVersion: ", B::_pOsVersion()},
        {"Platform: ", B::_pPlatform()},
        {"ProjectCode: ", B::_pProjectCode()},
        {"SplitApk: ", Flag(B::_pSplitApk())},
        {"Title: ", B::_pTitle()},
        {"Version: ", B::_pVersion()},
    };
    std::string text;
    for (const auto& [label, value] : lines)
        text += label + value + NEW_LINE;
    return text;
}

// Device analyser

VelmDebugMenu_DeviceAnalyser::VelmDebugMenu_DeviceAnalyser() : VelmDebugMenu(MENU_NAME) {
    AddInfoTextFunction([this] { return GetDeviceAnalyserOutput(); });
}

std::string VelmDebugMenu_DeviceAnalyser::GetDeviceAnalyserOutput() {
    // The scores are calculated on the first request only; the analyser is kept, and later
    // requests read the same results.
    if (!analyser) {
        analyser = std::make_unique<DeviceAnalyser>();
        analyser->CalculateScores();
    }
    // The cast drops the fraction rather than rounding, so 87.9 shows as 87.
    const auto score = [](float value) { return std::to_string(static_cast<long long>(value)); };
    return "OVERALL SCORE: " + score(analyser->_pOverallScore()) + NEW_LINE +
           "Processor Score: " + score(analyser->_pProcessorScore()) + NEW_LINE +
           "RAM Score: " + score(analyser->_pRAMScore()) + NEW_LINE +
           "Graphics RAM Score: " + score(analyser->_pGraphicsRAMScore());
}

// Asset report

VelmDebugMenu_AssetReport::VelmDebugMenu_AssetReport() : VelmDebugMenu(MENU_NAME) {
    AddButton(std::make_shared<VelmDebugMenuButton>(*this, "Show asset report", [this] {
        _pInfoText(VelmEngine::AssetLogger::CreateSnapshot()->ToString(false));
    }));
    AddButton(std::make_shared<VelmDebugMenuButton>(*this, "Save asset report to file",
                                                    [this] { _pInfoText(SaveReportToFile(std::nullopt)); }));
    // Slots are numbered from 1 on screen but from 0 in AssetLogger, hence k - 1 in the callbacks.
    // They capture k by value, as the loop variable is gone by the time a button is pressed.
    for (int k = 1; k <= SNAPSHOT_SLOTS; ++k) {
        AddButton(std::make_shared<VelmDebugMenuButton>(
            *this, [k] { return SaveSnapshotCaption(k); },
            [k] { VelmEngine::AssetLogger::SaveSnapshot(k - 1); }));
        AddButton(std::make_shared<VelmDebugMenuButton>(
            *this, "Diff with snapshot " + std::to_string(k), [this, k] {
                const auto diff = VelmEngine::AssetLogger::GetDiffWithSavedSnapshot(k - 1);
                // Without a diff the info text is cleared, so no earlier report stays on show.
                _pInfoText(diff ? diff->ToString(true) : "");
            }));
    }
}

std::string VelmDebugMenu_AssetReport::ReportFileName(const std::tm& localTime) {
    // The name is exact to the second; two saves to one folder within the same second share a
    // name, and the later one replaces the earlier.
    return "asset_report_" + Format(localTime, "%d-%m-%y_%H.%M.%S") + ".txt";
}

std::string VelmDebugMenu_AssetReport::SaveReportToFile(const std::optional<std::filesystem::path>& folder) {
    // A folder given by the caller wins over the data folder. Each outcome, failure included,
    // comes back as a sentence for display.
    const std::optional<std::filesystem::path> target = folder ? folder : platform::DataFolder::Path();
    if (!target) return "File not saved: no persistent data folder";
    const std::filesystem::path path = *target / ReportFileName(LocalNow());
    const std::string report = VelmEngine::AssetLogger::CreateSnapshot()->ToString(false);
    std::error_code error;
    // The error_code overload keeps a failure from throwing. `error` isn't read, since a folder
    // that couldn't be made shows up below as a stream that failed to open.
    std::filesystem::create_directories(*target, error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << report;
    // Flushing before the test brings out write errors that would otherwise stay hidden in the
    // buffer until the destructor.
    out.flush();
    if (!out) {
        platform::Log::Error(LOG_TAG, "Could not write the asset report to " + path.string());
        return "File not saved to \"" + path.string() + "\"";
    }
    return "File saved to \"" + path.string() + "\"";
}

std::string VelmDebugMenu_AssetReport::SaveSnapshotCaption(int k) {
    std::string caption = "Save snapshot " + std::to_string(k);
    // A filled slot adds a second line with its time in the locale's format; an empty slot 2 reads
    // just "Save snapshot 2".
    if (const auto saved = VelmEngine::AssetLogger::GetSavedSnapshot(k - 1); saved)
        caption += "\n" + Format(saved->_timeStamp, "%x %X");
    return caption;
}
