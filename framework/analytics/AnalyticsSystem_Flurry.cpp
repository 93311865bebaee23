/*
 * Registers Flurry's settings, passes global data on entry by entry, and converts event data to a
 * text map, a static step that the AppsFlyer adapter also uses.
 */
#include "framework/analytics/AnalyticsSystem_Flurry.h"

#include "framework/analytics/AnalyticsValueText.h"

namespace VelmEngine::Analytics {

void AnalyticsSystem_Flurry::Reflect(platform::TypeBuilder<AnalyticsSystem_Flurry>& type) {
    type.Field("_androidApiKey", &AnalyticsSystem_Flurry::_androidApiKey)
        .Field("_iOSApiKey", &AnalyticsSystem_Flurry::_iOSApiKey)
        .Field("_crashReporting", &AnalyticsSystem_Flurry::_crashReporting)
        .Field("_logEnabled", &AnalyticsSystem_Flurry::_logEnabled)
        .Field("_logLevel", &AnalyticsSystem_Flurry::_logLevel);
}
VELM_DEFINE_TYPE(AnalyticsSystem_Flurry, "VelmEngine.Analytics.AnalyticsSystem_Flurry")

void AnalyticsSystem_Flurry::SetAllGlobalData(const AnalyticsData& dict) {
    for (const auto& entry : dict)
        SetGlobalData(entry.first, entry.second);
}

AnalyticsSystem_Flurry::TextData AnalyticsSystem_Flurry::CopyEventDataFrom(const AnalyticsData& eventData) {
    TextData copy;
    copy.reserve(eventData.size());
    // The ordered map appends a new key at its end, which keeps the source's order; assigning to a
    // key already present replaces its text in place. The space reserved above avoids regrowth
    // during the copy.
    for (const auto& [key, value] : eventData)
        copy[key] = ToText(value);
    return copy;
}

}  // namespace VelmEngine::Analytics
