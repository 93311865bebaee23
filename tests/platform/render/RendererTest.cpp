// The renderer in a real window (a private Xvfb when no display is set): what reaches the pixels.

#include <SDL.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/RenderSettings.h"
#include "platform/data/AssetsFolder.h"
#include "platform/device/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/math/Quaternion.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/WindowLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/TestDisplay.h"
#include "tests/platform/render/TestWindow.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Color;
using platform::Quaternion;
using platform::Rect;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using Rgb = std::array<int, 3>;

// Renders small scenes into a 200 by 150 window and compares pixels read back through OpenGL with
// expected colours. The fixture registers the renderer as a system of the world, so stepping the
// world draws; FramePixel steps one frame and reads, while Pixel reads again from the frame
// already drawn. Shape places objects in the world and UiElement places them in canvas pixels.
// Tests start with white ambient light and a light of zero intensity, so objects show their own
// colour until a test changes the lighting. The last two tests go through WindowLoop instead.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
// As bytes this is (51, 102, 153): three different channels, so a swapped channel would show up.
const Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};

class RendererTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        VELM_REQUIRE_DISPLAY();
        platform::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = true;
        // A fatal failure inside the helper returns from the helper alone. This wrapper makes
        // SetUp return as well, before renderer_ is dereferenced below.
        ASSERT_NO_FATAL_FAILURE(velm::test::OpenTestWindow(options, window_, renderer_));
        world().AddSystem(*renderer_);

        auto& cameraGo = SceneObject::Create("Main Camera");
        cameraGo.tag(platform::Camera::MAIN_CAMERA_TAG);
        camera_ = &cameraGo.AddComponent<platform::Camera>();
        camera_->backgroundColor(kBackground);
        // Flat colours: full ambient light and a light that adds nothing.
        platform::RenderSettings::ambientLight(Color::white);
        light_ = &SceneObject::Create("Sun").AddComponent<platform::Light>();
        light_->intensity = 0.0f;
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped early, and then there may be no renderer to
        // unregister. Otherwise the world, which was handed a reference to it, must let go before
        // the renderer is destroyed. The scene is emptied while the renderer and its window still
        // exist.
        if (renderer_) world().RemoveSystem(*renderer_);
        world().Reset();
        renderer_.reset();
        window_.reset();
        WorldFixture::TearDown();
    }
    // Draws one frame and reads a pixel of it, (0, 0) being the bottom-left.
    Rgb FramePixel(int x, int y) {
        Frames(1);
        return Pixel(x, y);
    }
    static Rgb Pixel(int x, int y) {
        unsigned char rgb[3] = {0, 0, 0};
        // Reads the back buffer, where the frame was drawn, so it can be called repeatedly after
        // one Frames call.
        glReadBuffer(GL_BACK);
        // Rows are packed without padding. The setting stays in the OpenGL context, and the block
        // read in the canvas test relies on it.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }
    static Rgb Bytes(const Color& c) {
        // Adding 0.5 before the cast rounds to the nearest byte: 0.15 * 255 = 38.25 gives 38, and
        // 0.5 * 255 = 127.5 gives 128. Channels are expected in 0 to 1, as nothing is clamped
        // here.
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }
    // Compares channel by channel; the default tolerance of 2 levels absorbs rounding in blending
    // and lighting.
    static void ExpectColour(const Rgb& actual, const Rgb& expected, int tolerance = 2) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(actual[i], expected[i], tolerance)
                << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << "), expected ("
                << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
    }
    platform::ShapeRenderer& Shape(platform::ShapeType type, const Vector3& position, const Color& colour) {
        auto& go = SceneObject::Create("Shape");
        go.transform().position(position);
        auto& shape = go.AddComponent<platform::ShapeRenderer>();
        shape.shape = type;
        shape.color = colour;
        // Two units along each axis, so a box at z 5 has its near face at z 4. Tests that need
        // another size overwrite it on the returned reference.
        shape.size = {2, 2, 2};
        return shape;
    }
    // A root canvas with one element anchored at the bottom-left corner.
    SceneObject& UiElement(const Rect& rect) {
        // The canvas is made on first use and shared by later elements of the same test.
        if (canvas_ == nullptr) canvas_ = &SceneObject::Create("Canvas");
        if (canvas_->GetComponent<platform::Canvas>() == nullptr) canvas_->AddComponent<platform::Canvas>();
        auto& element = SceneObject::Create("Element");
        element.transform().SetParent(&canvas_->transform(), false);
        auto& layout = element.AddComponent<platform::RectTransform>();
        // With both anchors and the pivot at (0, 0), the size is the plain width and height, and
        // the position is the offset of the element's bottom-left corner from the canvas's.
        // Rect(100, 40, 90, 60) thus covers x 100 to 190 and y 40 to 100, counted upwards as in
        // glReadPixels.
        layout.anchorMin({0, 0});
        layout.anchorMax({0, 0});
        layout.pivot({0, 0});
        layout.sizeDelta({rect.width, rect.height});
        layout.anchoredPosition({rect.x, rect.y});
        return element;
    }
    // Declared before renderer_, because members are destroyed in reverse order and the window
    // must outlast the renderer.
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    // These three point to objects of the world and own nothing; they dangle once the object is
    // destroyed or the world is reset.
    platform::Camera* camera_ = nullptr;
    platform::Light* light_ = nullptr;
    SceneObject* canvas_ = nullptr;
};

