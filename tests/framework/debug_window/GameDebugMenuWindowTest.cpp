// The game in a window with the debug menu opened by F12 over it, at its "Performance" page with
// the frame rate and the profiler switched on.

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "framework/debug/AssetLogger.h"
#include "framework/debug/MainProfiler.h"
#include "framework/debug/VelmDebugMenuButton.h"
#include "framework/debug/VelmDebugMenuManager.h"
#include "framework/debug/VelmDebugMenu_SceneHierarchy.h"
#include "game/DebugTools.h"
#include "game/Player.h"
#include "platform/data/SceneFile.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSource.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/EngineSystems.h"
#include "platform/runtime/WindowLoop.h"
#include "tests/platform/render/TestDisplay.h"
#include "tests/platform/render/TestWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

// Runs the real game scene in a window, opens the debug menu with a scripted F12 press, and takes
// a screenshot of one page per test. The fixture joins the window, renderer, scripted input and
// engine systems, and sends saved data to a temporary folder. Tests first open the menu over the
// running game, then move to their page by direct calls, set it up, and run more frames so that it
// is drawn. Most checks read the menu's own state; one looks at a pixel. The pieces depend on each
// other, so they must be taken down in reverse.
class GameDebugMenuWindowTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        VELM_REQUIRE_DISPLAY();
        // The profiler and the frame rate read the real time.
        world().SetClock(std::make_unique<platform::SystemClock>());
        // Set before the engine systems exist and the game runs, so that data saved during the
        // test lands in the temporary folder.
        platform::DataFolder::SetOverride(data_.path());
        ASSERT_NO_FATAL_FAILURE(velm::test::OpenTestWindow(540, 960, window_, renderer_));
        // The systems get a plain pointer to the renderer and do not own it, so they have to be
        // gone before it is. Silent output keeps the test from playing sound.
        systems_ =
            std::make_unique<platform::EngineSystems>(input_, platform::AudioOutput::Silent, renderer_.get());
    }
    void TearDown() override {
        // Scene objects go first, while the systems they run on still exist; then the systems, the
        // renderer they point to, and its window. The preferences are closed while the folder
        // override is still in force, and only then is the override lifted.
        world().Reset();
        systems_.reset();
        renderer_.reset();
        window_.reset();
        platform::Preferences::Close();
        platform::DataFolder::ClearOverride();
        WorldFixture::TearDown();
    }
    // Each call starts with fresh options but carries on with the same window and world, so the
    // frames of successive calls add up.
    platform::WindowLoopResult Run(int frames, const std::string& screenshot = {}) {
        platform::WindowLoopOptions options;
        options.limits.frames = frames;
        options.fixedFrameTime = true;
        options.screenshotFile = screenshot;
        return platform::WindowLoop::Run(*window_, *renderer_, options);
    }

    // The game after 30 frames, with the debug menu opened by F12.
    void OpenTheMenuOverTheGame() {
        ASSERT_TRUE(platform::SceneFile::Load("Game").ok());
        Run(30);
        // The key is down for exactly one frame and then released, so later frames do not see it
        // held.
        input_.SetKey(platform::KeyCode::F12, true);
        Run(1);
        input_.SetKey(platform::KeyCode::F12, false);
        ASSERT_TRUE(VelmDebugMenuManager::_pInstance()->_pIsOpen());
    }
    // Where a screenshot goes: VELM_SCREENSHOT_DIR keeps it for a look, else the test's folder.
    std::string ShotFile(const std::string& name) const {
        // Without the variable the picture goes to the temporary folder and disappears with it.
        const char* kept = std::getenv("VELM_SCREENSHOT_DIR");
        return ((kept != nullptr ? std::filesystem::path(kept) : data_.path()) / name).string();
    }

    // Declared first and so destroyed last, after everything that may still use files in it. The
    // input likewise comes before the systems that read it.
    TempFolder data_;
    platform::ScriptedInput input_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::EngineSystems> systems_;
};

