/*
 * Counts Update calls until the real clock passes a deadline, then publishes the rate and opens a
 * new window from the current time. Until the first deadline the rate reads 0.
 */
#include "framework/debug/FrameRateTracker.h"

#include "platform/scene/Time.h"

namespace VelmEngine {

FrameRateTracker::FrameRateTracker(float measurePeriod)
    : _measurePeriod_(measurePeriod > 0 ? measurePeriod : MEASURE_PERIOD_DEFAULT) {
    Reset();
}

void FrameRateTracker::Reset() {
    _frameCounter = 0;
    _currentFps = 0;
    _nextMeasureTime = platform::Time::realtimeSinceStartupAsDouble() + _measurePeriod_;
}

void FrameRateTracker::Update() {
    ++_frameCounter;
    const double now = platform::Time::realtimeSinceStartupAsDouble();
    if (now > _nextMeasureTime) {
        // At the default period of 0.5, 30 counted frames give 60.
        _currentFps = static_cast<float>(_frameCounter) / _measurePeriod_;
        _frameCounter = 0;
        _nextMeasureTime = now + _measurePeriod_;
    }
}

}  // namespace VelmEngine
