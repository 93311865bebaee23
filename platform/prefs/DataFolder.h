#pragma once
// The user's data folder, where the preferences and other per-user files live.
//
// Resolution order: the program's override (`--data-dir`), else $VELM_DATA_DIR, else
// $XDG_DATA_HOME/velm-mining, else $HOME/.local/share/velm-mining. Empty variables count as
// unset, and a relative $XDG_DATA_HOME is ignored, as the XDG base-directory rules say.

#include <filesystem>
#include <optional>

namespace platform {

class DataFolder {
  public:
    static constexpr const char* LOG_TAG = "[DataFolder] ";
    static constexpr const char* ENVIRONMENT_VARIABLE = "VELM_DATA_DIR";
    static constexpr const char* APPLICATION_FOLDER = "velm-mining";

    // Takes precedence over the environment until cleared. Thread-safe.
    static void SetOverride(std::filesystem::path path);
    static void ClearOverride();

    // Where the folder is, without touching the disk; none (with an error logged) when neither
    // an override nor any of the variables gives a place.
    static std::optional<std::filesystem::path> Resolve();

    // The resolved folder, created with its parents if missing; none, with an error logged,
    // when it cannot be created.
    static std::optional<std::filesystem::path> Path();
};

}  // namespace platform
