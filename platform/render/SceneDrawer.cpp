/*
 * Draws the scene through one camera in three passes: shapes, then meshes, then particles. The
 * shapes pass comes first because it collects the visible shapes and sets the camera, fog and
 * light uniforms of the lit program, which the mesh pass reuses. Particles come last and leave the
 * depth buffer as it is. The unit meshes are uploaded once in the constructor and placed by a
 * model matrix per draw. Culling state is mirrored in members to avoid repeated OpenGL calls, so
 * it has to be changed through ResetCulling and CullFaces.
 */
#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cstddef>

#include "platform/camera/RenderSettings.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Light.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/UnitMeshes.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

// Linear fog in the depth in front of the camera, as RenderSettings::FogAmount computes it.
constexpr const char* kFogFunction = R"(
uniform int uFogOn;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uFogColor;
float FogAmount(float depth) {
    if (uFogOn == 0) return 0.0;
    if (uFogEnd <= uFogStart) return depth >= uFogEnd ? 1.0 : 0.0;
    return clamp((depth - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
}
)";

// View space looks along negative z, so a point at view z -10 gets depth 10 for the fog. The local
// x and z are passed on before the model matrix, which makes a soft edge stretch with its shape.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out float vDepth;
out vec2 vLocalXZ;
void main() {
    vec4 view = uView * (uModel * vec4(aPosition, 1.0));
    vDepth = -view.z;
    vLocalXZ = aPosition.xz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uProjection * view;
}
)";

// Must come first when the pieces are joined, because GLSL wants #version ahead of all other code.
constexpr const char* kLitFragmentHead = R"(#version 330 core
in vec3 vNormal;
in float vDepth;
in vec2 vLocalXZ;
uniform vec4 uColor;
uniform float uSoftEdge;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
)";

// The light direction points the way light travels, hence the minus sign. A normal of no length
// gets ambient light alone instead of a division by zero. With a soft edge of 0.2 the fade starts
// at 0.8 of the radius: a local distance of 0.45 gives 0.9, smoothstep returns 0.5 and alpha is
// halved. Fog is mixed in after the lighting and leaves alpha alone.
constexpr const char* kLitFragmentMain = R"(
void main() {
    float len = length(vNormal);
    vec3 n = len > 1e-6 ? vNormal / len : vec3(0.0);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse);
    float alpha = uColor.a;
    // Unit meshes have radius 0.5 across x and z.
    if (uSoftEdge > 0.0) alpha *= 1.0 - smoothstep(1.0 - uSoftEdge, 1.0, 2.0 * length(vLocalXZ));
    fragColor = vec4(mix(lit, uFogColor, FogAmount(vDepth)), alpha);
}
)";

// Quad corners arrive in world space, so there is no model matrix.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 view = uView * vec4(aPosition, 1.0);
    vDepth = -view.z;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

constexpr const char* kParticleFragmentHead = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
)";

// Maps the quad to -1..1, so r is 0 in the middle, 1 where the edges are nearest and about 1.41 in
// the corners. Alpha is full up to 0.6, half at 0.8 and zero from 1, which cuts the square to a
// disc. Particles take fog but no lighting.
constexpr const char* kParticleFragmentMain = R"(
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float alpha = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
    if (alpha <= 0.0) discard;
    fragColor = vec4(mix(vColor.rgb, uFogColor, FogAmount(vDepth)), alpha);
}
)";

std::string Join(const char* a, const char* b, const char* c) {
    return std::string(a) + b + c;
}

void SetMatrix(GLint location, const Matrix4x4& m) {
    float columnMajor[16];
    for (int i = 0; i < 16; ++i)
        columnMajor[i] = m[i];
    glUniformMatrix4fv(location, 1, GL_FALSE, columnMajor);
}

void SetNormalMatrix(GLint location, const Matrix4x4& model) {
    // The inverse transpose keeps normals perpendicular under non-uniform scale.
    const Matrix4x4 n = model.inverse().transpose();
    // The upper left 3x3 by columns, as GL_FALSE (no transpose) expects: m00, m10, m20 come first.
    const float m[9] = {n.m00, n.m10, n.m20, n.m01, n.m11, n.m21, n.m02, n.m12, n.m22};
    glUniformMatrix3fv(location, 1, GL_FALSE, m);
}

