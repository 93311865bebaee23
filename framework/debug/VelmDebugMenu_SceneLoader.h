#pragma once
// "SCENE LOADER": one button per scene of the build's scene list, captioned with the scene's
// file name without extension; pressing one loads that scene by index in place of the loaded
// ones (finishing across the next frames, so the press never tears down the menu drawing it).

#include <memory>
#include <string>

#include "framework/debug/VelmDebugMenu.h"

namespace VelmDebugMenu_SceneLoader {

inline constexpr const char* MENU_NAME = "SCENE LOADER";

std::shared_ptr<VelmDebugMenu> Create();
// "Game" for "Game", "scenes/Level 2.json" or "Assets/Level 2.unity".
std::string SceneCaption(const std::string& scenePath);

}  // namespace VelmDebugMenu_SceneLoader
