/*
 * Builds a census by passing one record through the engine's objects, then the runtime textures,
 * then the registered sources in order of id.
 */
#include "platform/scene/LoadedAssets.h"

#include <map>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Texture2D.h"

namespace platform {

namespace {

struct Sources {
    std::map<int, LoadedAssets::Source> byId;
    int nextId = 1;
};
Sources& AllSources() {
    static Sources sources;
    // The reset keeps nextId, so an id held from before it cannot remove a source added
    // afterwards.
    static const bool registered = StaticReset::Register([] { AllSources().byId.clear(); });
    (void)registered;
    return sources;
}

}  // namespace

AssetCensus LoadedAssets::Take() {
    AssetCensus census;
    for (const Object* object : Object::AllObjects()) {
        ++census.totalObjects;
        if (dynamic_cast<const SceneObject*>(object) != nullptr) ++census.totalSceneObjects;
        object->AddToCensus(census);
    }
    Texture2D::AddAllToCensus(census);
    // Looping over a copy lets a source add or remove sources while it runs; such changes count
    // from the next census.
    const std::map<int, Source> sources = AllSources().byId;
    for (const auto& [id, source] : sources)
        source(census);
    return census;
}

int LoadedAssets::AddSource(Source source) {
    Sources& sources = AllSources();
    const int id = sources.nextId++;
    sources.byId.emplace(id, std::move(source));
    return id;
}

void LoadedAssets::RemoveSource(int id) {
    AllSources().byId.erase(id);
}

}  // namespace platform
