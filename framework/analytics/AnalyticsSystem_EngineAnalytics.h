#pragma once
// The engine maker's analytics service: start-up enables it (resuming its initialisation when it
// does not start with the application); it processes no custom events.

#include <string>

#include "framework/analytics/IAnalyticsSystem.h"
#include "platform/scene/Component.h"

namespace VelmEngine::Analytics {

class AnalyticsSystem_EngineAnalytics : public platform::Component, public IAnalyticsSystem {
    VELM_OBJECT(AnalyticsSystem_EngineAnalytics, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_EngineAnalytics] ";

    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    bool Initialise(Action onComplete) override;
    void SetGlobalData(const std::string&, const std::optional<AnalyticsValue>&) override {}
    void SetAllGlobalData(const AnalyticsData&) override {}
    bool CustomEvent(const std::string&, const AnalyticsData*) override { return false; }
    bool CustomEvent(const std::string&, const AnalyticsData&) { return false; }
};

}  // namespace VelmEngine::Analytics
