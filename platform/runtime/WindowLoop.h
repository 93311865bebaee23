#pragma once
// Drives the world frame by frame in a window: events, one world step (which renders), an
// optional screenshot of the last frame, then the buffer swap. Runs until a limit is reached,
// the window is closed or the application quits.

#include <functional>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/HeadlessLoop.h"

namespace platform {

struct WindowLoopOptions {
    // Frames or simulated seconds to stop after; none runs until the window closes.
    LoopLimits limits;
    // Step every frame by limits.frameTime instead of the real time that passed (repeatable
    // pictures, e.g. for screenshots).
    bool fixedFrameTime = false;
    // When set, the last frame drawn is written there as a PNG.
    std::string screenshotFile;
};

struct WindowLoopResult {
    LoopStats stats;
    bool screenshotWritten = false;
    std::string error;  // why the screenshot was not written
};

class WindowLoop {
  public:
    // Longest step a slow or stalled frame is allowed to take, in seconds.
    static constexpr double kMaxFrameTime = 0.25;

    static WindowLoopResult Run(Window& window, Renderer& renderer, const WindowLoopOptions& options,
                                const std::function<void(const LoopStats&)>& onProgress = {});
};

}  // namespace platform
