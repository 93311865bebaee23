// Meshes in a real window: a glTF mesh through a MeshRenderer, and a mesh drawn for one frame.

#include <array>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/RenderSettings.h"
#include "platform/math/Quaternion.h"
#include "platform/mesh/Graphics.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/Meshes.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/platform/render/TestDisplay.h"
#include "tests/platform/render/TestWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using Rgb = std::array<int, 3>;

constexpr int kWidth = 200;
constexpr int kHeight = 150;

class MeshRenderTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        VELM_REQUIRE_DISPLAY();
        ASSERT_NO_FATAL_FAILURE(velm::test::OpenTestWindow(kWidth, kHeight, window_, renderer_));
        world().AddSystem(*renderer_);
        auto& cameraGo = SceneObject::Create("Main Camera");
        cameraGo.tag(platform::Camera::MAIN_CAMERA_TAG);
        camera_ = &cameraGo.AddComponent<platform::Camera>();
        camera_->backgroundColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
        // Flat colours: full ambient light and a light that adds nothing.
        platform::RenderSettings::ambientLight(Color::white);
        SceneObject::Create("Sun").AddComponent<platform::Light>().intensity = 0.0f;
    }
    void TearDown() override {
        if (renderer_) world().RemoveSystem(*renderer_);
        world().Reset();
        renderer_.reset();
        window_.reset();
        WorldFixture::TearDown();
    }
    static Rgb Pixel(int x, int y) {
        unsigned char rgb[3] = {0, 0, 0};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    platform::Camera* camera_ = nullptr;
};

TEST_F(MeshRenderTest, AGltfMeshAndAOneFrameMeshShowTheirMaterials) {
    // The pyramid 4 units ahead, its base at y = -1 (the centre row is at its lower half), and a
    // second one drawn for this frame only, 1.5 units to the right.
    platform::Mesh* pyramid = platform::Meshes::Load("Pyramid");
    ASSERT_NE(pyramid, nullptr);
    SceneObject& shown = SceneObject::Create("Pyramid");
    shown.transform().position(Vector3(-0.8f, -1, 4));
    shown.transform().localScale(Vector3(1.5f, 1.5f, 1.5f));
    shown.AddComponent<platform::MeshFilter>().sharedMesh(pyramid);
    shown.AddComponent<platform::MeshRenderer>().sharedMaterials({{Color::red}, {Color::red}});

    struct Drawer : platform::Component {
        platform::Mesh* mesh = nullptr;
        void OnUpdate() override {
            platform::Graphics::DrawMesh(
                *mesh,
                platform::Matrix4x4::TRS(Vector3(1.2f, -1, 4), platform::Quaternion::identity, Vector3::one),
                {Color::green}, 0);
        }
    };
    SceneObject::Create("Drawer").AddComponent<Drawer>().mesh = pyramid;
    Frames(1);
    TempFolder folder;
    const auto shot = folder.path() / "meshes.png";
    std::string error;
    ASSERT_TRUE(platform::SaveBackBuffer(shot.string(), kWidth, kHeight, error)) << error;
    if (const char* keep = std::getenv("VELM_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);

    // 60 degrees of view at depth 4 span 4.62 units over 150 pixels: 32.5 pixels a unit.
    // The red pyramid's middle, x = -0.8, y = -0.5: pixel (100 - 26, 75 - 16).
    const Rgb red = Pixel(74, 62);
    EXPECT_GT(red[0], 200) << red[0] << "," << red[1] << "," << red[2];
    EXPECT_LT(red[1], 50);
    const Rgb green = Pixel(100 + 39, 62);
    EXPECT_GT(green[1], 200) << green[0] << "," << green[1] << "," << green[2];
    EXPECT_LT(green[0], 50);
    const Rgb sky = Pixel(100, 140);
    EXPECT_NEAR(sky[2], 153, 3);
}

}  // namespace
}  // namespace velm::test
