/*
 * Registers Amplitude's settings with the type system, passes a whole set of global data on entry
 * by entry, and answers custom events with false, as not processed.
 */
#include "framework/analytics/AnalyticsSystem_Amplitude.h"

namespace VelmEngine::Analytics {

void AnalyticsSystem_Amplitude::Reflect(platform::TypeBuilder<AnalyticsSystem_Amplitude>& type) {
    type.Field("_apiKey", &AnalyticsSystem_Amplitude::_apiKey)
        .Field("_trackSessionEvents", &AnalyticsSystem_Amplitude::_trackSessionEvents);
}
VELM_DEFINE_TYPE(AnalyticsSystem_Amplitude, "VelmEngine.Analytics.AnalyticsSystem_Amplitude")

void AnalyticsSystem_Amplitude::SetAllGlobalData(const AnalyticsData& dict) {
    // Goes through SetGlobalData, so bulk and single updates share one path; an empty set makes no
    // call.
    for (const auto& entry : dict)
        SetGlobalData(entry.first, entry.second);
}

bool AnalyticsSystem_Amplitude::CustomEvent(const std::string&, const AnalyticsData*) {
    return false;
}
bool AnalyticsSystem_Amplitude::CustomEvent(const std::string&, const AnalyticsData&) {
    return false;
}

}  // namespace VelmEngine::Analytics
