/*
 * Picks the per-user folder by falling through a chain of candidates, where the first usable one
 * wins. Resolve() reads the mutex-guarded override and then the environment; Path() builds on it
 * and goes to the disk. File system errors arrive as error codes and turn into an empty result
 * with a log line.
 */
#include "platform/prefs/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

std::mutex overrideMutex;
std::optional<std::filesystem::path> overridePath;

// Folds "unset" and "set but empty" into one case, so the callers fall through to the next
// candidate for both.
std::optional<std::string> NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

void DataFolder::SetOverride(std::filesystem::path path) {
    std::lock_guard lock(overrideMutex);
    overridePath = std::move(path);
}

void DataFolder::ClearOverride() {
    std::lock_guard lock(overrideMutex);
    overridePath.reset();
}

std::optional<std::filesystem::path> DataFolder::Resolve() {
    {
        std::lock_guard lock(overrideMutex);
        // The path is copied out under the lock, so a later SetOverride() cannot change what the
        // caller holds. An empty override falls through to the environment.
        if (overridePath && !overridePath->empty()) return *overridePath;
    }
    if (auto dir = NonEmptyVariable(ENVIRONMENT_VARIABLE)) return std::filesystem::path(*dir);
    if (auto xdg = NonEmptyVariable("XDG_DATA_HOME")) {
        std::filesystem::path base(*xdg);
        if (base.is_absolute()) return base / APPLICATION_FOLDER;
    }
    if (auto home = NonEmptyVariable("HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / APPLICATION_FOLDER;
    Log::Error(LOG_TAG, std::string("cannot find the data folder: none of --data-dir, ") +
                            ENVIRONMENT_VARIABLE + ", XDG_DATA_HOME or HOME is set");
    return std::nullopt;
}

std::optional<std::filesystem::path> DataFolder::Path() {
    auto folder = Resolve();
    if (!folder) return std::nullopt;
    std::error_code error;
    // A folder that is already there is not an error here.
    std::filesystem::create_directories(*folder, error);
    if (error) {
        Log::Error(LOG_TAG, "cannot create the data folder " + Quoted(*folder) + ": " + error.message());
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(*folder, error)) {
        Log::Error(LOG_TAG, "the data folder " + Quoted(*folder) + " is not a folder");
        return std::nullopt;
    }
    return folder;
}

}  // namespace platform
