#pragma once
// Drives the world frame by frame without a window, with a fixed frame time.

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

struct LoopLimits {
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;       // or after this much simulated time
    double frameTime = 1.0 / 60.0;       // unscaled seconds per frame
    // When set, gives each frame's step instead (a replayed recording); none ends the run.
    std::function<std::optional<double>()> frameTimes;
};

struct LoopStats {
    std::int64_t frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
};

class HeadlessLoop {
  public:
    // Runs until a limit is reached or the application asks to quit; `beforeFrame` runs before
    // each frame (an autoplayer sets its input there), `onProgress` about every 10 simulated seconds.
    static LoopStats Run(const LoopLimits& limits, const std::function<void()>& beforeFrame = {},
                         const std::function<void(const LoopStats&)>& onProgress = {});
};

}  // namespace platform
