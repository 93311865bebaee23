/*
 * Ties start-up to the readiness of the Facebook kit through a routine, and logs each event with
 * its data as JSON. Initialise returns once the routine is started; the completion follows when
 * the kit is ready. Both event overloads end in the pointer one, which does the logging.
 */
#include "framework/analytics/AnalyticsSystem_FacebookAnalytics.h"

#include "framework/analytics/AnalyticsValueText.h"
#include "platform/analytics/AnalyticsKits.h"

namespace VelmEngine::Analytics {

void AnalyticsSystem_FacebookAnalytics::Reflect(platform::TypeBuilder<AnalyticsSystem_FacebookAnalytics>&) {}
VELM_DEFINE_TYPE(AnalyticsSystem_FacebookAnalytics, "VelmEngine.Analytics.AnalyticsSystem_FacebookAnalytics")

bool AnalyticsSystem_FacebookAnalytics::Initialise(Action onComplete) {
    StartRoutine(WaitForFacebook(std::move(onComplete)));
    return true;
}

// Takes the action by value, so the coroutine owns it while suspended; a reference could outlive
// the caller's action.
platform::Routine AnalyticsSystem_FacebookAnalytics::WaitForFacebook(Action onComplete) {
    platform::WaitUntil initialised{
        [] { return platform::AnalyticsKits::FacebookAppEvents().IsInitialized(); }};
    // This wait has no time limit: completion comes only after the kit is initialised.
    co_await initialised;
    if (onComplete) onComplete();
}

bool AnalyticsSystem_FacebookAnalytics::CustomEvent(const std::string& eventId,
                                                    const AnalyticsData* eventData) {
    platform::AnalyticsKits::FacebookAppEvents().LogAppEvent(eventId, std::nullopt, ToJson(eventData));
    return true;
}

bool AnalyticsSystem_FacebookAnalytics::CustomEvent(const std::string& eventId,
                                                    const AnalyticsData& eventData) {
    return CustomEvent(eventId, &eventData);
}

}  // namespace VelmEngine::Analytics
