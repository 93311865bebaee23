/*
 * Sends analytics events to the adapters found under one facade object, and holds back events that
 * arrive before those adapters are ready. Start-up collects the adapters, asks each to initialise,
 * pushes the global data, then drains the queue one event at a time; the state turns FINISHED once
 * the queue is empty. The queue is static, so events can be queued before an instance exists.
 * Global data reaches an adapter in one of three ways, by its own handling mode: key by key, as a
 * whole table, or merged into each event.
 */
#include "framework/analytics/AnalyticsFacade.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace VelmEngine::Analytics {

using platform::Log;
using platform::Ref;

void AnalyticsFacade::Reflect(platform::TypeBuilder<AnalyticsFacade>& type) {
    type.Field("_mainEventSystems", &AnalyticsFacade::_mainEventSystems)
        .Field("_disableAnalytics", &AnalyticsFacade::_disableAnalytics)
        .Field("_queuedEventSpacingSecs", &AnalyticsFacade::_queuedEventSpacingSecs);
}
VELM_DEFINE_TYPE(AnalyticsFacade, "VelmEngine.Analytics.AnalyticsFacade")

const bool AnalyticsFacade::s_staticsResetRegistered = platform::StaticReset::Register([] {
    s_instance.Reset();
    _sCustomEventQueue.clear();
});

// ---- Instance and queue ----

AnalyticsFacade* AnalyticsFacade::_pInstance() {
    return s_instance.get();
}

void AnalyticsFacade::_pInstance(AnalyticsFacade* instance) {
    s_instance = Ref<AnalyticsFacade>(instance);
}

int AnalyticsFacade::_pQueuedEventCount() {
    return static_cast<int>(_sCustomEventQueue.size());
}

// The first instance to awake wins; a later one destroys its whole scene object, not just this
// component.
void AnalyticsFacade::OnAwake() {
    if (_pInstance() != nullptr) {
        Log::Error(LOG_TAG, "Instance already exists", this);
        platform::Destroy(sceneObject());
        return;
    }
    _pInstance(this);
}

void AnalyticsFacade::OnDestroyed() {
    // A rejected duplicate is destroyed too and must not clear the first instance's registration.
    if (_pInstance() == this) _pInstance(nullptr);
}

void AnalyticsFacade::SendOrQueueCustomEvent(const std::string& eventId, const AnalyticsData* eventData) {
    AnalyticsFacade* instance = _pInstance();
    if (instance != nullptr && instance->_initState == InitialisationState::FINISHED) {
        instance->CustomEvent(eventId, eventData);
        return;
    }
    // The data is copied because the caller's table need not outlive this call. Events that arrive
    // while the queue drains also land here, behind the older ones, which keeps them in order.
    _sCustomEventQueue.push_back({eventId, eventData != nullptr ? *eventData : AnalyticsData{}});
}

void AnalyticsFacade::SendOrQueueCustomEvent(const std::string& eventId, const AnalyticsData& eventData) {
    SendOrQueueCustomEvent(eventId, &eventData);
}

// ---- Start-up ----

void AnalyticsFacade::OnStartInitialising() {
    // Both fields are set before Init, which may complete before it returns, as it does with
    // analytics disabled; set afterwards, INITIALISING would overwrite FINISHED.
    _isSendingQueuedEvents = false;
    _initState = InitialisationState::INITIALISING;
    // Bound weakly: an adapter that reports ready after the facade is gone reaches nothing.
    Init(Action::Bind(this, &AnalyticsFacade::OnInitComplete));
}

void AnalyticsFacade::OnInitComplete() {
    if (_sCustomEventQueue.empty()) {
        _initState = InitialisationState::FINISHED;
    } else {
        // The state stays INITIALISING; OnUpdateInitialising sends the backlog and then finishes.
        _isSendingQueuedEvents = true;
    }
}

InitialisationState AnalyticsFacade::OnUpdateInitialising() {
    if (!_isSendingQueuedEvents) return _initState;
    if (_queuedEventTimer > 0) _queuedEventTimer -= platform::Time::deltaTime();
    // At most one event goes out per call. With a spacing of 0.5 and frames of 0.2 the timer falls
    // to 0.3, 0.1, -0.1, so the next event leaves on the third call.
    if (_queuedEventTimer <= 0 && !_sCustomEventQueue.empty()) {
        QueuedCustomEventData queued = std::move(_sCustomEventQueue.front());
        // Taken off the queue before it is sent, since an adapter may queue another event from
        // inside the send.
        _sCustomEventQueue.pop_front();
        SendEvent(queued._eventId, &queued._eventData, true);
        _queuedEventTimer = _queuedEventSpacingSecs;
    }
    if (_sCustomEventQueue.empty()) _initState = InitialisationState::FINISHED;
    return _initState;
}

void AnalyticsFacade::Init(Action onComplete) {
    // The queue still drains after this, but SendEvent drops each event.
    if (_disableAnalytics) {
        if (onComplete) onComplete();
        return;
    }
    FindActiveSystems();
    FindMainEventSystems();

    _initJobs = std::make_shared<JobCounter>(std::move(onComplete));
    std::shared_ptr<JobCounter> jobs = _initJobs;
    jobs->BeginJob();  // the guard: nothing completes before every adapter was asked
    for (const Ref<IAnalyticsSystem>& system : *_activeSystems) {
        if (!system) continue;
        jobs->BeginJob();
        // Each adapter's ready report counts once, however often it is made.
        auto reported = std::make_shared<bool>(false);
        const Action ready = [jobs, reported] {
            if (*reported) return;
            *reported = true;
            jobs->EndJob();
        };
        // A false return counts as ready at once, so an adapter that cannot start does not hold up
        // the others; the flag covers one that had already reported.
        if (!system->Initialise(ready)) ready();
    }
    // Pushed while the guard job is still open, so completion is not reported before the adapters
    // were given the global data.
    PushGlobalData();
    jobs->EndJob();
}

