/*
 * Runs the frame-by-frame countdown that ends a start-up wait for conversion data, and borrows
 * Flurry's conversion of event data to text.
 */
#include "framework/analytics/AnalyticsSystem_AppsFlyer.h"

#include <utility>

#include "framework/debug/BrillBuildInfo.h"
#include "platform/scene/Time.h"

namespace VelmEngine::Analytics {

void AnalyticsSystem_AppsFlyer::Reflect(platform::TypeBuilder<AnalyticsSystem_AppsFlyer>& type) {
    type.Field("_appsFlyerKey", &AnalyticsSystem_AppsFlyer::_appsFlyerKey)
        .Field("_appleAppId", &AnalyticsSystem_AppsFlyer::_appleAppId)
        .Field("_initWaitForConversionDataSecs", &AnalyticsSystem_AppsFlyer::_initWaitForConversionDataSecs);
}
VELM_DEFINE_TYPE(AnalyticsSystem_AppsFlyer, "VelmEngine.Analytics.AnalyticsSystem_AppsFlyer")

std::string AnalyticsSystem_AppsFlyer::_pAndroidBundleId() {
    return BrillBuildInfo::_pBundleId();
}

AnalyticsSystem_AppsFlyer::TextData AnalyticsSystem_AppsFlyer::CopyEventDataFrom(
    const AnalyticsData& eventData) const {
    return AnalyticsSystem_Flurry::CopyEventDataFrom(eventData);
}

void AnalyticsSystem_AppsFlyer::OnUpdate() {
    if (!_isInitWaitingForConversionData) return;
    _initWaitForConversionDataTimer -= platform::Time::deltaTime();
    // With 0.05 s left, a frame of 0.1 s takes the timer to -0.05 and the wait ends; with time
    // left, only conversion data ends it.
    if (_initWaitForConversionDataTimer > 0 && !_hasConversionData) return;
    // Lowered before the completion runs, so a wait started by the completion is not cancelled
    // here afterwards.
    _isInitWaitingForConversionData = false;
    Action done = std::move(_onInitComplete);
    // Moving from the member need not leave it empty, so it is cleared explicitly.
    _onInitComplete = Action();
    if (done) done();
}

}  // namespace VelmEngine::Analytics
