// Debug drawing in a real window (a private Xvfb when no display is set): lines, a filled ring
// sector and a floating text reach the pixels where the camera sees them.

#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "framework/debug/DebugDraw.h"
#include "framework/debug/DebugFloatingText.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/WindowLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/platform/render/TestDisplay.h"
#include "tests/platform/render/TestWindow.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using Rgb = std::array<int, 3>;

// Draws a fixed debug picture from a component, runs the real window loop for three frames, and
// compares pixels of the saved screenshot with the colours given to the drawing calls. World
// points are turned into pixel positions by the camera that rendered them, so the checks follow
// the window size and camera placement. The fixture owns the window and the renderer and registers
// the renderer with the world, which must let go of it before it is destroyed. Colours are
// compared with a tolerance, and thin shapes are searched for in a small area instead of at one
// exact pixel.
constexpr int kWidth = 480;
constexpr int kHeight = 360;
// Must stay well apart from the shape colours, or a missing shape would pass as drawn. With a
// tolerance of 40 it does: its red is about 26 against 255 for the circle and the text, its green
// about 26 against 204 for the sector.
const Color kBackground{0.1f, 0.1f, 0.15f, 1.0f};
const Color kSectorFill{0.0f, 0.8f, 0.2f, 1.0f};
const Color kSectorEdge{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCircle{1.0f, 0.2f, 0.2f, 1.0f};
const Color kText{1.0f, 0.9f, 0.0f, 1.0f};

// Draws the same debug picture every frame, as game code does.
class DebugPicture : public platform::Component {
  public:
    // Not owned; the test sets it right after adding the component, before the loop runs the first
    // update.
    platform::Transform* camera = nullptr;
    void OnUpdate() override {
        // Centre x -2 and radius 1.5 put the right edge at x -0.5, the point the test searches
        // around.
        DebugDraw::DrawCircle(Vector3(-2, 0, 0), 1.5f, 0.2f, kCircle);
        DebugDraw::DrawBox(Vector3(-2, 0, 0), Vector3(0.5f, 0.5f, 0.5f), Color::cyan);
        DebugDraw::DrawPlane(Vector3(0, -2, 0), Vector3::up, 6, Color(0.5f, 0.5f, 0.5f, 1));
        DebugDraw::DrawCircleSectorImmediate(Vector3(2, 0, 0), platform::Quaternion::identity, 0.5f, 1.5f,
                                             0.3f, 2.6f, 0.2f, kSectorFill, kSectorEdge);
        DebugFloatingText::Draw(Vector3(0, 2, 0), Vector3::zero, "Debug text", kText, camera);
    }
};

class DebugDrawWindowTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        VELM_REQUIRE_DISPLAY();
        // A fatal failure inside the helper returns only from the helper. This wrapper stops SetUp
        // as well, so the renderer is not dereferenced when opening failed.
        ASSERT_NO_FATAL_FAILURE(velm::test::OpenTestWindow(kWidth, kHeight, window_, renderer_));
        world().AddSystem(*renderer_);
        auto& cameraGo = SceneObject::Create("Main Camera");
        cameraGo.tag(platform::Camera::MAIN_CAMERA_TAG);
        // Ten units back from the z = 0 plane in which the circle, the sector and the text are
        // placed.
        cameraGo.transform().position(Vector3(0, 0, -10));
        camera_ = &cameraGo.AddComponent<platform::Camera>();
        camera_->backgroundColor(kBackground);
        // Fog would blend the colours with its own and spoil the pixel comparison.
        platform::RenderSettings::fog(false);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped early, and then there may be no renderer.
        // Otherwise the world must drop its reference before the renderer goes, and the renderer
        // goes before the window it draws to.
        if (renderer_) world().RemoveSystem(*renderer_);
        world().Reset();
        renderer_.reset();
        window_.reset();
        WorldFixture::TearDown();
    }
    // Declared before the renderer because members are destroyed in reverse order, which keeps the
    // window alive longer.
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    platform::Camera* camera_ = nullptr;
};

