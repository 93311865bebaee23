/*
 * Collects vertices into a single open batch and files it in the frame's list when it ends. Begin
 * copies the current shader, colour and matrix, so changes made before End reach only later
 * batches. The list is emptied lazily, when a batch is filed or the list is read under a new frame
 * number.
 */
#include "platform/scene/ImmediateDraw.h"

#include <algorithm>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Time.h"

namespace platform {

namespace {
struct State {
    std::vector<std::string> shaders{ImmediateDraw::FLAT_SHADER};
    std::string shader = ImmediateDraw::FLAT_SHADER;
    Color color = Color::white;
    Matrix4x4 matrix = Matrix4x4::identity;
    std::vector<Matrix4x4> stack;
    std::optional<ImmediateBatch> open;
    std::vector<ImmediateBatch> batches;
    std::int64_t frame = -1;
};
State& state() {
    static State s;
    return s;
}
const bool resetRegistered = StaticReset::Register([] { ImmediateDraw::Reset(); });

void ForgetEarlierFrames() {
    State& s = state();
    if (s.frame == Time::frameCount()) return;
    s.frame = Time::frameCount();
    s.batches.clear();
}
}  // namespace

const char* ToString(ImmediateMode mode) {
    switch (mode) {
        case ImmediateMode::Triangles:
            return "Triangles";
        case ImmediateMode::Quads:
            return "Quads";
        case ImmediateMode::Lines:
            return "Lines";
    }
    return "Unknown";
}

bool ImmediateDraw::HasShader(const std::string& name) {
    const auto& shaders = state().shaders;
    return std::find(shaders.begin(), shaders.end(), name) != shaders.end();
}
void ImmediateDraw::AddShader(const std::string& name) {
    (void)resetRegistered;
    if (!HasShader(name)) state().shaders.push_back(name);
}
void ImmediateDraw::RemoveShader(const std::string& name) {
    std::erase(state().shaders, name);
}

void ImmediateDraw::SetShader(const std::string& name) {
    state().shader = name;
}
void ImmediateDraw::SetColor(const Color& color) {
    state().color = color;
}
void ImmediateDraw::PushMatrix() {
    // The pushed matrix also stays current until LoadMatrix replaces it.
    state().stack.push_back(state().matrix);
}
void ImmediateDraw::PopMatrix() {
    State& s = state();
    if (s.stack.empty()) {
        Log::Error(LOG_TAG, "PopMatrix without PushMatrix");
        return;
    }
    s.matrix = s.stack.back();
    s.stack.pop_back();
}
void ImmediateDraw::LoadMatrix(const Matrix4x4& matrix) {
    state().matrix = matrix;
}
const Matrix4x4& ImmediateDraw::matrix() {
    return state().matrix;
}

void ImmediateDraw::Begin(ImmediateMode mode) {
    State& s = state();
    if (s.open) {
        Log::Error(LOG_TAG, "Begin inside Begin; the open batch is ended");
        // The open batch is filed with the vertices it has, not thrown away.
        End();
    }
    s.open = ImmediateBatch{s.shader, s.color, s.matrix, mode, {}, Time::frameCount()};
}

void ImmediateDraw::Vertex(const Vector3& vertex) {
    State& s = state();
    // A vertex outside Begin and End is ignored without an error.
    if (s.open) s.open->vertices.push_back(vertex);
}

void ImmediateDraw::End() {
    State& s = state();
    if (!s.open) return;
    ImmediateBatch batch = std::move(*s.open);
    // Moving from an optional leaves it engaged, so without this reset the next Begin would report
    // a batch as still open.
    s.open.reset();
    const std::size_t group = batch.mode == ImmediateMode::Quads       ? 4
                              : batch.mode == ImmediateMode::Triangles ? 3
                                                                       : 2;
    // Integer division rounds down to whole groups: 7 vertices in quads give 7 / 4 * 4 = 4, and 2
    // in triangles give 0, which drops the batch.
    batch.vertices.resize(batch.vertices.size() / group * group);
    // The shader is looked up here rather than in SetShader, so what counts is whether it exists
    // when the batch ends.
    if (batch.vertices.empty() || !HasShader(batch.shader)) return;
    // Has to come before the push, or the new batch would be cleared with the old ones.
    ForgetEarlierFrames();
    s.batches.push_back(std::move(batch));
}

const std::vector<ImmediateBatch>& ImmediateDraw::Batches() {
    ForgetEarlierFrames();
    return state().batches;
}

void ImmediateDraw::Reset() {
    State& s = state();
    // Also drops an open batch, the matrix stack and every added shader, leaving only the flat
    // one.
    s = State{};
}

}  // namespace platform
