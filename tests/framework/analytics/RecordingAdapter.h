#pragma once
// An analytics adapter for the tests: it records every call the facade makes, in one journal
// shared by all adapters, and reports ready when and as often as a test asks.

#include <string>
#include <vector>

#include "framework/analytics/IAnalyticsSystem.h"
#include "platform/scene/Component.h"

namespace VelmEngine::Analytics::test {

// "<object>: <call>" lines of every adapter, in call order; events carry the frame they came in.
std::vector<std::string>& Journal();
// "{k=v, k2=v2}" in the table's order, or "none".
std::string Describe(const AnalyticsData* data);

class RecordingAdapter : public platform::Component, public IAnalyticsSystem {
    VELM_OBJECT(RecordingAdapter, platform::Component)

  public:
    enum class Readiness {
        ReturnFalse,    // Initialise returns false and never calls back
        AtOnce,         // calls back inside Initialise and returns true
        Later,          // returns true; the test calls ReportReady()
        TwiceAtOnce,    // calls back twice inside Initialise and returns true
        FalseButCalls,  // calls back inside Initialise, yet returns false
    };

    EGlobalDataHandling _handling = EGlobalDataHandling::NONE;
    Readiness _readiness = Readiness::AtOnce;
    bool _processesEvents = true;

    // The tables the adapter was handed with its events, to compare identities.
    std::vector<const AnalyticsData*> received;

    void ReportReady();

    EGlobalDataHandling _pGlobalDataHandling() const override { return _handling; }
    bool Initialise(Action onComplete) override;
    void SetGlobalData(const std::string& key, const std::optional<AnalyticsValue>& value) override;
    void SetAllGlobalData(const AnalyticsData& dict) override;
    bool CustomEvent(const std::string& eventId, const AnalyticsData* eventData) override;

  private:
    void Record(const std::string& line) const;
    Action _onReady;
};

}  // namespace VelmEngine::Analytics::test
