/*
 * Keeps a GPU copy of each drawn mesh, keyed by instance id, and draws from it. Draw first drops
 * the copies whose mesh is gone, then walks the scene's renderers and after them the queued calls;
 * both go through one lambda that asks Upload for a current copy. Uniform values stay in the
 * shader program, so the camera, fog and light set by an earlier pass still hold here, and just
 * the model, normal matrix and colour change per draw.
 */
#include "platform/render/MeshDrawer.h"

#include <cstddef>

#include "platform/mesh/Graphics.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/render/UnitMeshes.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

void SetModel(const ShaderProgram& lit, const Matrix4x4& model) {
    float columnMajor[16];
    for (int i = 0; i < 16; ++i)
        columnMajor[i] = model[i];
    glUniformMatrix4fv(lit.Uniform("uModel"), 1, GL_FALSE, columnMajor);
    // The inverse transpose keeps normals perpendicular under non-uniform scale.
    const Matrix4x4 n = model.inverse().transpose();
    // Columns one after another, without the translation. For a scale of (2, 1, 1) the matrix is
    // diag(0.5, 1, 1), so a normal (1, 1, 0) becomes (0.5, 1, 0); the shader restores its length.
    const float normal[9] = {n.m00, n.m10, n.m20, n.m01, n.m11, n.m21, n.m02, n.m12, n.m22};
    glUniformMatrix3fv(lit.Uniform("uNormalMatrix"), 1, GL_FALSE, normal);
}

}  // namespace

MeshDrawer::~MeshDrawer() {
    for (auto& [id, gpu] : meshes_)
        Free(gpu);
}

void MeshDrawer::Free(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    if (!gpu.ebos.empty()) glDeleteBuffers(static_cast<GLsizei>(gpu.ebos.size()), gpu.ebos.data());
    // Clears the names and counts too, so a second Free deletes nothing and Upload can append
    // counts from an empty list.
    gpu = GpuMesh{};
}

const MeshDrawer::GpuMesh& MeshDrawer::Upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.GetInstanceID()];
    // A new entry has a null mesh and a changed mesh has another version; both fall through to a
    // full rebuild. For a new entry Free has only zero names to delete, which OpenGL ignores.
    if (gpu.mesh && gpu.version == mesh.version()) return gpu;
    Free(gpu);
    gpu.mesh = Ref<Mesh>(const_cast<Mesh*>(&mesh));
    gpu.version = mesh.version();
    std::vector<MeshVertex> vertices(mesh.vertices().size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.vertices()[i];
        // A mesh without normals is lit as if it faced up everywhere; otherwise there must be one
        // normal per vertex.
        vertices[i].normal = mesh.normals().empty() ? Vector3::up : mesh.normals()[i];
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
    // One vertex array serves all submeshes, with an index buffer and a count for each, both found
    // by the submesh number.
    gpu.ebos.resize(static_cast<std::size_t>(mesh.subMeshCount()));
    glGenBuffers(static_cast<GLsizei>(gpu.ebos.size()), gpu.ebos.data());
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        std::vector<std::uint32_t> indices;
        for (int index : mesh.GetTriangles(s))
            indices.push_back(static_cast<std::uint32_t>(index));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebos[static_cast<std::size_t>(s)]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        gpu.counts.push_back(static_cast<GLsizei>(indices.size()));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return gpu;
}

void MeshDrawer::Draw(const ShaderProgram& lit, const Camera& camera) {
    // Copies of meshes that are gone are freed first.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh) {
            ++it;
        } else {
            Free(it->second);
            it = meshes_.erase(it);
        }
    }
    glUseProgram(lit.id());
    const GLint color = lit.Uniform("uColor");
    auto drawSubMesh = [&](const Mesh& mesh, int submesh, const Matrix4x4& model, const Material& material) {
        // Checked before Upload, so a queued call with a bad submesh number costs no GPU copy. The
        // renderer loop below stays in range by itself.
        if (submesh < 0 || submesh >= mesh.subMeshCount()) return;
        const GpuMesh& gpu = Upload(mesh);
        const auto s = static_cast<std::size_t>(submesh);
        if (gpu.counts[s] == 0) return;
        SetModel(lit, model);
        // Alpha is fixed at 1, so the material's own alpha has no effect here.
        glUniform4f(color, material.color.r, material.color.g, material.color.b, 1.0f);
        glBindVertexArray(gpu.vao);
        // The index buffer binding belongs to the bound vertex array, so this must follow
        // glBindVertexArray and be repeated for each submesh.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebos[s]);
        glDrawElements(GL_TRIANGLES, gpu.counts[s], GL_UNSIGNED_INT, nullptr);
    };
    for (MeshRenderer* renderer : World::Get().FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        const Mesh* mesh = renderer->mesh();
        if (mesh == nullptr) continue;
        const Matrix4x4 model = renderer->localToWorldMatrix();
        for (int s = 0; s < mesh->subMeshCount(); ++s)
            drawSubMesh(*mesh, s, model, renderer->MaterialFor(s));
    }
    for (const QueuedMesh& call : Graphics::QueuedFor(camera))
        if (const Mesh* mesh = call.mesh.get())
            drawSubMesh(*mesh, call.submeshIndex, call.matrix, call.material);
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace platform
