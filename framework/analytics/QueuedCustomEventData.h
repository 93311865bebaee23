#pragma once
// An analytics event sent before the facade was ready, waiting to be replayed.

#include <string>

#include "framework/analytics/AnalyticsData.h"

namespace VelmEngine::Analytics {

struct QueuedCustomEventData {
    std::string _eventId;
    // A copy taken when the event was queued.
    AnalyticsData _eventData;
};

}  // namespace VelmEngine::Analytics