TEST_F(RendererTest, TheWindowSetsTheScreenSizeAndUsesTheDejaVuFont) {
    EXPECT_EQ(platform::Screen::width(), kWidth);
    EXPECT_EQ(platform::Screen::height(), kHeight);
    EXPECT_TRUE(renderer_->usesDejaVu());
    EXPECT_EQ(platform::Renderer::current(), renderer_.get());
}

TEST_F(RendererTest, ResizingTheWindowResizesTheScreen) {
    SDL_SetWindowSize(window_->sdlWindow(), 160, 120);
    // The new size arrives as a window event, possibly some time after the request, so events are
    // pumped until it shows, for at most 200 * 5 ms = 1 second.
    for (int i = 0; i < 200 && platform::Screen::width() != 160; ++i) {
        SDL_Delay(5);
        window_->PumpEvents();
    }
    EXPECT_EQ(platform::Screen::width(), 160);
    EXPECT_EQ(platform::Screen::height(), 120);
    EXPECT_EQ(window_->width(), 160);
}

TEST_F(RendererTest, WithoutAMainCameraTheFrameIsClearedAndTheOverlayStillDrawn) {
    // camera_ dangles from here on, so this test must not use it again.
    platform::DestroyImmediate(camera_->sceneObject());
    UiElement(Rect(0, 0, 30, 20)).AddComponent<platform::Image>().color(Color::magenta);
    ExpectColour(FramePixel(5, 5), {255, 0, 255});
    ExpectColour(Pixel(100, 100), {0, 0, 0});
    // Together with the frame drawn by FramePixel this makes three frames without a camera, yet a
    // single warning is expected.
    Frames(2);
    EXPECT_EQ(log_.Warnings(),
              (std::vector<std::string>{"[Renderer] no camera tagged \"MainCamera\": nothing to draw"}));
}

TEST_F(RendererTest, TheDebugGuiDrawsOverTheCanvasFromTheTopLeft) {
    UiElement(Rect(0, 0, kWidth, kHeight)).AddComponent<platform::Image>().color(Color::magenta);
    platform::GuiStyle style;
    style.background = Color::green;
    platform::Gui::onGui() += platform::Delegate<void()>([&style] {
        platform::Gui::Box(Rect(10, 10, 40, 30), "", style);  // GUI pixels: y down from the top
    });
    Frames(1);
    // OpenGL counts rows from the bottom: the row 20 below the top is 150 - 1 - 20 = 129, inside
    // the box, which spans 10 to 40 from the top. The next check reads 20 from the bottom, where a
    // box drawn upside down would have landed.
    ExpectColour(Pixel(20, kHeight - 1 - 20), {0, 255, 0});
    ExpectColour(Pixel(20, 20), {255, 0, 255});
}

TEST_F(RendererTest, ShapesShowTheirColourOverTheCameraBackground) {
    Shape(platform::ShapeType::Box, {0, 0, 5}, Color::red);
    ExpectColour(FramePixel(kWidth / 2, kHeight / 2), {255, 0, 0});
    ExpectColour(Pixel(2, 2), Bytes(kBackground));
    // Each kind is drawn, centred on its position.
    const std::pair<platform::ShapeType, Color> kinds[] = {{platform::ShapeType::Sphere, Color::green},
                                                           {platform::ShapeType::Cylinder, Color::blue},
                                                           {platform::ShapeType::Capsule, Color(1, 1, 0, 1)}};
    for (auto [kind, colour] : kinds) {
        // The previous shape is removed first. It stands at the same place and would hide the new
        // one, and with one shape alive the search can't find the wrong one.
        platform::DestroyImmediate(world().FindObjectOfType<platform::ShapeRenderer>()->sceneObject());
        Shape(kind, {0, 0, 5}, colour);
        ExpectColour(FramePixel(kWidth / 2, kHeight / 2), Bytes(colour));
    }
}

