#pragma once
// Stands in for every analytics service: each event a service is sent becomes one JSON line
// appended to a file, {"time": "<UTC ISO 8601>", "gameTime": <unscaled seconds>, "service": ..., "event":
// ..., "data": {...}}, written and flushed at once so a killed run keeps what it sent. Start-ups are lines
// too; app tokens are never written. Facebook reports itself initialised.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/analytics/AnalyticsKits.h"

namespace platform {

class JsonLinesAnalyticsKit : public IAdjustKit, public IFacebookAppEventsKit, public IEngineAnalyticsKit {
  public:
    explicit JsonLinesAnalyticsKit(const std::filesystem::path& file);
    // False (with `error` set) when the file cannot be opened for appending.
    bool IsOpen(std::string& error) const;

    void start(const AdjustConfig& config) override;
    void trackEvent(const AdjustEvent& event) override;
    bool IsInitialized() override { return true; }
    void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                     const nlohmann::ordered_json& parameters) override;
    void SetEnabled(bool enabled) override;
    bool InitializeOnStartup() override { return true; }
    void ResumeInitialization() override {}

  private:
    void WriteLine(const char* service, const std::string& event, nlohmann::ordered_json data);

    std::filesystem::path path_;
    std::ofstream out_;
    std::string error_;
};

}  // namespace platform