void SetColor3(GLint location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

SceneDrawer::SceneDrawer() {
    // The fog function stands between head and main: after the #version line, and before the code
    // that calls it. Both programs share this one text, so their fog matches.
    const std::string litFragment = Join(kLitFragmentHead, kFogFunction, kLitFragmentMain);
    const std::string particleFragment = Join(kParticleFragmentHead, kFogFunction, kParticleFragmentMain);
    lit_ = std::make_unique<ShaderProgram>("Velm/Lit", kLitVertex, litFragment.c_str());
    particles_ = std::make_unique<ShaderProgram>("Velm/Particles", kParticleVertex, particleFragment.c_str());
    litMaterial_ = std::make_unique<CensusEntry>(lit_->Material("Lit"));
    particleMaterial_ = std::make_unique<CensusEntry>(particles_->Material("Particles"));
    // A cube has no curve to refine and fills level 0 alone, so a cube's draw must carry level 0.
    Upload(meshes_[static_cast<int>(UnitMesh::Cube)][0], BuildUnitMesh(UnitMesh::Cube));
    // The slot number is the index in kRoundMeshSegments, the same number that RoundMeshLevel
    // returns.
    for (std::size_t level = 0; level < kRoundMeshSegments.size(); ++level) {
        for (UnitMesh round : {UnitMesh::Sphere, UnitMesh::Cylinder})
            Upload(meshes_[static_cast<int>(round)][level], BuildUnitMesh(round, kRoundMeshSegments[level]));
    }

    // The vertex array remembers the buffer's name with each attribute, so this layout is set once
    // and stays valid when DrawParticles gives the buffer new contents.
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
}

SceneDrawer::~SceneDrawer() {
    for (auto& levels : meshes_) {
        for (GpuMesh& mesh : levels) {
            glDeleteVertexArrays(1, &mesh.vao);  // zero names (never made) are ignored
            glDeleteBuffers(1, &mesh.vbo);
            glDeleteBuffers(1, &mesh.ebo);
        }
    }
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVbo_);
}

// Reports the lit program's error first, and an empty string when both programs were built.
std::string SceneDrawer::error() const {
    if (!lit_->ok()) return lit_->error();
    if (!particles_->ok()) return particles_->error();
    return {};
}

// Expects an unused slot: the names in it are overwritten, not freed.
void SceneDrawer::Upload(GpuMesh& gpu, const MeshData& data) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // Bound while the vertex array is, so the array records it and DrawOne needs to bind nothing
    // else.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // Released before other code binds an index buffer, which would otherwise replace the recorded
    // one.
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(data.indices.size());
}

// Leaves the program in use, so callers can set further uniforms straight away. A program needs
// this again each frame, as the camera and fog may have changed.
void SceneDrawer::SetFrameUniforms(const ShaderProgram& program, const Camera& camera) {
    glUseProgram(program.id());
    SetMatrix(program.Uniform("uView"), camera.worldToCameraMatrix());
    SetMatrix(program.Uniform("uProjection"), camera.projectionMatrix());
    glUniform1i(program.Uniform("uFogOn"), RenderSettings::fog() ? 1 : 0);
    glUniform1f(program.Uniform("uFogStart"), RenderSettings::fogStartDistance());
    glUniform1f(program.Uniform("uFogEnd"), RenderSettings::fogEndDistance());
    SetColor3(program.Uniform("uFogColor"), RenderSettings::fogColor());
}

