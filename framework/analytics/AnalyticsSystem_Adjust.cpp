/*
 * Starts the Adjust kit from the component's fields and turns each analytics event into an Adjust
 * event. Initialise builds the configuration, creates the scene object that carries the service,
 * starts the kit and reports completion, all in one call. Later events take one path: the pointer
 * overload hands over to the reference overload, which converts the values to text and tracks the
 * event.
 */
#include "framework/analytics/AnalyticsSystem_Adjust.h"

#include "framework/analytics/AnalyticsValueText.h"
#include "platform/analytics/AnalyticsKits.h"
#include "platform/scene/SceneObject.h"

namespace VelmEngine::Analytics {

void AnalyticsSystem_Adjust::Reflect(platform::TypeBuilder<AnalyticsSystem_Adjust>& type) {
    type.Field("_appToken_Android", &AnalyticsSystem_Adjust::_appToken_Android)
        .Field("_appToken_iOS", &AnalyticsSystem_Adjust::_appToken_iOS)
        .Field("_envInternal", &AnalyticsSystem_Adjust::_envInternal)
        .Field("_envSubmission", &AnalyticsSystem_Adjust::_envSubmission);
}
VELM_DEFINE_TYPE(AnalyticsSystem_Adjust, "VelmEngine.Analytics.AnalyticsSystem_Adjust")

bool AnalyticsSystem_Adjust::Initialise(Action onComplete) {
    InitAdjust(_appToken_Android);
    // Runs before Initialise returns, so the caller must be ready for completion inside its own
    // call; an empty action is skipped.
    if (onComplete) onComplete();
    return true;
}

void AnalyticsSystem_Adjust::InitAdjust(const std::string& adjustAppToken) {
    platform::AdjustConfig config;
    config.appToken = adjustAppToken;
    // The two enums are unrelated types, so the cast goes through int and keeps the number:
    // PRODUCTION (1) becomes the kit's enumerator with value 1. Both enums must keep the same
    // numbering.
    config.environment = static_cast<platform::AdjustEnvironment>(static_cast<int>(_envSubmission));
    config.allowSuppressLogLevel = true;
    config.logLevel = platform::AdjustLogLevel::Info;
    config.sendInBackground = true;
    platform::SceneObject& adjust = platform::SceneObject::Create("Adjust");
    adjust.AddComponent<platform::AdjustService>();
    platform::AnalyticsKits::Adjust().start(config);
}

bool AnalyticsSystem_Adjust::CustomEvent(const std::string& eventId, const AnalyticsData* eventData) {
    // Null data still sends the event, just without callback parameters. Dereferencing selects the
    // reference overload; passing the pointer on would call this method again without end.
    if (eventData != nullptr)
        CustomEvent(eventId, *eventData);
    else
        CustomEvent(eventId, AnalyticsData{});
    return true;
}

bool AnalyticsSystem_Adjust::CustomEvent(const std::string& eventId, const AnalyticsData& eventData) {
    platform::AdjustEvent event;
    event.eventToken = eventId;
    for (const auto& [key, value] : eventData)
        event.addCallbackParameter(key, ToText(value));
    platform::AnalyticsKits::Adjust().trackEvent(event);
    return true;
}

}  // namespace VelmEngine::Analytics
