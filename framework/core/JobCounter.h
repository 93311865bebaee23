#pragma once
// Counts outstanding jobs of a burst: an action when the first one begins, per-burst actions
// and an end action when the last one ends.

#include <vector>

#include "platform/core/Delegate.h"

namespace VelmEngine {

class JobCounter {
  public:
    using Action = platform::Delegate<void()>;

    explicit JobCounter(Action onEnd);
    JobCounter(Action onBegin, Action onEnd);

    // Starts one job; `onEnd` (may be none) runs once when this burst's last job ends.
    void BeginJob(Action onEnd = nullptr);
    // Ends one job; an end without a matching begin is ignored.
    void EndJob();

    bool _pHasJobs() const { return _count > 0; }

  private:
    int _count = 0;
    Action _onBegin;
    Action _onEnd;
    std::vector<Action> _onNextEnd;
};

}  // namespace VelmEngine
