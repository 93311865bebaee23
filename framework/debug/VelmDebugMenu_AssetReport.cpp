/*
 * Builds a debug page whose buttons put results of the asset logger into the page's info text.
 * Reports and differences come from AssetLogger snapshots, made fresh or compared with a numbered
 * slot, while saving and unloading return a sentence that the button shows. The slots are kept by
 * AssetLogger, not by this menu.
 */
#include "framework/debug/VelmDebugMenu_AssetReport.h"

#include <fstream>
#include <system_error>

#include "framework/debug/AssetLogger.h"
#include "framework/debug/VelmDebugMenuButton.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/data/Resources.h"
#include "platform/prefs/DataFolder.h"

namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string Format(const std::tm& time, const char* format) {
    // strftime returns 0 when the text and its terminator do not fit in 64 bytes, and the buffer
    // is then unspecified; building the string from n gives an empty one in that case.
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &time);
    return std::string(buffer, n);
}

}  // namespace

VelmDebugMenu_AssetReport::VelmDebugMenu_AssetReport() : VelmDebugMenu(MENU_NAME) {
    AddButton(std::make_shared<VelmDebugMenuButton>(*this, "Show asset report", [this] {
        _pInfoText(VelmEngine::AssetLogger::CreateSnapshot()->ToString(false));
    }));
    AddButton(std::make_shared<VelmDebugMenuButton>(*this, "Save asset report to file",
                                                    [this] { _pInfoText(SaveReportToFile(std::nullopt)); }));
    AddButton(std::make_shared<VelmDebugMenuButton>(*this, "Unload unused assets",
                                                    [this] { _pInfoText(UnloadUnusedAssets()); }));
    // Captions count from 1 and slots from 0, so snapshot 3 is slot 2. Each closure copies k,
    // since the loop variable is gone when a button is pressed.
    for (int k = 1; k <= SNAPSHOT_SLOTS; ++k) {
        AddButton(std::make_shared<VelmDebugMenuButton>(
            *this, [k] { return SaveSnapshotCaption(k); },
            [k] { VelmEngine::AssetLogger::SaveSnapshot(k - 1); }));
        AddButton(std::make_shared<VelmDebugMenuButton>(
            *this, "Diff with snapshot " + std::to_string(k), [this, k] {
                const auto diff = VelmEngine::AssetLogger::GetDiffWithSavedSnapshot(k - 1);
                _pInfoText(diff ? diff->ToString(true) : "");
            }));
    }
}

std::string VelmDebugMenu_AssetReport::ReportFileName(const std::tm& localTime) {
    // Seconds are the finest unit, so a second save within the same second replaces the first
    // file.
    return "asset_report_" + Format(localTime, "%d-%m-%y_%H.%M.%S") + ".txt";
}

std::string VelmDebugMenu_AssetReport::SaveReportToFile(const std::optional<std::filesystem::path>& folder) {
    const std::optional<std::filesystem::path> target = folder ? folder : platform::DataFolder::Path();
    if (!target) return "File not saved: no persistent data folder";
    const std::filesystem::path path = *target / ReportFileName(LocalNow());
    const std::string report = VelmEngine::AssetLogger::CreateSnapshot()->ToString(false);
    std::error_code error;
    // A failure here is not tested on its own: without the folder the stream fails to open, and
    // the check after the write reports it.
    std::filesystem::create_directories(*target, error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << report;
    // Pushes buffered bytes out before the check; otherwise a full disk could show up only in the
    // destructor, after success was returned.
    out.flush();
    if (!out) {
        platform::Log::Error(LOG_TAG, "Could not write the asset report to " + path.string());
        return "File not saved to \"" + path.string() + "\"";
    }
    return "File saved to \"" + path.string() + "\"";
}

std::string VelmDebugMenu_AssetReport::UnloadUnusedAssets() {
    const std::size_t before = platform::Object::AllObjects().size();
    platform::Resources::UnloadUnused();
    const std::size_t after = platform::Object::AllObjects().size();
    // Signed arithmetic keeps a grown object count readable: 120 before and 123 after gives -3,
    // not a huge unsigned number.
    return "Assets unloaded: " +
           std::to_string(static_cast<long long>(before) - static_cast<long long>(after));
}

std::string VelmDebugMenu_AssetReport::SaveSnapshotCaption(int k) {
    std::string caption = "Save snapshot " + std::to_string(k);
    if (const auto saved = VelmEngine::AssetLogger::GetSavedSnapshot(k - 1); saved)
        caption += "\n" + Format(saved->_timeStamp, "%x %X");
    return caption;
}
