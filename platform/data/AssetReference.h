#pragma once
// The one reader of references to loaded data by name: {"asset": name} names a data asset and
// {"template": name} a template, both under resources. Scene files and data assets both use it;
// each words its own error, since a scene file also has references by path.

#include <nlohmann/json.hpp>

namespace platform {

class Object;

struct AssetReference {
    enum class Kind { None, Asset, Template };
    // None when the value is not an object with an "asset" or "template" key.
    Kind kind = Kind::None;
    // What the name found; null when the name is not a string or nothing has it.
    Object* found = nullptr;
    // The named value as written, for messages.
    const nlohmann::json* name = nullptr;
};

AssetReference ResolveAssetReference(const nlohmann::json& reference);

}  // namespace platform
