#pragma once
// A clock that follows the frames instead of the wall: real time is the sum of the unscaled frame
// steps run so far, and the device clock is a fixed start plus that. A recorded session runs on
// it so that its replay sees the same real time and date, frame for frame.

#include <chrono>

#include "platform/scene/Clock.h"

namespace platform {

class FrameTimeClock final : public Clock {
  public:
    explicit FrameTimeClock(std::chrono::system_clock::time_point start) : start_(start) {}
    double RealSeconds() const override;
    std::chrono::system_clock::time_point Now() const override;

  private:
    std::chrono::system_clock::time_point start_;
};

}  // namespace platform
