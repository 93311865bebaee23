/*
 * Shows the build's values as text, one labelled line each. The constructor registers the text
 * function with the base menu, and that function reads BrillBuildInfo anew on each call, so
 * nothing is cached here.
 */
#include "framework/debug/VelmDebugMenu_BuildInfo.h"

#include <utility>

#include "framework/debug/BrillBuildInfo.h"
#include "platform/text/ValueText.h"

VelmDebugMenu_BuildInfo::VelmDebugMenu_BuildInfo() : VelmDebugMenu(MENU_NAME) {
    AddInfoTextFunction(&VelmDebugMenu_BuildInfo::GetDebugText);
}

std::string VelmDebugMenu_BuildInfo::GetDebugText() {
    using B = BrillBuildInfo;
    // The array order is the order on the page; a value that is not a string, such as the split
    // flag, must go through ToText to fit the pair.
    const std::pair<const char*, std::string> lines[] = {
        {"AppName: ", B::_pAppName()},
        {"BambooVersion: ", B::_pBambooVersion()},
        {"BuildDate: ", B::_pBuildDate()},
        {"BuildId: ", B::_pBuildId()},
        {"BundleId: ", B::_pBundleId()},
        {"BundleVersion: ", B::_pBundleVersion()},
        {"Certificate: ", B::_pCertificate()},
        {"Defines: ", B::_pDefines()},
        {"DeviceCapabilities: ", B::_pDeviceCapabilities()},
        {"OsVersion: ", B::_pOsVersion()},
        {"Platform: ", B::_pPlatform()},
        {"ProjectCode: ", B::_pProjectCode()},
        {"SplitApk: ", platform::ToText(B::_pSplitApk())},
        {"Title: ", B::_pTitle()},
        {"Version: ", B::_pVersion()},
    };
    std::string text;
    for (const auto& [label, value] : lines)
        text += label + value + NEW_LINE;
    return text;
}
