#pragma once
// Draws the 3D part of a frame through one camera: the enabled ShapeRenderers in view (see
// ShapeDrawList), lit by one directional light and the ambient light, with the scene's fog; then
// every particle system's particles as soft camera-facing quads. Needs a current OpenGL 3.3
// context for its whole life.

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/ParticleQuads.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShapeDrawList.h"
#include "platform/render/UnitMeshes.h"

namespace platform {

class SceneDrawer {
  public:
    SceneDrawer();
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // False when the shaders did not build; error() says why, and Draw does nothing.
    bool ok() const { return lit_->ok() && particles_->ok(); }
    std::string error() const;

    // Draws into the current framebuffer's viewport (already cleared by the caller).
    void Draw(const Camera& camera);

    const SceneDrawOptions& options() const { return options_; }
    void options(const SceneDrawOptions& value) { options_ = value; }

    // What the last Draw drew of the shapes.
    struct Stats {
        int drawCalls = 0;
        long long triangles = 0;
        int culled = 0;  // shape renderers outside the view
    };
    const Stats& lastStats() const { return stats_; }

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    void Upload(GpuMesh& gpu, const MeshData& data);
    void SetFrameUniforms(const ShaderProgram& program, const Camera& camera);
    void DrawShapes(const Camera& camera);
    void DrawList(const std::vector<ShapeDraw>& draws, bool seeThrough);
    void DrawOne(const ShapeDraw& draw);
    // Culling state, set only when it changes; reset to OpenGL's defaults (off, front faces
    // counter-clockwise, backs culled).
    void CullFaces(bool on, GLenum frontFace, GLenum culledFace);
    void ResetCulling();
    void DrawParticles(const Camera& camera);

    std::unique_ptr<ShaderProgram> lit_;
    std::unique_ptr<ShaderProgram> particles_;
    std::unique_ptr<CensusEntry> litMaterial_;
    std::unique_ptr<CensusEntry> particleMaterial_;
    MeshDrawer meshDrawer_;
    // By UnitMesh, then level of detail (the cube has only level 0).
    GpuMesh meshes_[3][kRoundMeshSegments.size()];
    SceneDrawOptions options_;
    ShapeDrawList list_;
    Stats stats_;
    GLint modelUniform_ = -1, normalMatrixUniform_ = -1, colorUniform_ = -1, softEdgeUniform_ = -1;
    bool cullOn_ = false;
    GLenum frontFace_ = GL_CCW, culledFace_ = GL_BACK;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    std::vector<ParticleVertex> particleVertices_;
};

}  // namespace platform
