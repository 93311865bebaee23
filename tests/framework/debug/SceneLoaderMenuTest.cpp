// "SCENE LOADER": a button per scene of the build list, each loading its scene by index.

#include <gtest/gtest.h>

#include "framework/debug/VelmDebugMenu_SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/scene/World.h"
#include "tests/framework/debug/DebugMenuFixture.h"

namespace velm::test {
namespace {

// Checks how scene paths become captions, then presses one scene's button and follows the load to
// the new active scene with the menu still open. The caption is a static conversion that needs no
// manager, while the loading test must create one before it can look up the page.
class SceneLoaderMenuTest : public DebugMenuFixture {};

TEST_F(SceneLoaderMenuTest, CaptionsAreTheScenesFileNamesWithoutExtension) {
    // Folders and the last extension are dropped, nothing more: "archive.v2.json" keeps its ".v2",
    // and a bare name stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"Game", "Game"},
        {"scenes/Level 2.json", "Level 2"},
        {"Assets/Scenes/Mine.unity", "Mine"},
        {"archive.v2.json", "archive.v2"},
    };
    for (const auto& [path, caption] : cases)
        EXPECT_EQ(VelmDebugMenu_SceneLoader::SceneCaption(path), caption) << path;
}

TEST_F(SceneLoaderMenuTest, AButtonPerBuildSceneLoadsItByIndex) {
    VelmDebugMenuManager& manager = CreateManager();
    std::shared_ptr<VelmDebugMenu> loader = Root("SCENE LOADER");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(Captions(*loader), (std::vector<std::string>{"...", "Empty", "Game"}));

    // A witness from before the load: once it cannot be found, the old scene's objects have been
    // replaced.
    platform::SceneObject::Create("Old");
    manager.NavigateTo(loader);
    Pass();
    ASSERT_TRUE(Press("Empty"));
    Frames(2);
    EXPECT_EQ(world().Find("Old"), nullptr);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "Empty");
    // The menu survives the load and still shows.
    ASSERT_TRUE(VelmDebugMenuManager::_pExists());
    EXPECT_EQ(Top(), loader);
}

}  // namespace
}  // namespace velm::test
