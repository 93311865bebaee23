#pragma once
// Counts frames over a fixed period of real time and reports frames per second as the count
// over the configured period (not over the measured interval).

namespace VelmEngine {

class FrameRateTracker {
  public:
    static constexpr const char* LOG_TAG = "[FrameRateTracker] ";
    static constexpr float MEASURE_PERIOD_DEFAULT = 0.5f;

    FrameRateTracker() : FrameRateTracker(MEASURE_PERIOD_DEFAULT) {}
    // A period of 0 or less becomes the default.
    explicit FrameRateTracker(float measurePeriod);

    void Reset();
    // Once per frame.
    void Update();

    float _pCurrentFps() const { return _currentFps; }
    float _measurePeriod() const { return _measurePeriod_; }

  private:
    float _measurePeriod_;
    int _frameCounter = 0;
    double _nextMeasureTime = 0;
    float _currentFps = 0;
};

}  // namespace VelmEngine