TEST_F(DebugDrawWindowTest, LinesASectorAndAFloatingTextAppearWhereTheCameraSeesThem) {
    SceneObject::Create("Picture").AddComponent<DebugPicture>().camera = &camera_->transform();
    const char* kept = std::getenv("VELM_SCREENSHOT_DIR");
    const std::filesystem::path file =
        (kept != nullptr ? std::filesystem::path(kept) : std::filesystem::temp_directory_path()) /
        "debug-draw-window.png";
    platform::WindowLoopOptions options;
    options.limits.frames = 3;
    options.fixedFrameTime = true;
    options.screenshotFile = file.string();
    const platform::WindowLoopResult result = platform::WindowLoop::Run(*window_, *renderer_, options);
    ASSERT_TRUE(result.screenshotWritten) << result.error;

    int w = 0, h = 0, channels = 0;
    // The final 3 asks for three bytes per pixel whatever the file holds, and the offsets below
    // rely on it; "channels" only receives the file's own count.
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(png, nullptr);
    // Pixel at a world point, read from the image (rows top first).
    auto at = [&](const Vector3& world) {
        const Vector3 screen = camera_->WorldToScreenPoint(world);
        // Screen y counts up from the bottom while image rows count down from the top: with h =
        // 360, y = 100 is row 259. Nothing checks the range, so the point must lie inside the
        // view.
        const int x = static_cast<int>(screen.x), row = h - 1 - static_cast<int>(screen.y);
        const unsigned char* p =
            png +
            (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    auto near = [](const Rgb& a, const Color& c) {
        // Scales 0..1 to 0..255 with rounding: 0.8 becomes 204, so a green between 164 and 244 is
        // accepted.
        const int r = static_cast<int>(c.r * 255 + 0.5f), g = static_cast<int>(c.g * 255 + 0.5f),
                  b = static_cast<int>(c.b * 255 + 0.5f);
        return std::abs(a[0] - r) <= 40 && std::abs(a[1] - g) <= 40 && std::abs(a[2] - b) <= 40;
    };
    // Inside the ring sector, halfway between its radii and angles.
    const float mid = (0.3f + 2.6f) / 2;
    // The middle radius of 0.5 and 1.5 is 1, so the offset is just the cosine and sine of 1.45,
    // giving a point near (2.12, 0.99).
    EXPECT_TRUE(near(at(Vector3(2 + std::cos(mid), std::sin(mid), 0)), kSectorFill));
    // The origin lies in the gap between the circle, which ends at x -0.5, and the ring, which
    // begins at x 0.5.
    EXPECT_TRUE(near(at(Vector3(0, 0, 0)), kBackground));
    // Somewhere on the circle's rightmost segment, in the circle's colour.
    bool circleSeen = false;
    // The line is thin and may land a pixel or so beside the computed point, so a 5 by 5 block is
    // searched until one match is found.
    for (int dy = -2; dy <= 2 && !circleSeen; ++dy)
        for (int dx = -2; dx <= 2 && !circleSeen; ++dx) {
            const Vector3 s = camera_->WorldToScreenPoint(Vector3(-0.5f, 0, 0));
            const int x = static_cast<int>(s.x) + dx, row = h - 1 - static_cast<int>(s.y) + dy;
            const unsigned char* p = png + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                            static_cast<std::size_t>(x)) *
                                               3;
            circleSeen = near(Rgb{p[0], p[1], p[2]}, kCircle);
        }
    EXPECT_TRUE(circleSeen);
    // The text's glyphs around its anchor.
    const Vector3 anchor = camera_->WorldToScreenPoint(Vector3(0, 2, 0));
    // Counts matching pixels in a box of 101 by 17 around the anchor. A small minimum is enough,
    // since glyph shapes and their blended edges cannot be predicted exactly.
    int textPixels = 0;
    for (int row = h - 1 - static_cast<int>(anchor.y) - 8; row <= h - 1 - static_cast<int>(anchor.y) + 8;
         ++row)
        for (int x = static_cast<int>(anchor.x) - 50; x <= static_cast<int>(anchor.x) + 50; ++x) {
            const unsigned char* p = png + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                            static_cast<std::size_t>(x)) *
                                               3;
            if (near(Rgb{p[0], p[1], p[2]}, kText)) ++textPixels;
        }
    EXPECT_GT(textPixels, 20);
    // The checks after loading are EXPECTs, which do not return, so the image is freed and the
    // file removed even when one of them fails.
    stbi_image_free(png);
    if (kept == nullptr) std::filesystem::remove(file);
}

}  // namespace
}  // namespace velm::test