TEST_F(RendererTest, TheDirectionalLightAndTheAmbientLightAddUp) {
    Shape(platform::ShapeType::Box, {0, 0, 5}, Color(1, 0.5f, 0.25f, 1));
    platform::RenderSettings::ambientLight(Color(0.2f, 0.2f, 0.2f, 1));
    light_->intensity = 1.0f;
    struct Case {
        Vector3 lightEuler;
        float brightness;
    };
    // The face towards the camera looks along -z: a light travelling along +z hits it square on.
    const Case cases[] = {{{0, 0, 0}, 1.2f}, {{0, 180, 0}, 0.2f}, {{0, 60, 0}, 0.7f}};
    for (const Case& c : cases) {
        light_->transform().rotation(Quaternion::Euler(c.lightEuler));
        const float b = std::min(c.brightness, 10.0f);
        // The clamp comes after the multiplication by the shape's colour. At brightness 1.2 red
        // stops at 1, but green still rises to 0.6 and blue to 0.3.
        ExpectColour(FramePixel(kWidth / 2, kHeight / 2),
                     Bytes(Color(std::min(1.0f, b), std::min(1.0f, 0.5f * b), std::min(1.0f, 0.25f * b), 1)));
    }
}

TEST_F(RendererTest, WithBackFacesCulledEveryShapeShowsItsLitOutsideFromEverySide) {
    // Lit square on by a light travelling along +z, grey 0.5 shows 0.5 * (0.2 + 1) = 153 where the
    // outside faces the camera; the inside of the far side would show only the ambient 0.1 (26).
    platform::RenderSettings::ambientLight(Color(0.2f, 0.2f, 0.2f, 1));
    light_->intensity = 1.0f;
    // Quarter turns about y and x that bring the six sides of a box to the camera one after
    // another.
    const Vector3 turns[] = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, -90, 0}, {90, 0, 0}, {-90, 0, 0}};
    const Vector3 scales[] = {{1, 1, 1}, {-1, 1, 1}};  // the second turns the mesh inside out
    for (platform::ShapeType kind : {platform::ShapeType::Box, platform::ShapeType::Sphere,
                                     platform::ShapeType::Cylinder, platform::ShapeType::Capsule}) {
        auto& shape = Shape(kind, {0, 0, 5}, Color(0.5f, 0.5f, 0.5f, 1));
        for (const Vector3& scale : scales) {
            // A negative x scale reverses the winding of the triangles on the screen. If the
            // culled side did not change with it, the near wall would vanish and the dim inside of
            // the far wall would show.
            shape.transform().localScale(scale);
            for (const Vector3& turn : turns) {
                shape.transform().rotation(Quaternion::Euler(turn));
                SCOPED_TRACE(std::string(platform::ToString(kind)) + " turned " + std::to_string(turn.x) +
                             ", " + std::to_string(turn.y) + " scaled " + std::to_string(scale.x));
                ExpectColour(FramePixel(kWidth / 2, kHeight / 2), {153, 153, 153});
            }
        }
        platform::DestroyImmediate(shape.sceneObject());
    }
}

TEST_F(RendererTest, FromInsideAClosedShapeNothingIsSeenUnlessItIsDoubleSided) {
    auto& shell = Shape(platform::ShapeType::Sphere, Vector3::zero, Color::red);
    // A radius of 10 around the origin puts the camera inside, where it sees the back faces alone;
    // these are culled until doubleSided is set.
    shell.size = {20, 20, 20};
    ExpectColour(FramePixel(kWidth / 2, kHeight / 2), Bytes(kBackground));
    shell.doubleSided = true;
    ExpectColour(FramePixel(kWidth / 2, kHeight / 2), {255, 0, 0});
}

TEST_F(RendererTest, ASeeThroughClosedShapeShowsItsFarSideThroughItsNearSide) {
    // Two layers of half-transparent red over the background: 0.5 red over it for the far side,
    // then 0.5 red over that: 0.75 red + 0.25 background = (0.8, 0.1, 0.15).
    Shape(platform::ShapeType::Box, {0, 0, 5}, Color(1, 0, 0, 0.5f));
    // With a single layer the result would be (0.6, 0.2, 0.3), so this fails if the far side is
    // culled or hidden by the depth of the near side.
    ExpectColour(FramePixel(kWidth / 2, kHeight / 2), Bytes(Color(0.8f, 0.1f, 0.15f, 1)));
}

