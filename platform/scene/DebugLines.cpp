/*
 * Keeps one shared list of lines in the order they were drawn. Both drawing and reading first drop
 * what has run out, so the list needs no separate call from the frame loop.
 */
#include "platform/scene/DebugLines.h"

#include <algorithm>

#include "platform/core/StaticReset.h"
#include "platform/scene/Time.h"

namespace platform {

namespace {
struct State {
    std::vector<DebugLine> lines;
    std::int64_t prunedFrame = -1;
};
State& state() {
    static State s;
    return s;
}
const bool resetRegistered = StaticReset::Register([] { DebugLines::Clear(); });
}  // namespace

void DebugLines::Draw(const Vector3& from, const Vector3& to, const Color& color, float duration) {
    (void)resetRegistered;
    Prune();
    const double now = Time::values().unscaledTime;
    // A negative duration is stored as 0. Drawn at unscaled time 10 with duration 2, a line
    // expires at 12.
    state().lines.push_back(DebugLine{from, to, color, duration > 0 ? duration : 0, Time::frameCount(),
                                      now + (duration > 0 ? duration : 0)});
}

const std::vector<DebugLine>& DebugLines::Visible() {
    Prune();
    return state().lines;
}

void DebugLines::Clear() {
    state().lines.clear();
    state().prunedFrame = -1;
}

void DebugLines::Prune() {
    State& s = state();
    const std::int64_t frame = Time::frameCount();
    if (s.prunedFrame == frame) return;
    s.prunedFrame = frame;
    const double now = Time::values().unscaledTime;
    // A line of the current frame stays whatever its duration; one with duration 0 goes at the
    // first prune in another frame.
    std::erase_if(s.lines, [&](const DebugLine& line) {
        return line.frame != frame && (line.duration <= 0 || line.expiresAt <= now);
    });
}

}  // namespace platform
