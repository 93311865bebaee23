#pragma once
// Debug lines in world space, shown for the frame they are drawn in or for a number of seconds
// of unscaled time. The window's renderer draws the visible ones over the scene; headless runs
// keep them as data that tests can read. Gizmo lines reach the window through the same list.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
    float duration = 0;      // 0: this frame only
    std::int64_t frame = 0;  // the frame it was drawn in
    double expiresAt = 0;    // unscaled time after which a timed line goes
};

class DebugLines {
  public:
    static void Draw(const Vector3& from, const Vector3& to, const Color& color, float duration = 0);
    // The lines of this frame and the timed lines still running, oldest first.
    static const std::vector<DebugLine>& Visible();
    static void Clear();

  private:
    // Forgets the lines of earlier frames whose time is up; runs once per frame.
    static void Prune();
};

}  // namespace platform
