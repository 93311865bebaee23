#pragma once
// Holds the mesh its object's MeshRenderer draws: a mesh asset named in data ("mesh":
// "Pyramid") or one set in code.

#include <string>

#include "platform/core/Ref.h"
#include "platform/mesh/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshFilter final : public Component {
    VELM_OBJECT(MeshFilter, Component)

  public:
    // The mesh; for a named one, loaded on first use (null, with one error, when it cannot be).
    Mesh* sharedMesh() const;
    void sharedMesh(Mesh* value);
    const std::string& meshName() const { return meshName_; }

  private:
    std::string meshName_;
    mutable Ref<Mesh> mesh_;
    mutable bool looked_ = false;
};

}  // namespace platform
