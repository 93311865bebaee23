#pragma once
// Where the game's data lives: scenes, templates and resources under one "assets" folder.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class AssetsFolder {
  public:
    // VELM_ASSETS_DIR when set, else an "assets" folder found beside or above the executable,
    // else "assets" in the working directory.
    static std::filesystem::path Root();
    static void SetOverride(std::optional<std::filesystem::path> root);

    static std::filesystem::path Scenes() { return Root() / "scenes"; }
    static std::filesystem::path Templates() { return Root() / "templates"; }
    static std::filesystem::path Resources() { return Root() / "resources"; }

    // Reads a whole file; none when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
};

}  // namespace platform
