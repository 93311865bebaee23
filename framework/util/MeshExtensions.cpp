/*
 * Redraws an object's mesh hierarchy at another placement and measures its meshes in the object's
 * own space. Both jobs take a child's world matrix and cancel the object's own with toLocal,
 * leaving the child's placement relative to the object. The Draw overloads all end in the matrix
 * version, which holds the null check and the loops.
 */
#include "framework/util/MeshExtensions.h"

#include "framework/util/GeometryExtensions.h"
#include "framework/util/UtilErrors.h"
#include "platform/mesh/Graphics.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"

namespace Extensions {

void Draw(const platform::SceneObject* targ, const platform::Matrix4x4& matrix,
          const platform::Camera* camera, int layer) {
    if (targ == nullptr) throw VelmEngine::NullReferenceError("targ is null");
    const platform::Matrix4x4 toLocal = targ->transform().worldToLocalMatrix();
    const auto renderers = targ->GetComponentsInChildren<platform::MeshRenderer>();
    for (auto it = renderers.rbegin(); it != renderers.rend(); ++it) {
        const platform::MeshRenderer& renderer = **it;
        const platform::Mesh* mesh = renderer.mesh();
        if (mesh == nullptr) continue;
        // Read from right to left: renderer space to world, world to the object's space, then out
        // through `matrix`. With the object at x = 10, a child at x = 12 and a matrix that moves
        // by 5, the child is drawn at x = 7.
        const platform::Matrix4x4 placed = matrix * (toLocal * renderer.localToWorldMatrix());
        const int drawLayer = layer == -1 ? renderer.sceneObject().layer() : layer;
        for (int s = mesh->subMeshCount(); s-- > 0;)
            platform::Graphics::DrawMesh(*mesh, placed, renderer.MaterialFor(s), drawLayer, camera, s);
    }
}

void Draw(const platform::SceneObject* targ, const platform::Transform& placement,
          const platform::Camera* camera, int layer) {
    Draw(targ, placement.localToWorldMatrix(), camera, layer);
}

void Draw(const platform::SceneObject* targ, const platform::Vector3& position,
          const platform::Quaternion& rotation, const platform::Vector3& scale,
          const platform::Camera* camera, int layer) {
    Draw(targ, platform::Matrix4x4::TRS(position, rotation, scale), camera, layer);
}

platform::Bounds GetLocalMeshBounds(const platform::SceneObject& targ) {
    // Starting from a zero-sized box keeps the origin inside: one mesh spanning x 4 to 6 gives 0
    // to 6, and no meshes give the empty box.
    platform::Bounds bounds(platform::Vector3::zero, platform::Vector3::zero);
    const platform::Matrix4x4 toLocal = targ.transform().worldToLocalMatrix();
    for (const platform::MeshFilter* filter : targ.GetComponentsInChildren<platform::MeshFilter>()) {
        const platform::Mesh* mesh = filter->sharedMesh();
        if (mesh == nullptr) continue;
        bounds.Encapsulate(
            TransformBounds(toLocal * filter->transform().localToWorldMatrix(), mesh->bounds()));
    }
    return bounds;
}

}  // namespace Extensions
