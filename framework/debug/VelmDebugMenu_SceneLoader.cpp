/*
 * Turns the build's scene list into a menu of load buttons. Create reads the list once, so the
 * menu keeps the scenes found at that moment.
 */
#include "framework/debug/VelmDebugMenu_SceneLoader.h"

#include <filesystem>
#include <vector>

#include "framework/debug/VelmDebugMenuButton.h"
#include "platform/data/SceneManager.h"

namespace VelmDebugMenu_SceneLoader {

std::string SceneCaption(const std::string& scenePath) {
    return std::filesystem::path(scenePath).stem().string();
}

std::shared_ptr<VelmDebugMenu> Create() {
    auto menu = std::make_shared<VelmDebugMenu>(MENU_NAME);
    const std::vector<std::string> scenes = platform::SceneManager::BuildSceneList();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        // The position in the list doubles as the scene's load index, so the list must not be
        // filtered or reordered here.
        const int index = static_cast<int>(i);
        menu->AddButton(std::make_shared<VelmDebugMenuButton>(*menu, SceneCaption(scenes[i]), [index] {
            platform::SceneManager::LoadSceneAsync(index, platform::LoadSceneMode::Single);
        }));
    }
    return menu;
}

}  // namespace VelmDebugMenu_SceneLoader
