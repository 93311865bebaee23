#pragma once
// A clock anchored to a web server's time rather than the device's setting: it asks the time
// source for its Date header, remembers which device time that answer belongs to (the middle of
// the round trip), and gives the server's time plus the device time passed since. It fetches
// again after a set period and after the application resumes from a pause, and can take part in
// the ordered start-up (with a time-out, so start-up never waits on the network for good).
//
// The instance is held weakly. Once one has received a time, that time data outlives it, so the
// time can still be read after its scene object was destroyed.

#include <optional>
#include <string>

#include "framework/core/EInitializeType.h"
#include "framework/core/InitialisationProxy.h"
#include "framework/core/InitialisationState.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/text/TickDateTime.h"

namespace VelmEngine {

class InternetTime : public platform::Component, public InitialisationProxy::ITarget {
    VELM_OBJECT(InternetTime, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[InternetTime] ";

    // Settings (from the scene object).
    EInitializeType _initType = EInitializeType::AWAKE;
    bool _useDeviceTime = false;
    float _serverTimeSyncPeriodSecs = 0;
    float _initWaitTimeout = 0;
    // An HTTP URL whose response carries a Date header (a large public site's root page). None
    // is built in: a fetch without one fails with a warning.
    std::string _timeSourceUrl;

    static bool _pHasInternetTime();
    static platform::TickDateTime _pInternetNow();
    static platform::TickDateTime _pInternetToday() { return _pInternetNow().Date(); }
    static platform::TickDateTime _pDeviceNow();
    static platform::TickDateTime _pDeviceToday() { return _pDeviceNow().Date(); }
    static platform::TickDateTime _pFallbackNow();
    static platform::TickDateTime _pFallbackToday() { return _pFallbackNow().Date(); }
    static InternetTime* _pInstance() { return _instance.get(); }

    // InitialisationProxy::ITarget
    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override;

    bool _pIsInitialised() const { return _isInitialised; }

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

  private:
    // What a fetch leaves behind; kept beyond the instance.
    struct TimeData {
        bool useDeviceTime = false;
        bool hasValidCachedTimeData = false;
        platform::TickDateTime cachedDeviceTime;
        platform::TickDateTime cachedServerTime;
        platform::TickDateTime Now(bool fallback) const;
    };

    void Init(platform::Delegate<void()> onComplete);
    platform::Routine GetInternetTime(platform::Delegate<void()> onComplete);
    void UpdateServerTimeSync(float dt);
    platform::TickDateTime GetNow(bool fallback) const;
    TimeData Snapshot() const;

    bool _isInitialised = false;
    float _serverTimeSyncTimer = 0;
    bool _wantServerTimeSync = false;
    bool _hasValidCachedTimeData = false;
    platform::TickDateTime _cachedDeviceTime;
    platform::TickDateTime _cachedServerTime;
    bool _wasPaused = false;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    float _initStartTime = 0;

    static inline platform::Ref<InternetTime> _instance;
    static inline std::optional<TimeData> _lastTimeData;
    static const bool _staticsResetRegistered;
};

}  // namespace VelmEngine
