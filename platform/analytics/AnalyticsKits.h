#pragma once
// The analytics services' own kits, as the adapters use them. None of the services exists on
// this target: AnalyticsKits hands out a stub that drops everything unless another kit is set —
// JsonLinesAnalyticsKit (the game's local log) or RecordingAnalyticsKit (tests).

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"

namespace platform {

// Adjust
enum class AdjustEnvironment : int { Sandbox = 0, Production = 1 };
enum class AdjustLogLevel : int {
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7
};

struct AdjustConfig {
    std::string appToken;  // never logged
    AdjustEnvironment environment = AdjustEnvironment::Production;
    bool allowSuppressLogLevel = false;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    bool sendInBackground = false;
};

struct AdjustEvent {
    std::string eventToken;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    void addCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
};

class IAdjustKit {
  public:
    virtual ~IAdjustKit() = default;
    virtual void start(const AdjustConfig& config) = 0;
    virtual void trackEvent(const AdjustEvent& event) = 0;
};

// The Adjust kit's own component, on the scene object "Adjust" that the adapter makes.
class AdjustService : public Component {
    VELM_OBJECT(AdjustService, Component)
};

// Facebook app events
class IFacebookAppEventsKit {
  public:
    virtual ~IFacebookAppEventsKit() = default;
    virtual bool IsInitialized() = 0;
    // `parameters` is a JSON object (or null).
    virtual void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                             const nlohmann::ordered_json& parameters) = 0;
};

// The engine maker's analytics service
class IEngineAnalyticsKit {
  public:
    virtual ~IEngineAnalyticsKit() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool InitializeOnStartup() = 0;
    virtual void ResumeInitialization() = 0;
};

class AnalyticsKits {
  public:
    static IAdjustKit& Adjust();
    static IFacebookAppEventsKit& FacebookAppEvents();
    static IEngineAnalyticsKit& EngineAnalytics();
    // None puts the stub back.
    static void SetAdjust(std::shared_ptr<IAdjustKit> kit);
    static void SetFacebookAppEvents(std::shared_ptr<IFacebookAppEventsKit> kit);
    static void SetEngineAnalytics(std::shared_ptr<IEngineAnalyticsKit> kit);
    // One kit object serving all three.
    template <class Kit>
    static void SetAll(const std::shared_ptr<Kit>& kit) {
        SetAdjust(kit);
        SetFacebookAppEvents(kit);
        SetEngineAnalytics(kit);
    }
};

}  // namespace platform
