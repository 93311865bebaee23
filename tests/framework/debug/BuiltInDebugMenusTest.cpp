// The built-in debug menus through the recording GUI: the main menu with the profiler switch,
// build information and the asset report with its file and snapshot slots.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "framework/debug/AssetLogger.h"
#include "framework/debug/BrillBuildInfo.h"
#include "framework/debug/BuiltInDebugMenus.h"
#include "framework/debug/MainProfiler.h"
#include "tests/framework/debug/DebugMenuFixture.h"

namespace {

using velm::test::Captions;

// Presses the buttons of the built-in pages in the recorded GUI and compares captions, panel text
// and written files with fixed expectations. A cell number given to Press is also the button's
// index in the menu on top, with "..." at 0, so a button inserted into a page shifts the numbers
// used here. The pages are the ones CreateManager brings along, except in the file tests, which
// build the asset report page directly and need no manager. folder_ names a path that does not
// exist when a test begins, so saving has to create it.
class BuiltInDebugMenusTest : public velm::test::DebugMenuFixture {
  protected:
    void SetUp() override {
        DebugMenuFixture::SetUp();
        folder_ = std::filesystem::temp_directory_path() /
                  ("velm_asset_report_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left the path behind; on a missing path remove_all does nothing.
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        // Removes a folder with its contents as well as a plain file at that path.
        std::filesystem::remove_all(folder_);
        DebugMenuFixture::TearDown();
    }

    std::filesystem::path folder_;
};

TEST_F(BuiltInDebugMenusTest, MainMenuListsTheProfilerSwitchAndTheRootMenusOnEveryOpening) {
    VelmEngine::MainProfiler* profiler = VelmEngine::MainProfiler::_pInstance();
    ASSERT_NE(profiler, nullptr);
    VelmDebugMenuManager& manager = CreateManager();
    // The order is the cell order: with six columns the first six captions fill row 0 and "ASSET
    // REPORT" at index 6 opens row 1.
    const std::vector<std::string> expected = {"...",         "PROFILER [ ]",    "SYSTEM INFO",
                                               "BUILD INFO",  "SCENE HIERARCHY", "SCENE LOADER",
                                               "ASSET REPORT"};
    manager.OnShow();
    Pass();
    EXPECT_EQ(gui().Texts(Kind::Label).front(), "MAIN DEBUG MENU");
    EXPECT_EQ(Captions(*manager._mainMenu()), expected);

    // Cell 1 has its centre at (257.25, 433.875) on the 1024 x 768 screen.
    Press(1);  // the profiler switch
    EXPECT_TRUE(profiler->_pIsEnabled());
    EXPECT_EQ(manager._mainMenu()->_debugMenuButtons()[1]->_buttonText(), "PROFILER [X]");

    manager.CloseAll();
    // Switched off while the menu is closed, so the caption can only return to "[ ]" if the next
    // opening reads the state again.
    profiler->_pIsEnabled(false);
    manager.OnShow();  // rebuilt: no duplicates, caption read again
    EXPECT_EQ(Captions(*manager._mainMenu()), expected);
}

TEST_F(BuiltInDebugMenusTest, BuildInfoText) {
    BrillBuildInfo::Initialize("APP_NAME=Miner\nVERSION=1.2\nSPLIT_APK=true");
    const std::string nl = VelmDebugMenu::NEW_LINE;
    // Three keys are given; the other twelve lines show their defaults. The lines are sorted by
    // name, and "true" comes out as "True".
    EXPECT_EQ(VelmDebugMenu_BuildInfo::GetDebugText(),
              "AppName: Miner" + nl + "BambooVersion: 0" + nl + "BuildDate: 1985-08-26 01:20:00" + nl +
                  "BuildId: Internal" + nl + "BundleId: " + nl + "BundleVersion: 0" + nl +
                  "Certificate: " + nl + "Defines: " + nl + "DeviceCapabilities: " + nl + "OsVersion: " + nl +
                  "Platform: Web" + nl + "ProjectCode: TORVIK" + nl + "SplitApk: True" + nl +
                  "Title: Project Title" + nl + "Version: 1.2" + nl);
}

TEST_F(BuiltInDebugMenusTest, AssetReportButtonsAndSnapshotCaptions) {
    VelmDebugMenuManager& manager = CreateManager();
    std::shared_ptr<VelmDebugMenu> report = Root("ASSET REPORT");
    ASSERT_NE(report, nullptr);
    // Slot n saves at index 2n + 2 and compares at 2n + 3, which puts slot 2 at 6 and 7.
    EXPECT_EQ(Captions(*report),
              (std::vector<std::string>{"...", "Show asset report", "Save asset report to file",
                                        "Unload unused assets", "Save snapshot 1", "Diff with snapshot 1",
                                        "Save snapshot 2", "Diff with snapshot 2", "Save snapshot 3",
                                        "Diff with snapshot 3"}));
    manager.NavigateTo(report);
    Pass();
    Press(1);
    EXPECT_NE(report->_debugText().find("---------------------------- Texture ----------------------------"),
              std::string::npos);

    // The panel still holds the report from the press before, so an empty text proves it was
    // replaced.
    Press(7);  // "Diff with snapshot 2" with an empty slot: an empty panel
    EXPECT_EQ(report->_debugText(), "");
    Press(6);  // "Save snapshot 2"
    Pass();
    const std::string caption = report->_debugMenuButtons()[6]->_buttonText();
    // rfind with position 0 matches only at the start, which makes it a prefix test.
    EXPECT_EQ(caption.rfind("Save snapshot 2\n", 0), 0u) << caption;
    EXPECT_GT(caption.size(), std::string("Save snapshot 2\n").size());
    EXPECT_EQ(report->_debugMenuButtons()[4]->_buttonText(), "Save snapshot 1");
    Press(7);
    EXPECT_NE(report->_debugText().find("<color=#"), std::string::npos);
}

TEST_F(BuiltInDebugMenusTest, ReportFileNameAndSavedFile) {
    std::tm time{};
    // std::tm counts years from 1900 and months from 0: 124 and 2 become "24" and "03".
    time.tm_year = 2024 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 5;
    time.tm_hour = 14;
    time.tm_min = 7;
    time.tm_sec = 9;
    EXPECT_EQ(VelmDebugMenu_AssetReport::ReportFileName(time), "asset_report_05-03-24_14.07.09.txt");

    VelmDebugMenu_AssetReport menu;
    const std::string said = menu.SaveReportToFile(folder_);
    ASSERT_EQ(said.rfind("File saved to \"" + folder_.string() + "/asset_report_", 0), 0u) << said;
    // The prefix up to and including the opening quote has 15 characters and the closing quote is
    // one more, hence size - 16.
    const std::filesystem::path written(said.substr(15, said.size() - 16));
    std::ifstream in(written, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("---------------------------- Material ----------------------------"),
              std::string::npos);
}

TEST_F(BuiltInDebugMenusTest, AFailedWriteIsReportedAsSuch) {
    // The temporary stream closes at the end of the statement and leaves a plain file where a
    // directory is needed, so no report can be created below it.
    std::ofstream(folder_.string()) << "a file where the folder should be";
    VelmDebugMenu_AssetReport menu;
    const std::string said = menu.SaveReportToFile(folder_);
    EXPECT_EQ(said.rfind("File not saved to \"", 0), 0u) << said;
    EXPECT_EQ(log_.Errors().size(), 1u);
    std::filesystem::remove(folder_);
}

}  // namespace
