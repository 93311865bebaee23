// "SYSTEM INFO" and its two sub-pages, "QUALITY" and "DEVICE ANALYSER", through the recording GUI
// on a fake device.

#include <gtest/gtest.h>

#include "framework/debug/VelmDebugMenu_SystemInfo.h"
#include "platform/data/QualitySettings.h"
#include "platform/device/DeviceInfo.h"
#include "tests/framework/debug/DebugMenuFixture.h"

namespace velm::test {
namespace {

// Puts a fake device and three quality levels in place, then checks the text and buttons of the
// system page and its two sub-pages against those known values. The two text columns are static
// and can be tested without a manager; the page tests create one and navigate through it. The
// device object is shared between the fixture and the platform's device source, so a test can
// count how often the pages read it. Tests that navigate look at the top page straight after a
// press, since the press itself changes it.
class SystemInfoMenuTest : public DebugMenuFixture {
  protected:
    void SetUp() override {
        DebugMenuFixture::SetUp();
        // The reference device of the analyser's own tests: scores 750, 1000, 1000, overall 916.67.
        platform::DeviceInformation info{6, 3000, 1024, "Model M", "System S"};
        // All properties are filled in before the fake is made from them; those left alone here
        // are the ones expected below as "False".
        info.deviceName = "host";
        info.deviceType = platform::DeviceType::Desktop;
        info.processorType = "CPU P";
        info.supportsGyroscope = true;
        platform::GraphicsDeviceProperties& g = info.graphics;
        g.deviceType = platform::GraphicsDeviceType::OpenGLCore;
        g.deviceName = "GPU G";
        g.deviceVendor = "Vendor V";
        g.deviceVersion = "OpenGL 3.3";
        g.deviceID = 7;
        g.deviceVendorID = 4318;
        g.shaderLevel = 33;
        g.maxTextureSize = 16384;
        g.npotSupport = platform::NPOTSupport::Full;
        g.supportedRenderTargetCount = 8;
        g.supports3DTextures = true;
        g.supportsShadows = true;
        device_ = std::make_shared<platform::FakeDeviceInfo>(info);
        platform::DeviceInfo::SetSource(device_);
        // The second argument is an index from zero, so "Medium" is current when a test starts.
        platform::QualitySettings::SetLevels({{"Low"}, {"Medium"}, {"High"}}, 1);
    }
    std::shared_ptr<platform::FakeDeviceInfo> device_;
};

TEST_F(SystemInfoMenuTest, BothColumnsNameEveryPropertyWithItsValue) {
    const std::string nl = VelmDebugMenu::NEW_LINE;
    // One "Name: value" per line, each closed by a line break, the last one included. The 6
    // processors and 3000 of memory come from the brace list in SetUp; booleans read "True" or
    // "False" and enums read by name.
    EXPECT_EQ(VelmDebugMenu_SystemInfo::GetLeftDebugText(),
              "DeviceModel: Model M" + nl + "DeviceName: host" + nl + "DeviceType: Desktop" + nl +
                  "MaxTextureSize: 16384" + nl + "NpotSupport: Full" + nl + "OperatingSystem: System S" + nl +
                  "ProcessorCount: 6" + nl + "ProcessorType: CPU P" + nl + "SystemMemorySize: 3000" + nl +
                  "SupportedRenderTargetCount: 8" + nl + "Supports3DTextures: True" + nl +
                  "SupportsAccelerometer: False" + nl + "SupportsComputeShaders: False" + nl +
                  "SupportsGyroscope: True" + nl);
    // Carries on where the left column stops, so the two together cover the properties without
    // overlap. The 1024 of graphics memory is the third number of the brace list.
    EXPECT_EQ(VelmDebugMenu_SystemInfo::GetRightDebugText(),
              "SupportsImageEffects: False" + nl + "SupportsLocationService: False" + nl +
                  "SupportsRenderTextures: False" + nl + "SupportsRenderToCubemap: False" + nl +
                  "SupportsShadows: True" + nl + "SupportsSparseTextures: False" + nl +
                  "SupportsVibration: False" + nl + "GraphicsDeviceID: 7" + nl + "GraphicsDeviceName: GPU G" +
                  nl + "GraphicsDeviceType: OpenGLCore" + nl + "GraphicsDeviceVendor: Vendor V" + nl +
                  "GraphicsDeviceVendorID: 4318" + nl + "GraphicsDeviceVersion: OpenGL 3.3" + nl +
                  "GraphicsMemorySize: 1024" + nl + "GraphicsMultiThreaded: False" + nl +
                  "GraphicsShaderLevel: 33" + nl);
}

TEST_F(SystemInfoMenuTest, WithoutARendererTheGraphicsDeviceIsTheNullDevice) {
    // Takes the fake away again, so what follows is no longer the data from SetUp. "Desktop" below
    // is therefore the answer of the platform itself, not of the fake.
    platform::DeviceInfo::SetSource(nullptr);
    const std::string right = VelmDebugMenu_SystemInfo::GetRightDebugText();
    // The line break is part of the search so that the whole value must match: without it,
    // "GraphicsDeviceType: Null" would also match any longer value starting with "Null".
    EXPECT_NE(right.find("GraphicsDeviceName: Null Device" + VelmDebugMenu::NEW_LINE), std::string::npos);
    EXPECT_NE(right.find("GraphicsDeviceType: Null" + VelmDebugMenu::NEW_LINE), std::string::npos);
    EXPECT_NE(VelmDebugMenu_SystemInfo::GetLeftDebugText().find("DeviceType: Desktop"), std::string::npos);
}

TEST_F(SystemInfoMenuTest, TheSubPagesHangUnderSystemInfo) {
    VelmDebugMenuManager& manager = CreateManager();
    std::shared_ptr<VelmDebugMenu> system = Root("SYSTEM INFO");
    ASSERT_NE(system, nullptr);
    // Sub-pages are not registered as root pages; they are reached through the buttons of their
    // parent, as the captions below show.
    EXPECT_EQ(Root("DEVICE ANALYSER"), nullptr);
    EXPECT_EQ(Root("QUALITY"), nullptr);
    EXPECT_EQ(Captions(*system), (std::vector<std::string>{"...", "QUALITY", "DEVICE ANALYSER"}));

    // Opens the menu at its main page, where the "SYSTEM INFO" button can be pressed.
    manager.OnShow();
    Pass();
    ASSERT_TRUE(Press("SYSTEM INFO"));
    Pass();
    EXPECT_EQ(gui().Texts(Kind::Label).front(), "SYSTEM INFO");
    const int readsBefore = device_->reads;  // the two columns read the device too
    ASSERT_TRUE(Press("DEVICE ANALYSER"));
    EXPECT_EQ(Top()->_debugMenuName(), "DEVICE ANALYSER");
    EXPECT_EQ(Captions(*Top()), (std::vector<std::string>{"...", "Refresh Info"}));
    const std::string nl = VelmDebugMenu::NEW_LINE;
    // The overall score is the mean cut down to a whole number: (750 + 1000 + 1000) / 3 = 916.67
    // gives 916, where rounding would give 917.
    const std::string scores = "OVERALL SCORE: 916" + nl + "Processor Score: 750" + nl + "RAM Score: 1000" +
                               nl + "Graphics RAM Score: 1000";
    EXPECT_EQ(Top()->_debugText(), scores);
    // Asks for the same text a second time, so the read count below covers two requests.
    ASSERT_TRUE(Press("Refresh Info"));
    EXPECT_EQ(Top()->_debugText(), scores);
    EXPECT_EQ(device_->reads, readsBefore + 1);  // worked out once, kept for later requests
    ASSERT_TRUE(Press("..."));
    EXPECT_EQ(Top()->_debugMenuName(), "SYSTEM INFO");
}

TEST_F(SystemInfoMenuTest, QualityButtonsMakeTheirLevelCurrent) {
    VelmDebugMenuManager& manager = CreateManager();
    // The concrete type is needed to get at the quality page, which Root cannot find.
    std::shared_ptr<VelmDebugMenu_SystemInfo> system =
        std::dynamic_pointer_cast<VelmDebugMenu_SystemInfo>(Root("SYSTEM INFO"));
    ASSERT_NE(system, nullptr);
    manager.NavigateTo(system->_pQualityMenu());
    Pass();
    EXPECT_EQ(Captions(*Top()), (std::vector<std::string>{"...", "Refresh Info", "Low", "Medium", "High"}));
    EXPECT_EQ(Top()->_debugText(), "Level:\tMedium");
    // The counter may already have moved before this point, so the test compares against its
    // present value rather than a fixed number.
    const std::uint64_t changes = platform::QualitySettings::changeCount();
    ASSERT_TRUE(Press("High"));
    // "High" is third in the list from SetUp, hence index 2.
    EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(platform::QualitySettings::changeCount(), changes + 1);
    // The text follows the press at once, without "Refresh Info".
    EXPECT_EQ(Top()->_debugText(), "Level:\tHigh");
    ASSERT_TRUE(Press("High"));  // already current: no change to apply
    EXPECT_EQ(platform::QualitySettings::changeCount(), changes + 1);
}

}  // namespace
}  // namespace velm::test
