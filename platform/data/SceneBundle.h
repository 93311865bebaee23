#pragma once
// A scene bundle: one zip archive holding a "version" entry (BUNDLE_FORMAT_VERSION), scenes
// ("scenes/<Name>.json") and templates ("templates/<Name>.json"). While open, its templates are
// found by name before the assets folder's; Unload releases them, keeping what was already
// loaded from them.
//
// Opening refuses, with an error: bytes that are not a zip archive, an archive without the
// version or with another one, entries whose names climb out of the bundle or whose sizes pass
// MAX_ENTRY_BYTES in all.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/SceneFile.h"

namespace platform {

class SceneBundle {
  public:
    static constexpr const char* LOG_TAG = "[SceneBundle] ";
    static constexpr int BUNDLE_FORMAT_VERSION = 1;
    static constexpr std::size_t MAX_ENTRY_BYTES = 64u << 20;

    // None, with `error` set, when the bytes are not a bundle of this format.
    static std::shared_ptr<SceneBundle> Open(const std::string& bytes, const std::string& name,
                                             std::string& error);
    static std::shared_ptr<SceneBundle> OpenFile(const std::string& path, std::string& error);
    // Writes a bundle of these entries (names relative to the bundle) with the version entry.
    static bool Write(const std::string& path, const std::map<std::string, std::string>& entries,
                      std::string& error);

    ~SceneBundle();
    SceneBundle(const SceneBundle&) = delete;
    SceneBundle& operator=(const SceneBundle&) = delete;

    const std::string& name() const { return name_; }
    std::vector<std::string> GetAllScenePaths() const;
    bool HasScene(const std::string& sceneName) const;
    std::optional<std::string> SceneText(const std::string& sceneName) const;
    // Loads one of its scenes; errors name the bundle and the entry.
    SceneLoadResult LoadScene(const std::string& sceneName, LoadSceneMode mode) const;
    // Releases the bundle's templates (loaded ones stay) and its place among the open bundles.
    void Unload();
    // The first open bundle that holds the scene, or none.
    static std::shared_ptr<SceneBundle> FindOpenWithScene(const std::string& sceneName);
    bool isUnloaded() const { return unloaded_; }

  private:
    SceneBundle() = default;
    std::string name_;
    std::map<std::string, std::string> entries_;
    bool unloaded_ = false;
};

}  // namespace platform
