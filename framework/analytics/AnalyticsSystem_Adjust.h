#pragma once
// Reports to Adjust: starts its kit with the Android app token and tracks each event under the
// event id as its token, with the event data as callback parameters. The facade merges the
// global data into each event (NONE). Tokens are never logged.

#include <cstdint>
#include <string>

#include "framework/analytics/IAnalyticsSystem.h"
#include "platform/core/FieldTraits.h"
#include "platform/scene/Component.h"

namespace VelmEngine::Analytics {

class AnalyticsSystem_Adjust : public platform::Component, public IAnalyticsSystem {
    VELM_OBJECT(AnalyticsSystem_Adjust, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_Adjust] ";
    enum class EAdjustEnvironment : std::int32_t { SANDBOX = 0, PRODUCTION = 1 };

    std::string _appToken_Android;
    std::string _appToken_iOS;
    EAdjustEnvironment _envInternal = EAdjustEnvironment::SANDBOX;
    EAdjustEnvironment _envSubmission = EAdjustEnvironment::PRODUCTION;

    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    bool Initialise(Action onComplete) override;
    void SetGlobalData(const std::string&, const std::optional<AnalyticsValue>&) override {}
    void SetAllGlobalData(const AnalyticsData&) override {}
    // Always true: the adapter does not see the service's delivery.
    bool CustomEvent(const std::string& eventId, const AnalyticsData* eventData) override;
    bool CustomEvent(const std::string& eventId, const AnalyticsData& eventData);

    void InitAdjust(const std::string& adjustAppToken);
};

}  // namespace VelmEngine::Analytics

template <>
struct platform::EnumNames<VelmEngine::Analytics::AnalyticsSystem_Adjust::EAdjustEnvironment> {
    static constexpr const char* names[] = {"SANDBOX", "PRODUCTION"};
};
