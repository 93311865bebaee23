#pragma once
// Where real time and the device's date and time come from; tests inject a fake.

#include <chrono>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed point, monotonic.
    virtual double RealSeconds() const = 0;
    // The device's wall clock.
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

class SystemClock final : public Clock {
  public:
    SystemClock();
    double RealSeconds() const override;
    std::chrono::system_clock::time_point Now() const override;

  private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(double realSeconds = 0.0,
                       std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{})
        : real_(realSeconds), now_(now) {}
    double RealSeconds() const override { return real_; }
    std::chrono::system_clock::time_point Now() const override { return now_; }
    void Advance(double seconds);
    void SetNow(std::chrono::system_clock::time_point now) { now_ = now; }

  private:
    double real_;
    std::chrono::system_clock::time_point now_;
};

}  // namespace platform
