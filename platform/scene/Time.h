#pragma once
// The engine's time values as the current frame sees them. Set by the World's frame loop.

#include <chrono>
#include <cstdint>

namespace platform {

class Time {
  public:
    // Scaled game time at the start of this frame (inside a physics step: the step's time).
    static float time();
    // Scaled seconds of this frame (inside a physics step: the fixed step).
    static float deltaTime();
    static float fixedDeltaTime();
    static void fixedDeltaTime(float value);
    static float fixedTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    // Real seconds since start-up, read from the clock now.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void timeScale(float value);
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
    // The device's wall clock.
    static std::chrono::system_clock::time_point Now();

    // Frame-loop bookkeeping.
    struct Values {
        double time = 0;
        double deltaTime = 0;
        double fixedDeltaTime = 0.02;
        double fixedTime = 0;
        double unscaledTime = 0;
        double unscaledDeltaTime = 0;
        double timeScale = 1;
        std::int64_t frameCount = 0;
        bool inFixedTimeStep = false;
        double savedDeltaTime = 0;
    };
    static Values& values();
};

}  // namespace platform
