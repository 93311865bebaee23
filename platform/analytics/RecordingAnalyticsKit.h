/*
 * Keeps analytics calls in memory so that a test can check them afterwards. Calls of the different
 * services go into one shared list, which shows their order across services, while their arguments
 * are kept in separate lists. Public flags decide what the kit answers when asked about its state.
 */
#pragma once
// A fake of every analytics kit for tests: it records each call as one line, in order.

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsKits.h"

namespace platform {

class RecordingAnalyticsKit : public IAdjustKit, public IFacebookAppEventsKit, public IEngineAnalyticsKit {
  public:
    // IsInitialized and InitializeOnStartup add no entry here, so polling them does not disturb an
    // expected list.
    std::vector<std::string> calls;
    std::vector<AdjustConfig> adjustConfigs;
    std::vector<AdjustEvent> adjustEvents;
    // One entry per LogAppEvent, stored as passed, null included. The value to sum is not kept;
    // the call's text just ends in " with value" when there was one.
    std::vector<nlohmann::ordered_json> facebookParameters;
    // False until a test sets it, so the path for a kit that is not ready is the default.
    bool facebookInitialized = false;
    bool initializeOnStartup = true;
    bool enabled = false;

    void start(const AdjustConfig& config) override {
        adjustConfigs.push_back(config);
        calls.push_back("Adjust.start");
    }
    void trackEvent(const AdjustEvent& event) override {
        adjustEvents.push_back(event);
        calls.push_back("Adjust.trackEvent " + event.eventToken);
    }
    bool IsInitialized() override { return facebookInitialized; }
    void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                     const nlohmann::ordered_json& parameters) override {
        facebookParameters.push_back(parameters);
        calls.push_back("FB.LogAppEvent " + logEvent + (valueToSum ? " with value" : ""));
    }
    void SetEnabled(bool value) override {
        enabled = value;
        calls.push_back(std::string("Analytics.enabled ") + (value ? "true" : "false"));
    }
    bool InitializeOnStartup() override { return initializeOnStartup; }
    void ResumeInitialization() override { calls.push_back("Analytics.ResumeInitialization"); }
};

}  // namespace platform
