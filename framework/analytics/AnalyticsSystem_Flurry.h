#pragma once
// Flurry's settings and its event-data conversion; the service is not wired here, so nothing
// waits for it and no event is processed. Keys are never logged.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "framework/analytics/IAnalyticsSystem.h"
#include "platform/scene/Component.h"

namespace VelmEngine::Analytics {

class AnalyticsSystem_Flurry : public platform::Component, public IAnalyticsSystem {
    VELM_OBJECT(AnalyticsSystem_Flurry, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_Flurry] ";
    // Text values in the source's order.
    using TextData = nlohmann::ordered_map<std::string, std::string>;

    std::string _androidApiKey;
    std::string _iOSApiKey;
    bool _crashReporting = false;
    bool _logEnabled = false;
    std::int32_t _logLevel = 0;

    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::SET_ONE; }
    bool Initialise(Action) override { return false; }
    void SetGlobalData(const std::string&, const std::optional<AnalyticsValue>&) override {}
    void SetAllGlobalData(const AnalyticsData& dict) override;
    bool CustomEvent(const std::string&, const AnalyticsData*) override { return false; }
    bool CustomEvent(const std::string&, const AnalyticsData&) { return false; }

    static TextData CopyEventDataFrom(const AnalyticsData& eventData);
};

}  // namespace VelmEngine::Analytics
