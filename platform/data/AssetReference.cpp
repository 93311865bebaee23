/*
 * Turns a JSON reference into a kind, a name and the loaded object.
 */
#include "platform/data/AssetReference.h"

#include "platform/data/Resources.h"
#include "platform/scene/Asset.h"
#include "platform/scene/SceneObject.h"

namespace platform {

AssetReference ResolveAssetReference(const nlohmann::json& reference) {
    AssetReference result;
    if (!reference.is_object()) return result;
    // With both keys present, "asset" wins and "template" is not looked at.
    if (auto asset = reference.find("asset"); asset != reference.end()) {
        result.kind = AssetReference::Kind::Asset;
        // Points into the caller's JSON, which must outlive the result.
        result.name = &*asset;
        // A non-string name still sets the kind, leaving found null.
        if (asset->is_string()) result.found = Resources::LoadAsset(asset->get<std::string>());
    } else if (auto tmpl = reference.find("template"); tmpl != reference.end()) {
        result.kind = AssetReference::Kind::Template;
        result.name = &*tmpl;
        if (tmpl->is_string()) result.found = Resources::LoadTemplate(tmpl->get<std::string>());
    }
    return result;
}

}  // namespace platform
