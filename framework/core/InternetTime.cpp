/*
 * Estimates internet time from the date header of a web answer. The header's time is cached beside
 * a matching device time, and later reads add the device time that has passed since. Init starts
 * the fetch at the moment `_initType` selects, and once it has ended OnUpdate counts down to the
 * next one. Static readers use the current instance; `_lastTimeData` is a copy that lets
 * _pInternetNow answer after that instance is gone.
 */
#include "framework/core/InternetTime.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/text/ValueText.h"
#include "platform/web/DeviceDate.h"
#include "platform/web/WebRequest.h"

namespace VelmEngine {

void InternetTime::Reflect(platform::TypeBuilder<InternetTime>& type) {
    type.Field("_initType", &InternetTime::_initType)
        .Field("_useDeviceTime", &InternetTime::_useDeviceTime)
        .Field("_serverTimeSyncPeriodSecs", &InternetTime::_serverTimeSyncPeriodSecs)
        .Field("_initWaitTimeout", &InternetTime::_initWaitTimeout)
        .Field("_timeSourceUrl", &InternetTime::_timeSourceUrl);
}
VELM_DEFINE_TYPE(InternetTime, "VelmEngine.InternetTime")

const bool InternetTime::_staticsResetRegistered = platform::StaticReset::Register([] {
    _instance.Reset();
    _lastTimeData.reset();
});

namespace {
const char* kNoInstance = "No InternetTime instance";
}

// ---- Reading the time ---------------------------------------------------------------------------

platform::TickDateTime InternetTime::TimeData::Now(bool fallback) const {
    if (useDeviceTime) return platform::DeviceNow();
    // With server time 12:00 cached at device time 11:58, a read at device time 12:03 gives 12:00
    // + 5 minutes = 12:05. `fallback` matters only when nothing is cached.
    if (hasValidCachedTimeData) return cachedServerTime + (platform::DeviceNow() - cachedDeviceTime);
    if (fallback) return platform::DeviceNow();
    platform::Log::Error(LOG_TAG, "GetNow: No valid time data");
    return platform::TickDateTime::MinValue();
}

// Copies the values, so the result does not depend on the component staying alive.
InternetTime::TimeData InternetTime::Snapshot() const {
    return TimeData{_useDeviceTime, _hasValidCachedTimeData, _cachedDeviceTime, _cachedServerTime};
}

platform::TickDateTime InternetTime::GetNow(bool fallback) const {
    return Snapshot().Now(fallback);
}

bool InternetTime::_pHasInternetTime() {
    const InternetTime* instance = _instance.get();
    return instance != nullptr && (instance->_useDeviceTime || instance->_hasValidCachedTimeData);
}

// Tries the live instance, then the last snapshot. MinValue, with an error logged, means that no
// time is known.
platform::TickDateTime InternetTime::_pInternetNow() {
    if (const InternetTime* instance = _instance.get()) return instance->GetNow(false);
    if (_lastTimeData) return _lastTimeData->Now(false);
    platform::Log::Error(LOG_TAG, kNoInstance);
    return platform::TickDateTime::MinValue();
}

platform::TickDateTime InternetTime::_pDeviceNow() {
    return platform::DeviceNow();
}

platform::TickDateTime InternetTime::_pFallbackNow() {
    const InternetTime* instance = _instance.get();
    // The snapshot is not consulted here: without an instance the answer is device time.
    if (instance == nullptr) {
        platform::Log::Warning(LOG_TAG, kNoInstance);
        return platform::DeviceNow();
    }
    return instance->GetNow(true);
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void InternetTime::OnAwake() {
    (void)_staticsResetRegistered;
    _instance = platform::Ref<InternetTime>(this);
    // Replaces a snapshot left by an earlier instance, even though this one may have no time yet.
    _lastTimeData = Snapshot();
    platform::DontDestroyOnLoad(sceneObject());
    if (_initType == EInitializeType::AWAKE) Init(nullptr);
}

void InternetTime::OnStart() {
    if (_initType == EInitializeType::START) Init(nullptr);
}

void InternetTime::Init(platform::Delegate<void()> onComplete) {
    // The routine belongs to this component and ends with it, so `this` outlives the call.
    platform::Delegate<void()> done = [this, onComplete] {
        // Set when the fetch ends, with or without a time. Until then OnUpdate does nothing and a
        // resume asks for no sync.
        _isInitialised = true;
        if (onComplete) onComplete();
    };
    StartRoutine(GetInternetTime(done));
}

platform::Routine InternetTime::GetInternetTime(platform::Delegate<void()> onComplete) {
    const platform::TickDateTime requestTime = platform::DeviceNow();
    std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(_timeSourceUrl);
    request->Send();
    // The condition holds its own share of the request, which keeps it alive while the routine is
    // suspended.
    platform::WaitUntil answered{[request] { return request->isDone(); }};
    co_await answered;

    if (const auto error = request->error()) {
        platform::Log::Warning(LOG_TAG, "GetInternetTime: Error: " + *error);
    } else {
        std::optional<platform::TickDateTime> serverTime;
        // The first "DATE" entry decides; if its value does not parse, the search still stops and
        // the cache is left as it was.
        for (const auto& [key, value] : request->responseHeaders())
            if (key == "DATE") {
                serverTime = platform::ParseHttpDate(value);
                break;
            }
        if (!serverTime) {
            // Without a time the old data stays, and start-up must not wait on it.
            platform::Log::Warning(LOG_TAG, "GetInternetTime: Error: invalid date header");
        } else {
            const platform::TimeSpan roundTrip = platform::DeviceNow() - requestTime;
            // The header is taken to be written halfway through the exchange. Sent at 10:00:00.0
            // and seen as answered at 10:00:00.4, it is paired with device time 10:00:00.2.
            _cachedDeviceTime = requestTime + platform::TimeSpan::FromTicks(roundTrip.ticks / 2);
            _cachedServerTime = serverTime->ToLocalTime();
            _hasValidCachedTimeData = true;
            _lastTimeData = Snapshot();
        }
    }
    // Runs after failures too, so a failed fetch is tried again after a full period and
    // `onComplete` is still called. A period of zero or less leaves the timer off.
    _serverTimeSyncTimer = _serverTimeSyncPeriodSecs;
    if (onComplete) onComplete();
}

void InternetTime::OnUpdate() {
    if (!_isInitialised) return;
    UpdateServerTimeSync(platform::Time::unscaledDeltaTime());
}

void InternetTime::UpdateServerTimeSync(float dt) {
    // The timer asks for one sync as it crosses zero, then stays there until the fetch ends and
    // sets it again, so a slow answer does not cause a second timed request.
    if (_serverTimeSyncTimer > 0) {
        _serverTimeSyncTimer -= dt;
        if (_serverTimeSyncTimer <= 0) _wantServerTimeSync = true;
    }
    if (_wantServerTimeSync) {
        _wantServerTimeSync = false;
        StartRoutine(GetInternetTime(nullptr));
    }
}

void InternetTime::OnApplicationPause(bool paused) {
    if (paused) {
        _wasPaused = true;
        return;
    }
    // A resume call with no pause before it is ignored. Otherwise the flag is picked up by the
    // next OnUpdate, whatever the timer says.
    if (_wasPaused && _isInitialised) _wantServerTimeSync = true;
}

// ---- Start-up target ----------------------------------------------------------------------------

void InternetTime::OnStartInitialising() {
    _initStartTime = platform::Time::realtimeSinceStartup();
    // Set before Init, so a completion that sets FINISHED is not overwritten afterwards.
    _initState = InitialisationState::INITIALISING;
    if (_initType == EInitializeType::INIT_FACADE) {
        Init([this] { _initState = InitialisationState::FINISHED; });
    } else {
        // With the other types the facade does not wait for a fetch.
        _initState = InitialisationState::FINISHED;
    }
}

InitialisationState InternetTime::OnUpdateInitialising() {
    // Ends only the waiting: the fetch goes on and can still fill the cache later. With a limit of
    // 5 and a start at 2.0, it gives up once the clock passes 7.0; a limit of zero or less waits
    // for as long as the fetch takes.
    if (_initState == InitialisationState::INITIALISING && _initWaitTimeout > 0 &&
        platform::Time::realtimeSinceStartup() - _initStartTime > _initWaitTimeout) {
        platform::Log::Warning(
            LOG_TAG, "Initialization timed out after " + platform::ToText(_initWaitTimeout) + " seconds");
        _initState = InitialisationState::FINISHED;
    }
    return _initState;
}

}  // namespace VelmEngine
