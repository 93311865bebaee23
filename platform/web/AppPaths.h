#pragma once
// The device folders that downloads read and write, and the editor flag.
//
// - persistent data: the user's data folder (`--data-dir`, see DataFolder), for caches;
// - the package: the installed application, named by `dataPath()`; its streaming assets are the
//   folder `assets/streaming` and are addressed as "jar:file://" + dataPath() + "!/assets/<file>";
// - isEditor: always false in the game (there is no editor play mode here).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AppPaths {
  public:
    static constexpr const char* LOG_TAG = "[AppPaths] ";

    // The data folder without a trailing "/"; empty (with the folder's error logged) when none.
    static std::string persistentDataPath();
    // The package path (the assets folder's parent).
    static std::string dataPath();
    static std::filesystem::path streamingAssetsFolder();
    static bool isEditor() { return false; }

    // The file a "file://" URL or a "jar:file://<dataPath>!/assets/<file>" URL names; none for
    // any other form, for a jar URL of another package, and for a jar entry that leaves the
    // streaming assets (".." segments). The path is taken literally (no unescaping), as the
    // cache names it.
    static std::optional<std::filesystem::path> LocalFileForUrl(std::string_view url);
};

}  // namespace platform
