#pragma once
// AppsFlyer's settings, its event-data conversion and the state of a start-up wait for
// conversion data. The service is not wired here: start-up has nothing to wait for, no event is
// processed, and nothing starts the wait. Keys are never logged.

#include <string>

#include "framework/analytics/AnalyticsSystem_Flurry.h"
#include "framework/analytics/IAnalyticsSystem.h"
#include "platform/scene/Component.h"

namespace VelmEngine::Analytics {

class AnalyticsSystem_AppsFlyer : public platform::Component, public IAnalyticsSystem {
    VELM_OBJECT(AnalyticsSystem_AppsFlyer, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_AppsFlyer] ";
    static constexpr const char* APPS_FLYER_TRACKER_CALLBACKS_NAME = "AppsFlyerTrackerCallbacks";
    using TextData = AnalyticsSystem_Flurry::TextData;

    std::string _appsFlyerKey;
    std::string _appleAppId;
    float _initWaitForConversionDataSecs = 0;
    bool _isInitWaitingForConversionData = false;
    bool _hasConversionData = false;
    Action _onInitComplete;
    float _initWaitForConversionDataTimer = 0;

    // The build info's "BUNDLE_ID", or empty.
    static std::string _pAndroidBundleId();

    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    bool Initialise(Action) override { return false; }
    void SetGlobalData(const std::string&, const std::optional<AnalyticsValue>&) override {}
    void SetAllGlobalData(const AnalyticsData&) override {}
    bool CustomEvent(const std::string&, const AnalyticsData*) override { return false; }
    bool CustomEvent(const std::string&, const AnalyticsData&) { return false; }

    TextData CopyEventDataFrom(const AnalyticsData& eventData) const;

    // While waiting: the timer runs down with the frame time; once it is out or conversion data
    // came, the wait ends and its completion runs once (cleared before it is called, so a
    // completion that reaches this step again cannot run it twice).
    void OnUpdate() override;
};

}  // namespace VelmEngine::Analytics
