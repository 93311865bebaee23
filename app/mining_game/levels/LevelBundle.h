#pragma once
// The level chain from a level bundle (tools/content writes assets/bundles/levels.bundle): the
// bundle is fetched through a download request that keeps a copy under the data folder, so a
// later run without the server plays the same levels, and its "Levels" object takes the place
// of the game scene's own.

#include <memory>
#include <string>

#include "platform/data/SceneBundle.h"

namespace velm::app {

struct LevelBundle {
    // Kept open while the game runs: the levels' templates come from it.
    std::shared_ptr<platform::SceneBundle> bundle;
    // The game scene's text with the bundle's levels in it.
    std::string sceneText;
    int levelCount = 0;
    // "server" or "cache".
    std::string source;
    std::string error;  // empty on success
};

// Steps the (still empty) world in real time until the download ends or `timeoutSeconds` pass.
LevelBundle LoadLevelBundle(const std::string& url, const std::string& gameSceneText, double timeoutSeconds);

}  // namespace velm::app
