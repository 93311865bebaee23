/*
 * Places one more adapter in the analytics facade's list and stores the events sent to it, in
 * order of arrival. AddToSceneFacade creates the object and registers it, CustomEvent fills the
 * list, and the run observer reads it through events() for its report.
 */
#include "app/mining_game/report/RecordingAnalyticsSystem.h"

#include <string>

#include "framework/analytics/AnalyticsFacade.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace velm::app {

using VelmEngine::Analytics::AnalyticsFacade;

void RecordingAnalyticsSystem::Reflect(platform::TypeBuilder<RecordingAnalyticsSystem>&) {}
VELM_DEFINE_TYPE(RecordingAnalyticsSystem, "Velm.MiningGame.RecordingAnalyticsSystem")

RecordingAnalyticsSystem* RecordingAnalyticsSystem::AddToSceneFacade() {
    AnalyticsFacade* facade = platform::World::Get().FindObjectOfType<AnalyticsFacade>(true);
    if (facade == nullptr) {
        platform::Log::Info(
            "[RecordingAnalyticsSystem] No analytics facade in the scene: no events are recorded");
        return nullptr;
    }
    platform::SceneObject& object = platform::SceneObject::Create("Run Report Analytics");
    object.transform().SetParent(&facade->transform(), false);
    auto& recorder = object.AddComponent<RecordingAnalyticsSystem>();
    // The facade is given the scene object, not the component, so the recorder has to be on the
    // object already.
    facade->_mainEventSystems.emplace_back(&object);
    return &recorder;
}

bool RecordingAnalyticsSystem::CustomEvent(const std::string& eventId,
                                           const VelmEngine::Analytics::AnalyticsData* eventData) {
    // The data is copied because only a pointer is passed in. An event without data is kept too,
    // with an empty set.
    events_.push_back({eventId, eventData != nullptr ? *eventData : VelmEngine::Analytics::AnalyticsData{}});
    return true;
}

}  // namespace velm::app
