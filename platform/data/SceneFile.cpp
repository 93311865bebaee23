/*
 * Turns a scene name or path into text, the text into detached object trees, and the trees into a
 * live scene. Load finds and reads the file, then hands over to LoadFromText, which does the rest.
 * Each stage adds to one error list, and the World is asked for a scene only once that list is
 * empty, so a bad file never costs the player the scenes already loaded.
 */
#include "platform/data/SceneFile.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/data/AssetsFolder.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectReader.h"
#include "platform/scene/World.h"

namespace platform {

// An existing regular file wins, even over a scene of the same name. Otherwise "Main" and
// "Main.json" both become Main.json in the scenes folder, while "a.b" becomes a.b.json because its
// extension is not ".json". The result may not exist; Load finds that out when it reads.
std::string SceneFile::Resolve(const std::string& nameOrPath) {
    std::filesystem::path p(nameOrPath);
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
    if (nameOrPath.find("..") != std::string::npos)
        return nameOrPath;  // never leaves the scenes folder by name
    std::filesystem::path inScenes = AssetsFolder::Scenes() / nameOrPath;
    if (inScenes.extension() != ".json") inScenes += ".json";
    return inScenes.string();
}

SceneLoadResult SceneFile::Load(const std::string& nameOrPath, LoadSceneMode mode, bool logErrors) {
    std::string file = Resolve(nameOrPath);
    auto text = AssetsFolder::ReadText(file);
    if (!text) {
        SceneLoadResult result;
        result.errors.push_back({file, "", "a readable scene file"});
        if (logErrors) Log::Error(result.Summary());
        return result;
    }
    return LoadFromText(*text, file, std::filesystem::path(file).stem().string(), mode, logErrors);
}

SceneLoadResult SceneFile::LoadFromText(const std::string& text, const std::string& file,
                                        const std::string& sceneName, LoadSceneMode mode, bool logErrors) {
    SceneLoadResult result;
    std::optional<nlohmann::json> parsed = JsonText::Parse(text, file, result.errors);
    nlohmann::json doc = parsed ? std::move(*parsed) : nlohmann::json();
    if (!parsed) {
        // the syntax error is already in the list
    } else if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        result.errors.push_back({file, "objects", "a list of object entries"});
    } else {
        // Each unknown key is an error, so one misspelt key stops the whole load.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "name")
                result.errors.push_back({file, it.key(), "\"objects\" or \"name\""});
    }
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (result.errors.empty()) {
        NestedDataLoad nested;
        ObjectReader reader(file);
        const auto& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // The index gives errors a place, such as "objects[2]". A null root is skipped and the
            // loop goes on, so one pass can report several bad entries.
            auto root = reader.Build(objects[i], "objects[" + std::to_string(i) + "]");
            if (root) roots.push_back(std::move(root));
        }
        std::vector<SceneObject*> rootPointers;
        for (auto& r : roots)
            rootPointers.push_back(r.get());
        reader.ApplyFields(rootPointers, false);
        result.errors = reader.errors();
    }
    if (!result.errors.empty()) {
        if (logErrors) Log::Error(result.Summary());
        return result;  // the detached trees are freed here; they never woke
    }

    World& world = World::Get();
    std::string name =
        doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>() : sceneName;
    // Collected before CreateScene, so the new scene cannot be among those unloaded.
    std::vector<Scene*> replaced;
    if (mode == LoadSceneMode::Single)
        for (Scene* loaded : world.loadedScenes())
            if (loaded != &world.persistentScene()) replaced.push_back(loaded);
    // The new scene exists before the old ones go, so no placeholder scene is left behind.
    Scene& scene = world.CreateScene(name, file);
    if (mode == LoadSceneMode::Single) {
        // Switching first means the active scene is not one of those being unloaded. Additive mode
        // skips this block.
        world.SetActiveScene(scene);
        for (Scene* old : replaced)
            world.UnloadScene(*old);
    }
    // Waking an object may destroy one still waiting its turn, so the wake loop goes through Refs
    // and checks for null. It starts only after every root is in the scene.
    std::vector<Ref<SceneObject>> placed;
    for (auto& r : roots) {
        placed.emplace_back(r.get());
        scene.AddRoot(std::move(r));
    }
    for (auto& r : placed)
        if (SceneObject* o = r.get(); o != nullptr && o->activeSelf()) world.OnActivationChanged(*o, true);
    result.scene = &scene;
    return result;
}

}  // namespace platform
