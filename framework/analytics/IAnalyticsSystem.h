#pragma once
// The contract between the analytics facade and each analytics service adapter. Adapters must
// not keep or change the tables they are handed.

#include <optional>
#include <string>

#include "framework/analytics/AnalyticsData.h"
#include "framework/analytics/EGlobalDataHandling.h"
#include "platform/core/Delegate.h"

namespace VelmEngine::Analytics {

class IAnalyticsSystem {
  public:
    using Action = platform::Delegate<void()>;

    virtual ~IAnalyticsSystem() = default;

    virtual EGlobalDataHandling _pGlobalDataHandling() const = 0;
    // True if the adapter calls (or has already called) `onComplete` once it is ready; false if it
    // never will, and is to be treated as ready at once.
    virtual bool Initialise(Action onComplete) = 0;
    // One global entry changed; none means the key was removed.
    virtual void SetGlobalData(const std::string& key, const std::optional<AnalyticsValue>& value) = 0;
    virtual void SetAllGlobalData(const AnalyticsData& dict) = 0;
    // True if the adapter processed the event. `eventData` may be null.
    virtual bool CustomEvent(const std::string& eventId, const AnalyticsData* eventData) = 0;
};

}  // namespace VelmEngine::Analytics
