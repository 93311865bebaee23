/*
 * Derives both readings from the same unscaled time, so real time and date advance together.
 */
#include "platform/scene/FrameTimeClock.h"

#include "platform/scene/Time.h"

namespace platform {

double FrameTimeClock::RealSeconds() const {
    return Time::values().unscaledTime;
}

std::chrono::system_clock::time_point FrameTimeClock::Now() const {
    // The cast drops any fraction finer than the system clock's tick.
    const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(Time::values().unscaledTime));
    return start_ + elapsed;
}

}  // namespace platform
