#pragma once
// Scene files: JSON under assets/scenes/ ({"objects": [ object entries ]}, see ObjectReader).
// Loading builds every object first, then sets every field, then wakes the objects in
// hierarchy order. A malformed file loads nothing and reports what was wrong where.

#include <string>

#include "platform/data/DataError.h"
#include "platform/scene/Scene.h"

namespace platform {

enum class LoadSceneMode { Single, Additive };

struct SceneLoadResult {
    Scene* scene = nullptr;  // null on failure
    DataErrors errors;
    bool ok() const { return scene != nullptr; }
    // The first error as one line, or "" on success.
    std::string FirstError() const { return errors.empty() ? std::string() : errors.front().ToString(); }
    // The first error and the count of the others, as one line; "" on success.
    std::string Summary() const { return platform::Summary(errors); }
};

class SceneFile {
  public:
    // `nameOrPath`: a scene name under assets/scenes/ (with or without ".json") or a file path.
    // Single mode unloads every other loaded scene (objects marked to survive stay) and makes
    // the new one active. A failure logs one line (the Summary) unless `logErrors` is false, for
    // callers that report it themselves.
    static SceneLoadResult Load(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single,
                                bool logErrors = true);
    // The same from text already read (tests, bundles); `file` names it in errors.
    static SceneLoadResult LoadFromText(const std::string& text, const std::string& file,
                                        const std::string& sceneName,
                                        LoadSceneMode mode = LoadSceneMode::Single, bool logErrors = true);
    // The file a scene name refers to.
    static std::string Resolve(const std::string& nameOrPath);
};

}  // namespace platform
