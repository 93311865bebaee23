#pragma once
// Facebook app events. Start-up waits, a frame at a time, until the Facebook kit reports itself
// initialised (the Facebook facade does that, not this adapter); each event is logged as an app
// event with its data as parameters and no value to sum.

#include <string>

#include "framework/analytics/IAnalyticsSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace VelmEngine::Analytics {

class AnalyticsSystem_FacebookAnalytics : public platform::Component, public IAnalyticsSystem {
    VELM_OBJECT(AnalyticsSystem_FacebookAnalytics, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_FacebookAnalytics] ";

    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    bool Initialise(Action onComplete) override;
    void SetGlobalData(const std::string&, const std::optional<AnalyticsValue>&) override {}
    void SetAllGlobalData(const AnalyticsData&) override {}
    // Always true: the adapter does not see the service's delivery.
    bool CustomEvent(const std::string& eventId, const AnalyticsData* eventData) override;
    bool CustomEvent(const std::string& eventId, const AnalyticsData& eventData);

  private:
    platform::Routine WaitForFacebook(Action onComplete);
};

}  // namespace VelmEngine::Analytics
