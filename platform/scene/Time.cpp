/*
 * Hands out one process-wide set of time values, which World::Step advances and
 * World::RunFixedSteps swaps for the step's own time while a physics step runs. Most values are
 * kept as doubles and narrowed on reading, while the real-time calls ask the world's clock
 * directly.
 */
#include "platform/scene/Time.h"

#include "platform/scene/World.h"

namespace platform {

Time::Values& Time::values() {
    static Values v;
    return v;
}

float Time::time() {
    return static_cast<float>(values().time);
}
float Time::deltaTime() {
    return static_cast<float>(values().deltaTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(values().fixedDeltaTime);
}
void Time::fixedDeltaTime(float value) {
    // A step of zero would leave fixedTime standing still and World::RunFixedSteps looping
    // forever.
    if (value > 0.0f) values().fixedDeltaTime = value;
}
float Time::fixedTime() {
    return static_cast<float>(values().fixedTime);
}
float Time::unscaledTime() {
    return static_cast<float>(values().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(values().unscaledDeltaTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
double Time::realtimeSinceStartupAsDouble() {
    return World::Get().clock().RealSeconds();
}
float Time::timeScale() {
    return static_cast<float>(values().timeScale);
}
void Time::timeScale(float value) {
    // Zero is allowed: scaled time stops while unscaled time goes on.
    values().timeScale = value < 0.0f ? 0.0 : value;
}
std::int64_t Time::frameCount() {
    return values().frameCount;
}
bool Time::inFixedTimeStep() {
    return values().inFixedTimeStep;
}
std::chrono::system_clock::time_point Time::Now() {
    return World::Get().clock().Now();
}

}  // namespace platform
