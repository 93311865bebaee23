#pragma once
// Loading scenes by name (from an open scene bundle that holds one of that name, else from
// assets/scenes/) or by their index in the build's scene list (the text resource "SceneList",
// one name a line), at once or as an operation that finishes across frames. The scene named
// "Empty" is built in: loading it alone clears the world but for the objects that survive loads.

#include <memory>
#include <string>
#include <vector>

#include "platform/data/SceneBundle.h"
#include "platform/data/SceneFile.h"

namespace platform {

// A load or unload running across frames: it reads its input in the first frame after it was
// started and finishes in the next, reporting progress 0, 0.5, then 1.
class AsyncOperation {
  public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The scene loaded, once done; null for unloads and failures.
    Scene* scene() const { return scene_; }

  private:
    friend class SceneManager;
    friend class SceneLoadDriver;
    std::string sceneName;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool isUnload = false;
    int step = 0;
    std::string text;
    std::string file;
    bool done_ = false;
    float progress_ = 0;
    std::string error_;
    Scene* scene_ = nullptr;
};

class SceneManager {
  public:
    static constexpr const char* EMPTY_SCENE = "Empty";
    static constexpr const char* SCENE_LIST_RESOURCE = "SceneList";

    static SceneLoadResult LoadScene(const std::string& sceneName,
                                     LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& sceneName,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Drops what no loaded object or open bundle can use any more; finishes across frames.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // The build's scenes in order; empty without the resource.
    static std::vector<std::string> BuildSceneList();
    static Scene& GetActiveScene();

  private:
    // The text of a scene by name, or none with `error` set.
    friend class SceneLoadDriver;
    static bool ReadScene(const std::string& sceneName, std::string& text, std::string& file,
                          std::string& error);
};

}  // namespace platform
