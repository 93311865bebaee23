// What the renderer makes known while it lives: its shaders and materials in the census of
// loaded assets, its graphics device in the device information, and the swap interval of the
// current quality level once the level changes.

#include <SDL.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/data/QualitySettings.h"
#include "platform/device/DeviceInfo.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/LoadedAssets.h"
#include "tests/platform/render/TestDisplay.h"
#include "tests/platform/render/TestWindow.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

// Opens a 64 by 64 window with a renderer for each test and checks what global state shows while
// that renderer lives. The first two tests read the asset census or the device information,
// destroy the renderer by hand, and read again to see its entries gone. The third leaves the
// renderer alive and draws a frame after a quality change, since the new swap interval is applied
// during Render.
class RendererRegistrationTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        VELM_REQUIRE_DISPLAY();
        ASSERT_NO_FATAL_FAILURE(velm::test::OpenTestWindow(64, 64, window_, renderer_));
    }
    void TearDown() override {
        // The renderer goes before the window it draws into. A test may have reset it already, and
        // resetting an empty unique_ptr does nothing.
        renderer_.reset();
        window_.reset();
        WorldFixture::TearDown();
    }
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
};

template <class Records>
std::vector<std::string> Names(const Records& records) {
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(record.name);
    // Sorted so that the comparisons don't depend on the order in which the census lists its
    // records.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(RendererRegistrationTest, ShadersAndMaterialsAreInTheCensusWhileTheRendererLives) {
    platform::AssetCensus census = platform::LoadedAssets::Take();
    EXPECT_EQ(Names(census.shaders), (std::vector<std::string>{"Velm/Flat", "Velm/Lit", "Velm/Particles"}));
    EXPECT_EQ(Names(census.materials), (std::vector<std::string>{"Debug Lines", "Lit", "Particles"}));
    for (const auto& shader : census.shaders)
        EXPECT_GT(shader.memSize, 0) << shader.name;
    for (const auto& material : census.materials) {
        EXPECT_EQ(material.passCount, 1) << material.name;
        EXPECT_GT(material.memSize, 0) << material.name;
        // Searching backwards from position 0 can match at the very start alone, so a result of 0
        // means the name begins with "Velm/".
        EXPECT_EQ(material.shader.rfind("Velm/", 0), 0u) << material.name;
    }

    renderer_.reset();
    census = platform::LoadedAssets::Take();
    EXPECT_TRUE(census.shaders.empty());
    EXPECT_TRUE(census.materials.empty());
}

TEST_F(RendererRegistrationTest, TheGraphicsDeviceIsKnownWhileTheRendererLives) {
    platform::GraphicsDeviceProperties device = platform::DeviceInfo::Current().graphics;
    EXPECT_EQ(device.deviceType, platform::GraphicsDeviceType::OpenGLCore);
    EXPECT_FALSE(device.deviceName.empty());
    EXPECT_EQ(device.deviceVersion.rfind("OpenGL ", 0), 0u) << device.deviceVersion;
    EXPECT_GE(device.shaderLevel, 33);
    EXPECT_GE(device.maxTextureSize, 1024);
    EXPECT_GE(device.supportedRenderTargetCount, 1);

    renderer_.reset();
    // The variable holds a copy taken while the renderer lived, so the properties have to be
    // fetched again to see the change.
    device = platform::DeviceInfo::Current().graphics;
    EXPECT_EQ(device.deviceType, platform::GraphicsDeviceType::Null);
    EXPECT_EQ(device.deviceName, "Null Device");
}

TEST_F(RendererRegistrationTest, AQualityChangeSetsTheSwapInterval) {
    if (SDL_GL_SetSwapInterval(1) != 0 || SDL_GL_GetSwapInterval() != 1)
        GTEST_SKIP() << "this display has no swap interval to set";
    // The probe above leaves the interval at 1. Going back to 0 means the 1 read at the end must
    // come from the switch to the second level.
    SDL_GL_SetSwapInterval(0);
    platform::QualityLevel fast{"Fast"};
    fast.vSyncCount = 0;
    platform::QualityLevel smooth{"Smooth"};
    smooth.vSyncCount = 1;
    // Levels set anew count as a change: the next frame applies the current one.
    platform::QualitySettings::SetLevels({fast, smooth}, 0);
    renderer_->Render();
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
    platform::QualitySettings::SetQualityLevel(1);
    renderer_->Render();
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 1);
}

}  // namespace
}  // namespace velm::test
