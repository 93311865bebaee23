#pragma once
// Draws the mesh of its object's MeshFilter, sub-mesh i with material i (the last material for
// the sub-meshes beyond them; white without any), on its object's layer.

#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/mesh/Material.h"
#include "platform/scene/Component.h"

namespace platform {

class Mesh;

class MeshRenderer final : public Component {
    VELM_OBJECT(MeshRenderer, Component)

  public:
    const std::vector<Material>& sharedMaterials() const { return materials_; }
    void sharedMaterials(std::vector<Material> value) { materials_ = std::move(value); }
    // The material sub-mesh `submesh` is drawn with.
    Material MaterialFor(int submesh) const;

    // The filter's mesh, or null.
    Mesh* mesh() const;
    Matrix4x4 localToWorldMatrix() const;
    // The mesh's box in world space (empty at the object without a mesh).
    Bounds bounds() const;

  private:
    std::vector<Material> materials_;
};

}  // namespace platform
