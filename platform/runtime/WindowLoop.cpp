/*
 * Runs the windowed game: each turn pumps events, picks a time step, steps the world, swaps
 * buffers and then sleeps if the run is paced by real time. The limits are tested before a frame
 * to stop the loop, and again after the step to recognise the last frame while its picture can
 * still be read.
 */
#include "platform/runtime/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/device/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/World.h"

namespace platform {

namespace {
constexpr int kDefaultFrameRate = 60;
}

WindowLoopResult WindowLoop::Run(Window& window, Renderer& renderer, const WindowLoopOptions& options,
                                 const std::function<void(const LoopStats&)>& onProgress) {
    using SteadyClock = std::chrono::steady_clock;
    WindowLoopResult result;
    LoopStats& stats = result.stats;
    const LoopLimits& limits = options.limits;
    const auto start = SteadyClock::now();
    auto last = start;
    double nextProgress = 10.0;
    bool drew = false;
    World& world = World::Get();

    while (!Application::quitRequested()) {
        if (limits.frames && stats.frames >= *limits.frames) break;
        if (limits.seconds && stats.simulatedSeconds >= *limits.seconds - 1e-9) break;
        window.PumpEvents([&](const SDL_Event& event) { renderer.ProcessEvent(event); });
        // A close request handled just now ends the run without stepping another frame.
        if (Application::quitRequested()) break;

        const auto now = SteadyClock::now();
        double dt =
            options.fixedFrameTime ? limits.frameTime : std::chrono::duration<double>(now - last).count();
        // A 2-second stall advances the game by only 0.25 seconds. The clamp also applies to a
        // fixed frame time, but not to steps from limits.frameTimes, which replace dt below and
        // are replayed exactly.
        dt = std::clamp(dt, 0.0, kMaxFrameTime);
        if (limits.frameTimes) {
            const std::optional<double> next = limits.frameTimes();
            if (!next) break;
            dt = *next;
        }
        last = now;
        world.Step(dt);
        drew = true;
        ++stats.frames;
        stats.simulatedSeconds += dt;

        // Repeats the tests at the top of the loop with the updated stats, so it is true just when
        // the next turn would stop on a limit.
        const bool lastFrame = (limits.frames && stats.frames >= *limits.frames) ||
                               (limits.seconds && stats.simulatedSeconds >= *limits.seconds - 1e-9);
        // Must come before the swap, after which the back buffer's contents are undefined.
        if (lastFrame && !options.screenshotFile.empty())
            result.screenshotWritten =
                SaveBackBuffer(options.screenshotFile, window.width(), window.height(), result.error);
        window.Swap();

        if (onProgress && stats.simulatedSeconds >= nextProgress) {
            stats.wallSeconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
            onProgress(stats);
            nextProgress += 10.0;
        }
        // Interactive runs keep to the target frame rate where the swap does not wait for the display.
        if (!options.fixedFrameTime) {
            const int rate =
                Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kDefaultFrameRate;
            // Measured from the start of the frame, so work already done counts: at 60 frames per
            // second the wait ends about 16.7 ms after now, and a slower frame does not wait.
            std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / rate));
        }
    }
    // A quit or the end of the supplied steps stops the loop without a frame marked as last, so no
    // picture was taken; an error from the save itself is kept.
    if (!options.screenshotFile.empty() && !result.screenshotWritten && result.error.empty())
        result.error = drew ? "the run ended before its last frame" : "no frame was drawn";
    stats.wallSeconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    return result;
}

}  // namespace platform