void SceneDrawer::Draw(const Camera& camera) {
    if (!ok()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    DrawShapes(camera);
    // Meshes (whose files may wind either way), particles (camera-facing quads of either
    // winding) and the overlay are drawn with OpenGL's defaults.
    ResetCulling();
    meshDrawer_.Draw(*lit_, camera);
    DrawParticles(camera);
    // Leaves no vertex array bound that later code could alter by accident.
    glBindVertexArray(0);
    glUseProgram(0);
}

// Calls OpenGL without comparing first, so state and members agree again whatever was set in
// between.
void SceneDrawer::ResetCulling() {
    glDisable(GL_CULL_FACE);
    cullOn_ = false;
    glFrontFace(frontFace_ = GL_CCW);
    glCullFace(culledFace_ = GL_BACK);
}

// Issues just the calls that change something: a run of shapes with equal settings costs none
// after the first.
void SceneDrawer::CullFaces(bool on, GLenum frontFace, GLenum culledFace) {
    if (on != cullOn_) {
        if (on)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        cullOn_ = on;
    }
    // With culling off the two face settings have no effect, so they and their copies stay as they
    // are until it is next turned on.
    if (!on) return;
    if (frontFace != frontFace_) glFrontFace(frontFace_ = frontFace);
    if (culledFace != culledFace_) glCullFace(culledFace_ = culledFace);
}

void SceneDrawer::DrawShapes(const Camera& camera) {
    list_.Collect(camera, options_);
    // Counted anew each frame by DrawOne, so the numbers cover shapes but not meshes or particles.
    stats_ = Stats{};
    stats_.culled = list_.culled;

    SetFrameUniforms(*lit_, camera);
    // Stands unless an enabled light is found, so a scene whose lights are all disabled gets the
    // default too.
    Vector3 lightDirection = Light::DefaultDirection();
    Color lightColor = Color::white;
    for (Light* light : World::Get().FindObjectsOfType<Light>()) {
        if (!light->enabled()) continue;
        lightDirection = light->direction();
        lightColor = light->color * light->intensity;
        break;
    }
    glUniform3f(lit_->Uniform("uLightDirection"), lightDirection.x, lightDirection.y, lightDirection.z);
    SetColor3(lit_->Uniform("uLightColor"), lightColor);
    SetColor3(lit_->Uniform("uAmbient"), RenderSettings::ambientLight());
    // Looked up once per frame, before DrawList, to spare DrawOne a lookup by name for each shape.
    modelUniform_ = lit_->Uniform("uModel");
    normalMatrixUniform_ = lit_->Uniform("uNormalMatrix");
    colorUniform_ = lit_->Uniform("uColor");
    softEdgeUniform_ = lit_->Uniform("uSoftEdge");
    glUniform1f(softEdgeUniform_, 0.0f);

    // The GL state may have been changed by others (the overlay) since the last frame.
    ResetCulling();

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawList(list_.opaque, false);
    if (!list_.transparent.empty()) {
        // See-through shapes last, farthest first, without writing depth.
        glEnable(GL_BLEND);
        // A shape with alpha 0.25 adds a quarter of its colour to three quarters of what is
        // already there, so the result depends on the drawing order.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested, so opaque shapes hide what lies behind them, but see-through ones
        // do not block each other.
        glDepthMask(GL_FALSE);
        DrawList(list_.transparent, true);
        // The mesh pass needs depth writes on, and so does the next glClear.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // Meshes share the program and have no soft edges.
        glUniform1f(softEdgeUniform_, 0.0f);
    }
}

void SceneDrawer::DrawList(const std::vector<ShapeDraw>& draws, bool seeThrough) {
    for (const ShapeDraw& draw : draws) {
        // A mirroring transform reverses the winding on screen, so counter-clockwise triangles
        // arrive clockwise. Without the swap, culling would remove the outside and keep the
        // inside.
        const GLenum front = draw.mirrored ? GL_CW : GL_CCW;
        if (seeThrough && draw.cullBackFaces) {
            // A closed see-through shape shows its far side through its near side: inside faces
            // first, then the outside.
            CullFaces(true, front, GL_FRONT);
            // Such a shape is drawn twice and counts as two draw calls. Shapes that do not ask for
            // culling take the other branch and show both sides in one draw.
            DrawOne(draw);
            CullFaces(true, front, GL_BACK);
        } else {
            CullFaces(draw.cullBackFaces, front, GL_BACK);
        }
        DrawOne(draw);
    }
}

// Relies on the lit program being in use and on the uniform locations and culling set by its
// callers.
void SceneDrawer::DrawOne(const ShapeDraw& draw) {
    const GpuMesh& mesh = meshes_[static_cast<int>(draw.mesh)][draw.level];
    glUniform4f(colorUniform_, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    glUniform1f(softEdgeUniform_, draw.softEdge);
    SetMatrix(modelUniform_, draw.model);
    SetNormalMatrix(normalMatrixUniform_, draw.model);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    // Three indices make a triangle, so 36 count as 12.
    stats_.triangles += mesh.count / 3;
}

void SceneDrawer::DrawParticles(const Camera& camera) {
    // Keeps the memory of earlier frames, so a steady number of particles needs no new allocation.
    particleVertices_.clear();
    // One pair of axes serves all quads, which therefore lie parallel to the view plane instead of
    // each turning towards the eye.
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    for (ParticleSystem* system : World::Get().FindObjectsOfType<ParticleSystem>()) {
        if (system->enabled()) AppendParticleQuads(system->particles(), right, up, particleVertices_);
    }
    // Returns before any OpenGL state is changed, so there is nothing to restore.
    if (particleVertices_.empty()) return;
    SetFrameUniforms(*particles_, camera);
    glBindVertexArray(particleVao_);
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, which glBufferData below
    // works on.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
                 particleVertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With depth writes on, the faded rim of a near quad would cut holes into particles drawn
    // after it. Opaque surfaces still hide particles behind them.
    glDepthMask(GL_FALSE);
    // Six vertices per particle without indices, so ten particles draw 60.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
