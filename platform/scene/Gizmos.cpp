/*
 * Holds one shared matrix, colour and listener event. Each line is transformed and coloured at the
 * moment it is drawn and then raised, so later state changes do not affect lines already sent.
 */
#include "platform/scene/Gizmos.h"

#include "platform/core/StaticReset.h"

namespace platform {

namespace {

struct GizmoState {
    Matrix4x4 matrix = Matrix4x4::identity;
    Color color = Color::white;
};

GizmoState& State() {
    // Built on first use, so it is ready even when called during static initialisation.
    static GizmoState state;
    return state;
}

Event<const GizmoLine&>& LineEvent() {
    static Event<const GizmoLine&> onLine;
    return onLine;
}

// Tests start with the default matrix and colour and nobody listening.
[[maybe_unused]] const bool stateResetRegistered = StaticReset::Register([] {
    State() = GizmoState{};
    LineEvent().Clear();
});

}  // namespace

const Matrix4x4& Gizmos::matrix() {
    return State().matrix;
}

void Gizmos::matrix(const Matrix4x4& value) {
    State().matrix = value;
}

const Color& Gizmos::color() {
    return State().color;
}

void Gizmos::color(const Color& value) {
    State().color = value;
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    Event<const GizmoLine&>& onLine = LineEvent();
    if (!onLine.HasSubscribers()) return;
    const GizmoState& state = State();
    // Under a matrix that moves points by (1, 0, 0), a line from (0, 0, 0) to (2, 0, 0) is raised
    // as (1, 0, 0) to (3, 0, 0).
    onLine.Raise(
        GizmoLine{state.matrix.MultiplyPoint3x4(from), state.matrix.MultiplyPoint3x4(to), state.color});
}

EventSink<const GizmoLine&> Gizmos::OnLine() {
    return LineEvent().Sink();
}

}  // namespace platform