TEST_F(RendererTest, ASoftEdgedDiscFadesFromItsMiddleToNothingAtItsOutline) {
    // A flat black disc of radius 1 facing the camera, alpha 0.5, fading over its whole radius:
    // alpha 0.5 * (1 - smoothstep(0, 1, r)) at r, through its two faces (1 - (1 - a)^2 of black
    // over the background): at r = 0 a = 0.5, a quarter of the background shows; at r = 0.5
    // a = 0.25, 0.5625 of it; beyond the outline all of it.
    auto& disc = Shape(platform::ShapeType::Cylinder, {0, 0, 5}, Color(0, 0, 0, 0.5f));
    disc.size = {2, 0.01f, 2};
    // The cylinder's axis runs along y; the turn points it at the camera, so the round cap is seen
    // face on.
    disc.transform().rotation(Quaternion::Euler(-90, 0, 0));
    disc.softEdge = 1.0f;
    struct Case {
        float r;
        float background;
    };
    Frames(1);
    for (const Case& c : {Case{0.0f, 0.25f}, Case{0.5f, 0.5625f}, Case{1.2f, 1.0f}}) {
        SCOPED_TRACE(c.r);
        // Projecting the point finds the pixel for a given r without repeating the camera's
        // numbers here. The cast drops the fraction, so the pixel lies slightly off r; as the
        // alpha changes along r, the tolerance is raised to 4.
        const Vector3 at = camera_->WorldToScreenPoint({c.r, 0, 5});
        ExpectColour(Pixel(static_cast<int>(at.x), static_cast<int>(at.y)),
                     Bytes(Color(kBackground.r * c.background, kBackground.g * c.background,
                                 kBackground.b * c.background, 1)),
                     4);
    }
    // Without the soft edge the disc is as dark to its outline.
    disc.softEdge = 0.0f;
    Frames(1);
    // At r = 0.9 a full fade would leave an alpha of about 0.014 and show some 97% of the
    // background. Without the fade a quarter of it shows, as in the middle.
    const Vector3 nearOutline = camera_->WorldToScreenPoint({0.9f, 0, 5});
    ExpectColour(Pixel(static_cast<int>(nearOutline.x), static_cast<int>(nearOutline.y)),
                 Bytes(Color(kBackground.r * 0.25f, kBackground.g * 0.25f, kBackground.b * 0.25f, 1)));
}

TEST_F(RendererTest, FogBlendsTowardsTheFogColourWithDepth) {
    Shape(platform::ShapeType::Box, {0, 0, 5}, Color::red);  // front face 4 in front of the camera
    platform::RenderSettings::fog(true);
    platform::RenderSettings::fogColor(Color::blue);
    platform::RenderSettings::fogStartDistance(0);
    platform::RenderSettings::fogEndDistance(10);
    // The fog share at depth 4 is (4 - 0) / (10 - 0) = 0.4, leaving 0.6 of the red.
    ExpectColour(FramePixel(kWidth / 2, kHeight / 2), Bytes(Color(0.6f, 0, 0.4f, 1)));
    // The face at depth 4 now lies beyond the end of the fog, so the share stops at 1 and nothing
    // of the red is left.
    platform::RenderSettings::fogEndDistance(3);
    ExpectColour(FramePixel(kWidth / 2, kHeight / 2), Bytes(Color::blue));
}

TEST_F(RendererTest, ParticlesAreDrawnAsCameraFacingQuads) {
    auto& go = SceneObject::Create("Sparks");
    go.transform().position({0, 0, 5});
    auto& sparks = go.AddComponent<platform::ParticleSystem>();
    // No particles come by themselves. The one from Emit has no speed and no spawn radius, so it
    // stays at the object's position, and its 10 second lifetime outlasts the frame.
    sparks.emission.rateOverTime = 0;
    sparks.main.startSpeed = 0.0f;
    sparks.main.startSize = 2.0f;
    sparks.main.startLifetime = 10.0f;
    sparks.main.startColor = Color::green;
    sparks.shape.radius = 0;
    sparks.Emit(1);
    ExpectColour(FramePixel(kWidth / 2, kHeight / 2), {0, 255, 0});
    ExpectColour(Pixel(2, 2), Bytes(kBackground));
}

