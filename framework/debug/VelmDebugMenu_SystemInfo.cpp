/*
 * Collects device, quality and benchmark values as text for a main page and two sub-pages. The
 * constructor registers text functions with the pages, so the values are read when those functions
 * are called. The quality buttons change the level and refresh their own page, while the analyser
 * page computes its scores on the first request and reuses them afterwards. The sub-pages are
 * built before the main page's buttons, which take them as arguments.
 */
#include "framework/debug/VelmDebugMenu_SystemInfo.h"

#include <utility>
#include <vector>

#include "framework/debug/VelmDebugMenuButton.h"
#include "platform/data/QualitySettings.h"
#include "platform/device/DeviceInfo.h"
#include "platform/text/ValueText.h"

namespace {

// Ends each entry with a line break, the last one included; an empty list gives an empty string.
std::string Lines(const std::vector<std::pair<const char*, std::string>>& lines) {
    std::string text;
    for (const auto& [label, value] : lines)
        text += label + value + VelmDebugMenu::NEW_LINE;
    return text;
}

}  // namespace

VelmDebugMenu_SystemInfo::VelmDebugMenu_SystemInfo() : VelmDebugMenu_TwoInfoColumns(MENU_NAME) {
    AddInfoTextFunction(&VelmDebugMenu_SystemInfo::GetLeftDebugText,
                        &VelmDebugMenu_SystemInfo::GetRightDebugText, false);

    _qualityMenu = std::make_shared<VelmDebugMenu>(QUALITY_MENU_NAME);
    _qualityMenu->AddInfoTextFunction(&VelmDebugMenu_SystemInfo::GetQualityOutput);
    // Names are read once here, and a name's position is the level passed to SetQualityLevel, so
    // the order must stay as delivered.
    const std::vector<std::string> levels = platform::QualitySettings::names();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A plain pointer, because a shared one captured by the button would let the menu own
        // itself through its own button and never be freed.
        VelmDebugMenu* quality = _qualityMenu.get();
        _qualityMenu->AddButton(std::make_shared<VelmDebugMenuButton>(*_qualityMenu, levels[i], [quality, i] {
            platform::QualitySettings::SetQualityLevel(static_cast<int>(i), true);
            // Must follow the level change, or the page would go on showing the previous level's
            // name.
            quality->RefreshText();
        }));
    }

    _deviceAnalyserMenu = std::make_shared<VelmDebugMenu>(DEVICE_ANALYSER_MENU_NAME);
    // The closure reads this object's analyser, so the sub-page must not ask for its text once
    // this menu is destroyed.
    _deviceAnalyserMenu->AddInfoTextFunction([this] { return GetDeviceAnalyserOutput(); });

    AddButton(std::make_shared<VelmDebugMenuButton>(*this, _qualityMenu));
    AddButton(std::make_shared<VelmDebugMenuButton>(*this, _deviceAnalyserMenu));
}

std::string VelmDebugMenu_SystemInfo::GetLeftDebugText() {
    const platform::DeviceInformation d = platform::DeviceInfo::Current();
    return Lines({
        {"DeviceModel: ", d.deviceModel},
        {"DeviceName: ", d.deviceName},
        {"DeviceType: ", platform::ToString(d.deviceType)},
        {"MaxTextureSize: ", std::to_string(d.graphics.maxTextureSize)},
        {"NpotSupport: ", platform::ToString(d.graphics.npotSupport)},
        {"OperatingSystem: ", d.operatingSystem},
        {"ProcessorCount: ", std::to_string(d.processorCount)},
        {"ProcessorType: ", d.processorType},
        {"SystemMemorySize: ", std::to_string(d.systemMemorySize)},
        {"SupportedRenderTargetCount: ", std::to_string(d.graphics.supportedRenderTargetCount)},
        {"Supports3DTextures: ", platform::ToText(d.graphics.supports3DTextures)},
        {"SupportsAccelerometer: ", platform::ToText(d.supportsAccelerometer)},
        {"SupportsComputeShaders: ", platform::ToText(d.graphics.supportsComputeShaders)},
        {"SupportsGyroscope: ", platform::ToText(d.supportsGyroscope)},
    });
}

std::string VelmDebugMenu_SystemInfo::GetRightDebugText() {
    const platform::DeviceInformation d = platform::DeviceInfo::Current();
    // Refers into the local copy d, so it is valid only within this function; the graphics memory
    // size below comes from d itself.
    const platform::GraphicsDeviceProperties& g = d.graphics;
    return Lines({
        {"SupportsImageEffects: ", platform::ToText(g.supportsImageEffects)},
        {"SupportsLocationService: ", platform::ToText(d.supportsLocationService)},
        {"SupportsRenderTextures: ", platform::ToText(g.supportsRenderTextures)},
        {"SupportsRenderToCubemap: ", platform::ToText(g.supportsRenderToCubemap)},
        {"SupportsShadows: ", platform::ToText(g.supportsShadows)},
        {"SupportsSparseTextures: ", platform::ToText(g.supportsSparseTextures)},
        {"SupportsVibration: ", platform::ToText(d.supportsVibration)},
        {"GraphicsDeviceID: ", std::to_string(g.deviceID)},
        {"GraphicsDeviceName: ", g.deviceName},
        {"GraphicsDeviceType: ", platform::ToString(g.deviceType)},
        {"GraphicsDeviceVendor: ", g.deviceVendor},
        {"GraphicsDeviceVendorID: ", std::to_string(g.deviceVendorID)},
        {"GraphicsDeviceVersion: ", g.deviceVersion},
        {"GraphicsMemorySize: ", std::to_string(d.graphicsMemorySize)},
        {"GraphicsMultiThreaded: ", platform::ToText(g.multiThreaded)},
        {"GraphicsShaderLevel: ", std::to_string(g.shaderLevel)},
    });
}

std::string VelmDebugMenu_SystemInfo::GetQualityOutput() {
    return "Level:\t" + platform::QualitySettings::current().name;
}

std::string VelmDebugMenu_SystemInfo::GetDeviceAnalyserOutput() {
    if (!analyser) {
        analyser = std::make_unique<DeviceAnalyser>();
        analyser->CalculateScores();
    }
    // The cast drops the fraction without rounding, so 87.9 shows as 87.
    const auto score = [](float value) { return std::to_string(static_cast<long long>(value)); };
    return "OVERALL SCORE: " + score(analyser->_pOverallScore()) + NEW_LINE +
           "Processor Score: " + score(analyser->_pProcessorScore()) + NEW_LINE +
           "RAM Score: " + score(analyser->_pRAMScore()) + NEW_LINE +
           "Graphics RAM Score: " + score(analyser->_pGraphicsRAMScore());
}
