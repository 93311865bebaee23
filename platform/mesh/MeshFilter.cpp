/*
 * Resolves the reflected mesh name through Meshes on the first read and keeps the answer.
 */
#include "platform/mesh/MeshFilter.h"

#include "platform/mesh/Meshes.h"

namespace platform {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) {
    type.Field("mesh", &MeshFilter::meshName_);
}
VELM_DEFINE_TYPE(MeshFilter, "Velm.MeshFilter")

Mesh* MeshFilter::sharedMesh() const {
    if (!looked_ && !mesh_ && !meshName_.empty()) {
        // Set whatever the load returns, so a failed name is not asked for again.
        looked_ = true;
        mesh_ = Meshes::Load(meshName_);
    }
    return mesh_.get();
}

void MeshFilter::sharedMesh(Mesh* value) {
    mesh_ = value;
    meshName_ = value != nullptr ? value->name() : std::string();
    looked_ = true;
}

}  // namespace platform
