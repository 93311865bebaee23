#pragma once
// Keeps the started routines and resumes them at their frame points.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"

namespace platform {

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    void StopEverything();

    // The routine pass after the per-frame calls: next-frame, seconds, until and external waits.
    void ResumeFramePass(double gameTime, double realTime);
    // After rendering.
    void ResumeEndOfFramePass();

    std::size_t count() const { return routines_.size(); }
    std::int64_t passStamp() const { return pass_; }

  private:
    void Resume(detail::RoutineState& state);
    void Prune();

    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::int64_t pass_ = 1;
    // While a pass walks the list by index, finished routines stay in place until it ends.
    bool inPass_ = false;
};

}  // namespace platform
