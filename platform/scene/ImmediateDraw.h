#pragma once
// Immediate-mode drawing for debug shapes: pick a shader by name and a colour, set the matrix,
// then emit triangles, quads or lines vertex by vertex. Each Begin..End makes one batch of this
// frame, drawn over the scene by the window's renderer after the debug lines; headless runs keep
// the batches as data that tests can read (they go when the next frame starts).
//
// The shaders are those the renderer provides; "DebugDrawShader" (flat colour) is always there.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace platform {

enum class ImmediateMode { Triangles, Quads, Lines };
const char* ToString(ImmediateMode mode);

struct ImmediateBatch {
    std::string shader;
    Color color;
    Matrix4x4 matrix;  // applied to every vertex
    ImmediateMode mode = ImmediateMode::Triangles;
    std::vector<Vector3> vertices;
    std::int64_t frame = 0;
};

class ImmediateDraw {
  public:
    static constexpr const char* LOG_TAG = "[ImmediateDraw] ";
    static constexpr const char* FLAT_SHADER = "DebugDrawShader";

    static bool HasShader(const std::string& name);
    // Shaders come and go with what the renderer can draw (tests take the built-in one away).
    static void AddShader(const std::string& name);
    static void RemoveShader(const std::string& name);

    // State for the next batches; an unknown shader draws nothing.
    static void SetShader(const std::string& name);
    static void SetColor(const Color& color);
    static void PushMatrix();
    static void PopMatrix();
    static void LoadMatrix(const Matrix4x4& matrix);
    static const Matrix4x4& matrix();

    static void Begin(ImmediateMode mode);
    static void Vertex(const Vector3& vertex);
    // Ends the batch; quads need whole groups of four vertices, triangles of three, lines of two
    // (a trailing partial group is dropped).
    static void End();

    // The batches of this frame, in drawing order.
    static const std::vector<ImmediateBatch>& Batches();
    static void Reset();
};

}  // namespace platform
