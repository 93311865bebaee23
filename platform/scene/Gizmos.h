#pragma once
// Editor-style gizmo lines: drawn under a current matrix and handed, in world space, to whoever
// listens (a window's debug overlay, a test). With no listener drawing costs nothing and shows
// nothing, as in a headless run.

#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace platform {

// One gizmo line in world space.
struct GizmoLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

class Gizmos {
  public:
    // Placement applied to every point drawn (its affine part); identity at start.
    static const Matrix4x4& matrix();
    static void matrix(const Matrix4x4& value);
    // Colour of the lines drawn next; white at start.
    static const Color& color();
    static void color(const Color& value);

    // A line from `from` to `to` under the current matrix.
    static void DrawLine(const Vector3& from, const Vector3& to);

    // Raised with every line drawn.
    static EventSink<const GizmoLine&> OnLine();
};

}  // namespace platform
