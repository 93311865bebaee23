/*
 * Provides real time from the steady clock, which date changes do not affect, and the date from
 * the system clock.
 */
#include "platform/scene/Clock.h"

namespace platform {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::chrono::system_clock::time_point SystemClock::Now() const {
    return std::chrono::system_clock::now();
}

// Moves both times together, whereas SetNow() changes the date alone.
void FakeClock::Advance(double seconds) {
    real_ += seconds;
    now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace platform
