#pragma once
// An analytics adapter that keeps every event the analytics facade hands it, for the run
// report. It is added beside the scene's own adapters, so it sees exactly what they are sent.

#include <string>
#include <vector>

#include "framework/analytics/IAnalyticsSystem.h"
#include "platform/scene/Component.h"

namespace velm::app {

class RecordingAnalyticsSystem : public platform::Component, public VelmEngine::Analytics::IAnalyticsSystem {
    VELM_OBJECT(RecordingAnalyticsSystem, platform::Component)

  public:
    struct Event {
        std::string id;
        VelmEngine::Analytics::AnalyticsData data;  // the event's own data, without the global data
    };

    // Adds a recorder to the first analytics facade of the loaded scenes, before the facade has
    // started (it finds its adapters then); null (logged) when there is no facade.
    static RecordingAnalyticsSystem* AddToSceneFacade();

    const std::vector<Event>& events() const { return events_; }

    VelmEngine::Analytics::EGlobalDataHandling _pGlobalDataHandling() const override {
        return VelmEngine::Analytics::EGlobalDataHandling::SET_ALL;
    }
    bool Initialise(Action) override { return false; }  // ready at once
    void SetGlobalData(const std::string&,
                       const std::optional<VelmEngine::Analytics::AnalyticsValue>&) override {}
    void SetAllGlobalData(const VelmEngine::Analytics::AnalyticsData&) override {}
    bool CustomEvent(const std::string& eventId,
                     const VelmEngine::Analytics::AnalyticsData* eventData) override;

  private:
    std::vector<Event> events_;
};

}  // namespace velm::app
