/*
 * Draws the immediate batches and then the visible debug lines in flat colours, streaming both
 * through one vertex array and buffer. Batches bring their own matrix, while lines are taken as
 * world-space points. Draw sets up the program, bindings and uniforms that DrawVertices relies on,
 * and scratch_ is reused by both passes. The GL context must be current from construction through
 * destruction.
 */
#include "platform/render/DebugGeometryDrawer.h"

#include "platform/scene/DebugLines.h"
#include "platform/scene/ImmediateDraw.h"

namespace platform {

namespace {

const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelViewProjection;
void main() { gl_Position = uModelViewProjection * vec4(aPosition, 1.0); }
)";

const char* kFlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// GL_FALSE means no transpose, so m[i] has to run column by column.
void SetMatrix(GLint location, const Matrix4x4& m) {
    float columnMajor[16];
    for (int i = 0; i < 16; ++i)
        columnMajor[i] = m[i];
    glUniformMatrix4fv(location, 1, GL_FALSE, columnMajor);
}

void SetColor(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

}  // namespace

DebugGeometryDrawer::DebugGeometryDrawer() {
    flat_ = std::make_unique<ShaderProgram>("Velm/Flat", kFlatVertex, kFlatFragment);
    material_ = std::make_unique<CensusEntry>(flat_->Material("Debug Lines"));
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The attribute records the buffer bound at this moment, so vbo_ must be bound first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Vector3)), nullptr);
    glBindVertexArray(0);
}

DebugGeometryDrawer::~DebugGeometryDrawer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Replaces the contents of whichever buffer is bound to GL_ARRAY_BUFFER, so vbo_ must be bound by
// the caller.
void DebugGeometryDrawer::DrawVertices(GLenum mode, const std::vector<Vector3>& vertices) {
    if (vertices.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vector3)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

void DebugGeometryDrawer::Draw(const Camera& camera) {
    const auto& lines = DebugLines::Visible();
    const auto& batches = ImmediateDraw::Batches();
    if (!ok() || (lines.empty() && batches.empty())) return;
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    glUseProgram(flat_->id());
    glBindVertexArray(vao_);
    // Binding the vertex array does not restore this binding, which the uploads need.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnable(GL_DEPTH_TEST);
    // Scene depth still hides this geometry, but it writes none itself, so blended shapes do not
    // cut each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    const GLint mvp = flat_->Uniform("uModelViewProjection");
    const GLint color = flat_->Uniform("uColor");

    for (const ImmediateBatch& batch : batches) {
        SetMatrix(mvp, viewProjection * batch.matrix);
        SetColor(color, batch.color);
        scratch_.clear();
        // A trailing incomplete quad is dropped: 10 vertices give quads at 0 and 4, and the last
        // two are ignored.
        if (batch.mode == ImmediateMode::Quads) {
            // Each quad as the two triangles 0-1-2 and 0-2-3.
            for (std::size_t q = 0; q + 3 < batch.vertices.size(); q += 4)
                for (std::size_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                    scratch_.push_back(batch.vertices[q + i]);
            DrawVertices(GL_TRIANGLES, scratch_);
        } else {
            DrawVertices(batch.mode == ImmediateMode::Lines ? GL_LINES : GL_TRIANGLES, batch.vertices);
        }
    }

    // The uniform still holds the last batch's matrix, if there was one.
    SetMatrix(mvp, viewProjection);
    // Lines of one colour go in one draw.
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = start;
        scratch_.clear();
        // Only neighbours merge, which keeps the draw order: red, red, blue, red makes three draws
        // of 4, 2 and 2 vertices.
        while (end < lines.size() && lines[end].color == lines[start].color) {
            scratch_.push_back(lines[end].from);
            scratch_.push_back(lines[end].to);
            ++end;
        }
        SetColor(color, lines[start].color);
        DrawVertices(GL_LINES, scratch_);
        start = end;
    }

    glBindVertexArray(0);
    // Depth clears obey this mask too, so leaving it off would stop a later clear from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
