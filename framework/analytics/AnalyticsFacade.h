#pragma once
// The one entry point for analytics events. It keeps global data that belongs to every event,
// fans each event out to the adapters on the listed scene objects, and gives each adapter the
// global data the way it asks for (EGlobalDataHandling). It starts through an
// InitialisationProxy: every adapter on its object and active descendants is initialised, and
// events queued before then through SendOrQueueCustomEvent are replayed, spaced in time, before
// start-up reports finished.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/analytics/AnalyticsData.h"
#include "framework/analytics/IAnalyticsSystem.h"
#include "framework/analytics/QueuedCustomEventData.h"
#include "framework/core/InitialisationProxy.h"
#include "framework/core/InitialisationState.h"
#include "framework/core/JobCounter.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace VelmEngine::Analytics {

class AnalyticsFacade : public platform::Component, public InitialisationProxy::ITarget {
    VELM_OBJECT(AnalyticsFacade, platform::Component)

  public:
    using Action = platform::Delegate<void()>;

    static constexpr const char* LOG_TAG = "[AnalyticsFacade] ";
    static constexpr bool DISABLE_ANALYTICS_DEFAULT = false;

    // Set in the scene: the objects whose adapter receives events (empty entries allowed).
    std::vector<platform::Ref<platform::SceneObject>> _mainEventSystems;
    // Set in the scene: no adapter is initialised and nothing is sent.
    bool _disableAnalytics = DISABLE_ANALYTICS_DEFAULT;
    // Set in the scene: the pause between two replayed events.
    float _queuedEventSpacingSecs = 0;

    // The single live facade, or none.
    static AnalyticsFacade* _pInstance();
    static void _pInstance(AnalyticsFacade* instance);

    bool _pIsInitialized() const { return _initState == InitialisationState::FINISHED; }
    static int _pQueuedEventCount();

    // Sends now; an error drops the event when start-up has not finished. `eventData` may be null.
    void CustomEvent(const std::string& eventId, const AnalyticsData* eventData = nullptr);
    void CustomEvent(const std::string& eventId, const AnalyticsData& eventData);
    // Sends through the live, started facade, else queues a copy for the replay at start-up.
    static void SendOrQueueCustomEvent(const std::string& eventId, const AnalyticsData* eventData = nullptr);
    static void SendOrQueueCustomEvent(const std::string& eventId, const AnalyticsData& eventData);

    // Sets, changes or (with none) removes one global entry; SET_ONE adapters hear of each change.
    void SetGlobalData(const std::string& key, const std::optional<AnalyticsValue>& value);

    static void AppendDictData(AnalyticsData& dict, const AnalyticsData* appendDict);
    // True when `dict` changed.
    static bool SetDictData(AnalyticsData& dict, const std::string& key,
                            const std::optional<AnalyticsValue>& value);

    // As the start-up proxy's target.
    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override;

    void OnAwake() override;
    void OnDestroyed() override;

  private:
    static inline platform::Ref<AnalyticsFacade> s_instance;
    static inline std::deque<QueuedCustomEventData> _sCustomEventQueue;
    static const bool s_staticsResetRegistered;

    void Init(Action onComplete);
    void FindActiveSystems();
    void FindMainEventSystems();
    void PushGlobalData();
    void OnInitComplete();
    void SendEvent(const std::string& eventId, const AnalyticsData* eventData, bool isQueuedEvent);
    const AnalyticsData* PreEvent(IAnalyticsSystem& system, const AnalyticsData* eventData,
                                  const AnalyticsData& merged);

    // None until start-up.
    std::optional<std::vector<platform::Ref<IAnalyticsSystem>>> _mainEventSystemsInt;
    std::optional<std::vector<platform::Ref<IAnalyticsSystem>>> _activeSystems;
    AnalyticsData _globalData;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    bool _isSendingQueuedEvents = false;
    float _queuedEventTimer = 0;
    // Counts the adapters not yet ready during start-up.
    std::shared_ptr<JobCounter> _initJobs;
};

}  // namespace VelmEngine::Analytics
