/*
 * Answers what drawing needs to know: which mesh, where it stands, which material each part takes
 * and how large its world box is. Nothing is cached here; each call reads the filter and transform
 * afresh.
 */
#include "platform/mesh/MeshRenderer.h"

#include <cmath>

#include "platform/mesh/MeshFilter.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Field("materials", &MeshRenderer::materials_);
}
VELM_DEFINE_TYPE(MeshRenderer, "Velm.MeshRenderer")

Material MeshRenderer::MaterialFor(int submesh) const {
    if (materials_.empty() || submesh < 0) return Material{};
    const auto index = static_cast<std::size_t>(submesh);
    // With two materials, sub-meshes 1, 2 and 5 all get the second.
    return index < materials_.size() ? materials_[index] : materials_.back();
}

Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = sceneObject().GetComponent<MeshFilter>();
    return filter != nullptr ? filter->sharedMesh() : nullptr;
}

Matrix4x4 MeshRenderer::localToWorldMatrix() const {
    return transform().localToWorldMatrix();
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (m == nullptr) return Bounds(transform().position(), Vector3::zero);
    const Matrix4x4 w = localToWorldMatrix();
    const Bounds& local = m->bounds();
    const Vector3& e = local.extents;
    Bounds world;
    world.center = w.MultiplyPoint3x4(local.center);
    // Absolute values give the axis-aligned box around the turned one: extents (1, 1, 1) turned 45
    // degrees about z become about (1.41, 1.41, 1).
    world.extents = Vector3(std::abs(e.x * w.m00) + std::abs(e.y * w.m01) + std::abs(e.z * w.m02),
                            std::abs(e.x * w.m10) + std::abs(e.y * w.m11) + std::abs(e.z * w.m12),
                            std::abs(e.x * w.m20) + std::abs(e.y * w.m21) + std::abs(e.z * w.m22));
    return world;
}

}  // namespace platform
