#pragma once
// Firebase; the service is not wired here, so nothing waits for it and no event is processed.

#include <string>

#include "framework/analytics/IAnalyticsSystem.h"
#include "platform/scene/Component.h"

namespace VelmEngine::Analytics {

class AnalyticsSystem_Firebase : public platform::Component, public IAnalyticsSystem {
    VELM_OBJECT(AnalyticsSystem_Firebase, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_Firebase] ";

    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::SET_ONE; }
    // Nothing to wait for.
    bool Initialise(Action) override { return false; }
    void SetGlobalData(const std::string&, const std::optional<AnalyticsValue>&) override {}
    void SetAllGlobalData(const AnalyticsData& dict) override;
    // Not processed: the service is not wired.
    bool CustomEvent(const std::string& eventId, const AnalyticsData* eventData) override;
    bool CustomEvent(const std::string& eventId, const AnalyticsData& eventData);
};

}  // namespace VelmEngine::Analytics