TEST_F(GameDebugMenuWindowTest, F12OpensTheMenuOverTheRunningGame) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMenuOverTheGame());
    VelmDebugMenuManager* manager = VelmDebugMenuManager::_pInstance();
    // The built-in pages first, then the game's own.
    std::vector<std::string> captions;
    for (const auto& button : manager->_mainMenu()->_debugMenuButtons())
        captions.push_back(button->_buttonText());
    // The empty brackets show that the profiler is still off, which matters below, where it is
    // toggled rather than switched on.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"...", "PROFILER [ ]", "SYSTEM INFO", "BUILD INFO", "SCENE HIERARCHY",
                                        "SCENE LOADER", "ASSET REPORT", "Performance"}));

    // The page the main menu's button opens, with both switches on.
    GameDebugMenu* game = world().FindObjectOfType<GameDebugMenu>();
    ASSERT_NE(game, nullptr);
    manager->NavigateTo(game->menu());
    // Both calls flip a state, so they switch the displays on only because each starts out off.
    game->ToggleFrameRate();
    game->ToggleProfiler();
    game->menu()->Show(1);
    const std::string file = ShotFile("game-debug-menu.png");
    // Enough frames for the displays to have readings and for the page to be drawn before the
    // picture is checked.
    const platform::WindowLoopResult result = Run(40, file);
    ASSERT_TRUE(result.screenshotWritten) << result.error;
    EXPECT_TRUE(VelmEngine::MainProfiler::_pExisting()->_pIsEnabled());

    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(png, nullptr);
    // The information panel's translucent black darkens the game behind it.
    const int x = w / 2, row = h * 20 / 100;
    const unsigned char* p =
        png + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    // Compares the sum of the three channels with 240, an average of 80 each, so a single brighter
    // channel does not fail the check.
    EXPECT_LT(p[0] + p[1] + p[2], 3 * 80);
    stbi_image_free(png);
}

TEST_F(GameDebugMenuWindowTest, TheAssetReportOverTheRunningGame) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMenuOverTheGame());
    VelmDebugMenuManager* manager = VelmDebugMenuManager::_pInstance();
    std::shared_ptr<VelmDebugMenu> report;
    // Root pages are found by name here, as the test needs nothing beyond the base class.
    for (const auto& menu : VelmDebugMenuManager::_rootMenus())
        if (menu->_debugMenuName() == "ASSET REPORT") report = menu;
    ASSERT_NE(report, nullptr);
    manager->NavigateTo(report);
    VelmEngine::AssetLogger::SaveSnapshot(0);
    // The report is written to the page directly instead of through a button, and before the
    // frames run, so the screenshot contains it.
    report->_pInfoText(VelmEngine::AssetLogger::CreateSnapshot()->ToString(false));
    const platform::WindowLoopResult result = Run(10, ShotFile("asset-report.png"));
    ASSERT_TRUE(result.screenshotWritten) << result.error;
    // Only the section heading is looked for, since the meshes listed depend on the game's
    // content.
    EXPECT_NE(report->_debugText().find("---------------------------- Mesh ----------------------------"),
              std::string::npos);
}

TEST_F(GameDebugMenuWindowTest, TheInspectorOverTheRunningGame) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMenuOverTheGame());
    VelmDebugMenuManager* manager = VelmDebugMenuManager::_pInstance();
    std::shared_ptr<VelmDebugMenu_SceneHierarchy> hierarchy;
    // Searched by type rather than by name, because the calls below exist only on the hierarchy
    // page's own class.
    for (const auto& menu : VelmDebugMenuManager::_rootMenus())
        if (auto found = std::dynamic_pointer_cast<VelmDebugMenu_SceneHierarchy>(menu)) hierarchy = found;
    ASSERT_NE(hierarchy, nullptr);
    manager->NavigateTo(hierarchy);
    platform::SceneObject* miner = world().Find("Miner");
    ASSERT_NE(miner, nullptr);
    // Does by call what pressing "Miner" and then its component button would do: the object is
    // made current first, then the component is opened.
    hierarchy->SetCurrentObject(&miner->transform());
    PlayerController* player = miner->GetComponent<PlayerController>();
    ASSERT_NE(player, nullptr);
    hierarchy->ViewComponent(*player);
    const std::shared_ptr<VelmDebugMenu_SystemObject> inspector = hierarchy->_pComponentMenu();
    // The end of the navigation stack is the page now shown.
    ASSERT_EQ(manager->_navigationStack_().back(), inspector);
    EXPECT_EQ(inspector->_debugMenuName(), "Miner/PlayerController (PlayerController)");
    EXPECT_EQ(inspector->_debugText(), "Miner (PlayerController)");
    // Two buttons are fixed, so more than four means at least three for the component's contents.
    EXPECT_GT(inspector->_debugMenuButtons().size(), 4u);  // "...", "Refresh Info" and the fields

    // Only the writing of the picture is checked here; the page's content was checked above
    // through the menu's state.
    const platform::WindowLoopResult result = Run(10, ShotFile("component-inspector.png"));
    ASSERT_TRUE(result.screenshotWritten) << result.error;
}

}  // namespace
}  // namespace velm::test
