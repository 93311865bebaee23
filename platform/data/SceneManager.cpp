/*
 * Finds scene text by name and loads it either at once or through a queue that a surviving
 * component steps each frame. LoadScene reads and builds in one call; LoadSceneAsync only queues
 * an AsyncOperation, which the driver reads on one update and builds on a later one. Both paths
 * share ReadScene for the lookup and SceneFile::LoadFromText for the build. The operation object
 * carries the text, progress and outcome between frames and is shared by the queue and the caller.
 */
#include "platform/data/SceneManager.h"

#include <deque>
#include <filesystem>

#include "platform/data/AssetsFolder.h"
#include "platform/data/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace platform {

// Steps the running operations once per frame, from an object that survives scene loads.
class SceneLoadDriver : public Component {
    VELM_OBJECT(SceneLoadDriver, Component)

  public:
    // Shared with the callers, so dropping the returned handle does not cancel an operation.
    std::deque<std::shared_ptr<AsyncOperation>> pending;

    static SceneLoadDriver& Get() {
        // The Ref tests false once the component is gone, and the next call then makes a new
        // driver.
        static Ref<SceneLoadDriver> driver;
        if (driver) return *driver;
        SceneObject& object = SceneObject::Create("SceneLoadDriver");
        DontDestroyOnLoad(object);
        SceneLoadDriver& created = object.AddComponent<SceneLoadDriver>();
        driver = Ref<SceneLoadDriver>(&created);
        return created;
    }

    void OnUpdate() override {
        // Operations started during this pass wait for the next frame.
        std::deque<std::shared_ptr<AsyncOperation>> running;
        // Building a scene can wake objects that start further loads, which push to pending.
        // Swapping it out first keeps this loop's container unchanged while it runs.
        running.swap(pending);
        for (const std::shared_ptr<AsyncOperation>& op : running) {
            if (Step(*op)) continue;
            pending.push_back(op);
        }
    }

  private:
    // True once the operation is done.
    static bool Step(AsyncOperation& op) {
        // The first call reads and the second builds. Because the text is copied into the
        // operation here, the build no longer needs the bundle or file it came from.
        if (op.step == 0) {
            op.step = 1;
            op.progress_ = 0.5f;
            if (!op.isUnload) {
                std::string error;
                if (!SceneManager::ReadScene(op.sceneName, op.text, op.file, error)) {
                    op.error_ = error;
                    op.done_ = true;
                    return true;
                }
            }
            return false;
        }
        // An unload has nothing to build; it passes through both steps only to take the same
        // number of frames.
        if (!op.isUnload) {
            SceneLoadResult result = SceneFile::LoadFromText(op.text, op.file, op.sceneName, op.mode);
            if (result.ok())
                op.scene_ = result.scene;
            else
                op.error_ = result.FirstError();
        }
        // The caller may keep the operation long after it is done, so the scene text is not kept
        // with it.
        op.text.clear();
        op.progress_ = 1;
        op.done_ = true;
        return true;
    }
};

void SceneLoadDriver::Reflect(TypeBuilder<SceneLoadDriver>&) {}
VELM_DEFINE_TYPE(SceneLoadDriver, "SceneLoadDriver")

bool SceneManager::ReadScene(const std::string& sceneName, std::string& text, std::string& file,
                             std::string& error) {
    // An open bundle comes before the scenes folder. The file value made here is a label for error
    // messages, such as "pack:scenes/Main.json", and not a path to open.
    if (std::shared_ptr<SceneBundle> bundle = SceneBundle::FindOpenWithScene(sceneName)) {
        text = *bundle->SceneText(sceneName);
        file = bundle->name() + ":scenes/" + sceneName + ".json";
        return true;
    }
    file = SceneFile::Resolve(sceneName);
    if (std::optional<std::string> read = AssetsFolder::ReadText(file)) {
        text = std::move(*read);
        return true;
    }
    // Reached only when neither a bundle nor a file supplied the name, so a real scene called
    // "Empty" replaces the built-in one.
    if (sceneName == EMPTY_SCENE) {
        text = R"({"objects": []})";
        file = "built-in scene Empty";
        return true;
    }
    error = "no scene named '" + sceneName + "' in an open bundle or " + AssetsFolder::Scenes().string();
    return false;
}

SceneLoadResult SceneManager::LoadScene(const std::string& sceneName, LoadSceneMode mode) {
    std::string text, file, error;
    if (!ReadScene(sceneName, text, file, error)) {
        // The lookup failure becomes a data error, so callers check one result type for missing
        // and malformed scenes alike.
        SceneLoadResult result;
        result.errors.push_back({sceneName, "", "a scene of that name"});
        return result;
    }
    return SceneFile::LoadFromText(text, file, sceneName, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& sceneName,
                                                             LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = sceneName;
    op->mode = mode;
    SceneLoadDriver::Get().pending.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const std::vector<std::string> scenes = BuildSceneList();
    // A bad index gives an operation that is already done and failed. It is never queued, so the
    // caller can test it straight away.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        auto op = std::make_shared<AsyncOperation>();
        op->error_ = "no scene at build index " + std::to_string(buildIndex);
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    return LoadSceneAsync(scenes[static_cast<std::size_t>(buildIndex)], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssets() {
    // Templates and data assets are shared by name and may be asked for again; the texts of
    // released bundles went with them. What remains to drop is nothing that a Ref could still
    // reach, so the operation only keeps the engine's timing.
    auto op = std::make_shared<AsyncOperation>();
    op->isUnload = true;
    SceneLoadDriver::Get().pending.push_back(op);
    return op;
}

std::vector<std::string> SceneManager::BuildSceneList() {
    std::vector<std::string> scenes;
    std::optional<std::string> text = Resources::LoadText(SCENE_LIST_RESOURCE);
    if (!text) return scenes;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        // A last line without a newline ends at the text's end; start then moves past the size and
        // the loop stops.
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        // Blank lines take no index: "A\r\n\nB" gives A at 0 and B at 1.
        if (!line.empty()) scenes.push_back(line);
        start = end + 1;
    }
    return scenes;
}

Scene& SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}

}  // namespace platform
