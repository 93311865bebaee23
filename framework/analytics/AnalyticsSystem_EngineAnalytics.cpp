/*
 * Brings up the engine's own analytics kit in one call: it is enabled first, then resumed if
 * needed.
 */
#include "framework/analytics/AnalyticsSystem_EngineAnalytics.h"

#include "platform/analytics/AnalyticsKits.h"

namespace VelmEngine::Analytics {

void AnalyticsSystem_EngineAnalytics::Reflect(platform::TypeBuilder<AnalyticsSystem_EngineAnalytics>&) {}
VELM_DEFINE_TYPE(AnalyticsSystem_EngineAnalytics, "VelmEngine.Analytics.AnalyticsSystem_EngineAnalytics")

bool AnalyticsSystem_EngineAnalytics::Initialise(Action onComplete) {
    platform::IEngineAnalyticsKit& kit = platform::AnalyticsKits::EngineAnalytics();
    kit.SetEnabled(true);
    if (!kit.InitializeOnStartup()) kit.ResumeInitialization();
    // Reports that the calls above were made; the kit's own progress is not checked.
    if (onComplete) onComplete();
    return true;
}

}  // namespace VelmEngine::Analytics
