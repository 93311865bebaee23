/*
 * Steps the global world as fast as it can, with no pacing, until a frame or time limit, the end
 * of the supplied steps, or a quit request. Simulated time is the sum of the steps, and wall time
 * is measured separately, so the two can be compared.
 */
#include "platform/runtime/HeadlessLoop.h"

#include <chrono>

#include "platform/device/Screen.h"
#include "platform/scene/World.h"

namespace platform {

LoopStats HeadlessLoop::Run(const LoopLimits& limits, const std::function<void()>& beforeFrame,
                            const std::function<void(const LoopStats&)>& onProgress) {
    LoopStats stats;
    const auto start = std::chrono::steady_clock::now();
    double nextProgress = 10.0;
    World& world = World::Get();
    while (!Application::quitRequested()) {
        if (limits.frames && stats.frames >= *limits.frames) break;
        // A tiny tolerance keeps a run of S seconds from losing its last frame to rounding.
        if (limits.seconds && stats.simulatedSeconds >= *limits.seconds - 1e-9) break;
        double dt = limits.frameTime;
        if (limits.frameTimes) {
            const std::optional<double> next = limits.frameTimes();
            // Leaves before the frame is stepped or counted, so the stats cover only steps that
            // were supplied.
            if (!next) break;
            dt = *next;
        }
        if (beforeFrame) beforeFrame();
        world.Step(dt);
        ++stats.frames;
        stats.simulatedSeconds += dt;
        if (onProgress && stats.simulatedSeconds >= nextProgress) {
            stats.wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            onProgress(stats);
            // Moves on by one mark per report: a single 25-second step reports once at 25, and the
            // next frame reports again for the mark at 20.
            nextProgress += 10.0;
        }
    }
    stats.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return stats;
}

}  // namespace platform