void AnalyticsFacade::FindActiveSystems() {
    _activeSystems.emplace();
    for (IAnalyticsSystem* system : sceneObject().GetComponentsInChildren<IAnalyticsSystem>(false))
        _activeSystems->push_back(Ref<IAnalyticsSystem>(system));
}

void AnalyticsFacade::FindMainEventSystems() {
    _mainEventSystemsInt.emplace();
    for (const Ref<platform::SceneObject>& entry : _mainEventSystems) {
        platform::SceneObject* object = entry.get();
        if (object == nullptr) continue;
        IAnalyticsSystem* system = object->GetComponent<IAnalyticsSystem>();
        if (system == nullptr) {
            Log::Error(LOG_TAG,
                       "FindMainEventSystems: Failed to find IAnalyticsSystem script on GameObject: " +
                           object->ToString(),
                       this);
            continue;
        }
        _mainEventSystemsInt->push_back(Ref<IAnalyticsSystem>(system));
    }
}

void AnalyticsFacade::PushGlobalData() {
    // A snapshot: an adapter may change the global data while it is told of it.
    const std::vector<Ref<IAnalyticsSystem>> systems = *_activeSystems;
    for (const Ref<IAnalyticsSystem>& system : systems) {
        if (!system) continue;
        switch (system->_pGlobalDataHandling()) {
            case EGlobalDataHandling::SET_ONE: {
                const AnalyticsData entries = _globalData;
                for (const auto& [key, value] : entries)
                    system->SetGlobalData(key, value);
                break;
            }
            case EGlobalDataHandling::SET_ALL:
                system->SetAllGlobalData(_globalData);
                break;
            case EGlobalDataHandling::NONE:
                break;
        }
    }
}

// ---- Events ----

void AnalyticsFacade::CustomEvent(const std::string& eventId, const AnalyticsData* eventData) {
    SendEvent(eventId, eventData, false);
}

void AnalyticsFacade::CustomEvent(const std::string& eventId, const AnalyticsData& eventData) {
    SendEvent(eventId, &eventData, false);
}

void AnalyticsFacade::SendEvent(const std::string& eventId, const AnalyticsData* eventData,
                                bool isQueuedEvent) {
    if (_disableAnalytics) return;
    // Queued events are sent while the state is still INITIALISING, so they bypass this check.
    if (_initState != InitialisationState::FINISHED && !isQueuedEvent) {
        Log::Error(LOG_TAG, "CustomEvent: AnalyticsFacade is not initialized: " + eventId, this);
        return;
    }
    if (!_mainEventSystemsInt) return;

    AnalyticsData merged = eventData != nullptr ? *eventData : AnalyticsData{};
    // Global data wins over the event's own: an event with level 3 and a global level of 5 gives
    // level 5 in the merged table.
    AppendDictData(merged, &_globalData);
    int notProcessed = 0;
    const std::vector<Ref<IAnalyticsSystem>> systems = *_mainEventSystemsInt;
    for (const Ref<IAnalyticsSystem>& system : systems) {
        if (!system) continue;
        const AnalyticsData* data = PreEvent(*system, eventData, merged);
        if (!system->CustomEvent(eventId, data)) ++notProcessed;
    }
    if (notProcessed > 0)
        Log::Warning(
            LOG_TAG,
            std::to_string(notProcessed) + " analytics systems did not process the event: " + eventId, this);
}

// Picks the table one adapter gets. A NONE adapter holds no global data, so it takes the merged
// table; the others are given theirs separately and get the event's own table, which may be null.
// SET_ALL is refreshed first, since SetGlobalData does not tell it of single changes.
const AnalyticsData* AnalyticsFacade::PreEvent(IAnalyticsSystem& system, const AnalyticsData* eventData,
                                               const AnalyticsData& merged) {
    switch (system._pGlobalDataHandling()) {
        case EGlobalDataHandling::NONE:
            return &merged;
        case EGlobalDataHandling::SET_ALL:
            system.SetAllGlobalData(_globalData);
            return eventData;
        case EGlobalDataHandling::SET_ONE:
            return eventData;
    }
    return eventData;
}

// ---- Global data ----

void AnalyticsFacade::SetGlobalData(const std::string& key, const std::optional<AnalyticsValue>& value) {
    // An unchanged value ends here, so adapters hear only of real changes. Before start-up the
    // value is just stored, and PushGlobalData hands it over later.
    if (!SetDictData(_globalData, key, value)) return;
    if (!_activeSystems) return;
    const std::vector<Ref<IAnalyticsSystem>> systems = *_activeSystems;
    for (const Ref<IAnalyticsSystem>& system : systems)
        if (system && system->_pGlobalDataHandling() == EGlobalDataHandling::SET_ONE)
            system->SetGlobalData(key, value);
}

void AnalyticsFacade::AppendDictData(AnalyticsData& dict, const AnalyticsData* appendDict) {
    if (appendDict == nullptr) return;
    for (const auto& [key, value] : *appendDict)
        SetDictData(dict, key, value);
}

// An empty value removes the key. Returns whether the table changed, so removing an absent key or
// writing an equal value gives false.
bool AnalyticsFacade::SetDictData(AnalyticsData& dict, const std::string& key,
                                  const std::optional<AnalyticsValue>& value) {
    const auto it = dict.find(key);
    if (it == dict.end()) {
        if (!value) return false;
        dict.emplace(key, AnalyticsValue(*value));
        return true;
    }
    if (!value) {
        dict.erase(it);
        return true;
    }
    if (it->second == *value) return false;
    it->second = *value;
    return true;
}

}  // namespace VelmEngine::Analytics
