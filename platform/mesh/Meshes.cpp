/*
 * Caches meshes by name in one map that owns them. A miss goes through LoadMeshFile and the
 * outcome, mesh or null, is stored, so a name is tried once until Reset empties the map.
 */
#include "platform/mesh/Meshes.h"

#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/data/AssetsFolder.h"
#include "platform/mesh/MeshLoader.h"

namespace platform {

namespace {
// A name that failed is remembered as null, so it is reported once.
std::map<std::string, std::unique_ptr<Mesh>>& loaded() {
    // Built on first use, whatever order the files' statics start in.
    static std::map<std::string, std::unique_ptr<Mesh>> meshes;
    return meshes;
}
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { Meshes::Reset(); });
}  // namespace

Mesh* Meshes::Load(const std::string& name) {
    auto found = loaded().find(name);
    if (found != loaded().end()) return found->second.get();
    std::string error;
    std::unique_ptr<Mesh> mesh;
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        error = "\"" + name + "\" is not a mesh name";
    } else {
        mesh = LoadMeshFile(AssetsFolder::Root() / "meshes" / (name + ".gltf"), error);
    }
    if (!mesh) Log::Error(LOG_TAG, error);
    // Taken before the move below, which leaves `mesh` empty.
    Mesh* result = mesh.get();
    loaded()[name] = std::move(mesh);
    return result;
}

void Meshes::Reset() {
    loaded().clear();
}

}  // namespace platform
