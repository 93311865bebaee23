#pragma once
// Named resources under the assets folder: text (resources/<name>.txt), data assets
// (resources/<name>.json holding {"asset": "<Type>", "fields": {...}}) and templates
// (resources/<name>.json or templates/<name>.json holding one object entry). Loaded once and
// kept until the resources are cleared.

#include <optional>
#include <string>

#include "platform/data/DataError.h"
#include "platform/scene/Asset.h"
#include "platform/scene/SceneObject.h"

namespace platform {

class Resources {
  public:
    // A template tree that belongs to no scene; null when there is none (errors are logged).
    static SceneObject* LoadTemplate(const std::string& name);
    // A data asset of the given type; null when none or of another type.
    static Asset* LoadAsset(const std::string& name);
    template <class T>
    static T* Load(const std::string& name) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return LoadTemplate(name);
        } else {
            return dynamic_cast<T*>(LoadAsset(name));
        }
    }
    static std::optional<std::string> LoadText(const std::string& name);

    // The errors of the last failed load, for callers that must report them.
    static const DataErrors& lastErrors();
    // Template texts of an open scene bundle, found before the assets folder's; templates already
    // loaded from them stay loaded after removal.
    static void AddBundledTemplate(const std::string& name, std::string text);
    static void RemoveBundledTemplate(const std::string& name);
    // Forgets every loaded template and asset (their refs read as none).
    static void Clear();
    // Forgets the loaded templates and data assets that nothing refers to any more (no Ref to
    // them, or to any object or component of a template, outside the cache), unless marked
    // DontUnloadUnusedAsset; a later load reads them again. Returns how many it dropped.
    static int UnloadUnused();
};

}  // namespace platform