TEST_F(RendererTest, TheCanvasIsPaintedOverTheSceneWithYUp) {
    Shape(platform::ShapeType::Box, {0, 0, 3}, Color::red).size = {10, 10,
                                                                   2};  // fills the view behind the UI
    UiElement(Rect(0, 0, 30, 20)).AddComponent<platform::Image>().color(Color::magenta);
    auto& label = UiElement(Rect(100, 40, 90, 60)).AddComponent<platform::Text>();
    label.text("W");
    label.fontSize(50);
    label.color(Color::white);
    label.alignment(platform::TextAnchor::MiddleCenter);
    Frames(1);
    ExpectColour(Pixel(5, 5), {255, 0, 255});
    ExpectColour(Pixel(5, 25), {255, 0, 0});  // just above the image: the scene
    // The label's glyph covers part of its rectangle in white.
    int white = 0;
    // Room for 60 rows of 90 * 3 = 270 bytes. That isn't a multiple of 4, so the default alignment
    // would pad the rows and write past the end; the Pixel calls above have set it to 1.
    std::vector<unsigned char> block(90 * 60 * 3);
    glReadPixels(100, 40, 90, 60, GL_RGB, GL_UNSIGNED_BYTE, block.data());
    for (std::size_t i = 0; i + 2 < block.size(); i += 3)
        white += block[i + 1] > 200 && block[i + 2] > 200;
    EXPECT_GT(white, 50);
}

TEST_F(RendererTest, SpritesShowTheirImageTheRightWayUpOrTheirColourWhenItIsMissing) {
    // A 2 x 2 image: red on top, blue below.
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "velm-render-test-assets";
    std::filesystem::create_directories(assets / "sprites");
    const std::vector<std::uint8_t> pixels{255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    std::string error;
    ASSERT_TRUE(platform::WritePng((assets / "sprites" / "flag.png").string(), pixels, 2, 2, error)) << error;
    // Just EXPECT checks follow, so a failed one still reaches the lines at the end that lift the
    // override and delete the folder.
    platform::AssetsFolder::SetOverride(assets);

    UiElement(Rect(0, 0, 40, 40)).AddComponent<platform::Image>().sprite(platform::Sprite("flag.png"));
    platform::Sprite missing("nowhere.png");
    missing.color = Color::green;
    UiElement(Rect(100, 0, 20, 20)).AddComponent<platform::Image>().sprite(missing);
    Frames(1);
    // The image is stretched to 40 by 40, with the colours meeting at y 20. Both samples keep well
    // away from there, where texture filtering could mix them.
    ExpectColour(Pixel(20, 35), {255, 0, 0});
    ExpectColour(Pixel(20, 5), {0, 0, 255});
    ExpectColour(Pixel(110, 10), {0, 255, 0});
    Frames(1);  // the missing file is reported once
    int reports = 0;
    for (const std::string& line : log_.Warnings())
        reports += line.find("nowhere.png") != std::string::npos;
    EXPECT_EQ(reports, 1);

    // The override is static and would otherwise carry over into later tests, pointing at a folder
    // that is about to be deleted.
    platform::AssetsFolder::SetOverride(std::nullopt);
    std::filesystem::remove_all(assets);
}

TEST_F(RendererTest, AScreenshotIsTheFrameWithItsTopRowFirst) {
    UiElement(Rect(0, 0, 30, 20)).AddComponent<platform::Image>().color(Color::magenta);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velm-render-test-shot.png";
    platform::WindowLoopOptions options;
    options.limits.frames = 3;
    options.fixedFrameTime = true;
    options.screenshotFile = file.string();
    const platform::WindowLoopResult result = platform::WindowLoop::Run(*window_, *renderer_, options);
    ASSERT_TRUE(result.screenshotWritten) << result.error;
    EXPECT_EQ(result.stats.frames, 3);

    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    // Looks up a pixel by row from the top of the file. stbi_load was asked for 3 channels, so a
    // pixel takes 3 bytes whatever the file holds.
    auto at = [&](int x, int row) {
        const unsigned char* p =
            png +
            (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    // Row 150 - 1 - 5 = 144 is the frame's y 5, inside the 20 pixel high image; a file written
    // bottom row first would have it at row 5.
    ExpectColour(at(5, h - 1 - 5), {255, 0, 255});  // the bottom rows come last
    ExpectColour(at(5, 5), Bytes(kBackground));
    stbi_image_free(png);
    std::filesystem::remove(file);
}

TEST_F(RendererTest, ClosingTheWindowEndsTheLoopWithoutAScreenshot) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The event is queued before the loop starts, so the loop has to notice it before drawing the
    // first of its 100 frames.
    SDL_PushEvent(&quit);
    platform::WindowLoopOptions options;
    options.limits.frames = 100;
    options.screenshotFile = (std::filesystem::temp_directory_path() / "velm-never-written.png").string();
    const platform::WindowLoopResult result = platform::WindowLoop::Run(*window_, *renderer_, options);
    EXPECT_TRUE(platform::Application::quitRequested());
    EXPECT_EQ(result.stats.frames, 0);
    EXPECT_FALSE(result.screenshotWritten);
    EXPECT_EQ(result.error, "no frame was drawn");
}

}  // namespace
}  // namespace velm::test
