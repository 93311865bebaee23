// The game executable end to end: a screenshot of the render test scene, and a headless run
// that must leave SDL alone even when a display exists.

#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/data/SceneFile.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/render/MiningGameProcess.h"
#include "tests/platform/render/SceneTypes.h"
#include "tests/platform/render/TestDisplay.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

namespace fs = std::filesystem;
using Rgb = std::array<int, 3>;

constexpr int kWidth = 400;
constexpr int kHeight = 600;

class MiningGameAppTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterSceneTypes();
        game_ = MiningGame();
        ASSERT_TRUE(fs::exists(game_)) << game_ << " is not built (set VELM_MINING_GAME to its path)";
        dir_ = fs::temp_directory_path() / ("velm-app-test-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        WorldFixture::TearDown();
    }
    // Runs the game with `args`; returns its exit status and keeps its output in output_.
    int Run(const std::string& args) { return RunMiningGame(dir_, args, output_); }
    fs::path game_, dir_;
    std::string output_;
};

TEST_F(MiningGameAppTest, TheScreenshotShowsTheShapesTheBackgroundAndTheLabel) {
    VELM_REQUIRE_DISPLAY();
    const fs::path shot = dir_ / "out.png";
    ASSERT_EQ(Run("--scene RenderTest --screenshot '" + shot.string() + "' --frames 30 --screen 400x600"), 0)
        << output_;
    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(png, nullptr) << output_;
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    // Screen points (y up) to PNG rows (top first).
    auto at = [&](float x, float y) {
        const int px = std::clamp(static_cast<int>(x), 0, w - 1);
        const int row = std::clamp(h - 1 - static_cast<int>(y), 0, h - 1);
        const unsigned char* p =
            png +
            (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)) * 3;
        return Rgb{p[0], p[1], p[2]};
    };

    // Where things are, from the same scene laid out here at the same screen size.
    platform::Screen::SetSize(kWidth, kHeight);
    auto loaded = platform::SceneFile::Load("RenderTest");
    ASSERT_TRUE(loaded.ok()) << loaded.FirstError();
    platform::Canvas::UpdateLayoutAll();
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    platform::SceneObject* box = world().Find("Red Box");
    ASSERT_NE(box, nullptr);
    const platform::Vector3 boxOnScreen = camera->WorldToScreenPoint(box->transform().position());

    const Rgb red = at(boxOnScreen.x, boxOnScreen.y);
    EXPECT_GT(red[0], 120);
    EXPECT_LT(red[1], 60);
    EXPECT_LT(red[2], 60);
    // Above the ground and beside the shapes, below the panel: the camera's background.
    const Rgb sky = at(10, kHeight - 160);
    EXPECT_NEAR(sky[0], 26, 2);
    EXPECT_NEAR(sky[1], 51, 2);
    EXPECT_NEAR(sky[2], 102, 2);
    // The title panel is near black, with white text inside it.
    platform::SceneObject* label = world().Find("HUD/Title Panel/Title Label");
    ASSERT_NE(label, nullptr);
    const platform::Rect area = label->GetComponent<platform::RectTransform>()->screenRect();
    const Rgb panel = at(area.xMin() + 2, area.yMin() + 2);
    EXPECT_LT(panel[0] + panel[1] + panel[2], 45);
    int white = 0;
    for (float y = area.yMin(); y < area.yMax(); ++y)
        for (float x = area.xMin(); x < area.xMax(); ++x) {
            const Rgb p = at(x, y);
            white += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    EXPECT_GT(white, 200) << "no label text in " << area;
    stbi_image_free(png);
}

TEST_F(MiningGameAppTest, AHeadlessRunLeavesSdlAloneEvenWithADisplay) {
    std::string why;
    const bool display = EnsureDisplay(why);  // run with DISPLAY set when one can be had
    EXPECT_EQ(Run("--headless --scene RenderTest --frames 20"), 0) << output_;
    EXPECT_NE(output_.find("headless"), std::string::npos) << output_;
    EXPECT_EQ(output_.find("started SDL"), std::string::npos) << output_;
    if (!display) GTEST_SKIP() << "checked without a display only: " << why;
}

TEST_F(MiningGameAppTest, AScreenshotNeedsAWindow) {
    EXPECT_EQ(Run("--headless --screenshot x.png --frames 1"), 2);
    EXPECT_NE(output_.find("cannot be combined with --headless"), std::string::npos) << output_;
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(Run("--screenshot x.png"), 2);
    EXPECT_NE(output_.find("--screenshot needs a display"), std::string::npos) << output_;
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace velm::test
