#pragma once
// Draws meshes with the lit shader: every enabled MeshRenderer's mesh and this frame's
// Graphics::DrawMesh calls for the camera. Each mesh is copied to the GPU once per version and
// its copy freed when the mesh is gone. Needs a current OpenGL 3.3 context for its whole life.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Ref.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/Gl.h"
#include "platform/render/ShaderProgram.h"

namespace platform {

class MeshDrawer {
  public:
    MeshDrawer() = default;
    ~MeshDrawer();
    MeshDrawer(const MeshDrawer&) = delete;
    MeshDrawer& operator=(const MeshDrawer&) = delete;

    // `lit` must have its camera, fog and light uniforms set (the shapes pass sets them).
    void Draw(const ShaderProgram& lit, const Camera& camera);

  private:
    struct GpuMesh {
        Ref<Mesh> mesh;
        std::uint64_t version = 0;
        GLuint vao = 0, vbo = 0;
        std::vector<GLuint> ebos;
        std::vector<GLsizei> counts;
    };
    const GpuMesh& Upload(const Mesh& mesh);
    static void Free(GpuMesh& gpu);

    std::unordered_map<std::int64_t, GpuMesh> meshes_;
};

}  // namespace platform
