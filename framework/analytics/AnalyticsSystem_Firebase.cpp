/*
 * Passes a whole set of global data on entry by entry to SetGlobalData, which has an empty body in
 * this adapter, and answers custom events with false.
 */
#include "framework/analytics/AnalyticsSystem_Firebase.h"

namespace VelmEngine::Analytics {

void AnalyticsSystem_Firebase::Reflect(platform::TypeBuilder<AnalyticsSystem_Firebase>&) {}
VELM_DEFINE_TYPE(AnalyticsSystem_Firebase, "VelmEngine.Analytics.AnalyticsSystem_Firebase")

void AnalyticsSystem_Firebase::SetAllGlobalData(const AnalyticsData& dict) {
    // An override of SetGlobalData with a real body would receive these entries without a change
    // here.
    for (const auto& entry : dict)
        SetGlobalData(entry.first, entry.second);
}

bool AnalyticsSystem_Firebase::CustomEvent(const std::string&, const AnalyticsData*) {
    return false;
}
bool AnalyticsSystem_Firebase::CustomEvent(const std::string&, const AnalyticsData&) {
    return false;
}

}  // namespace VelmEngine::Analytics
