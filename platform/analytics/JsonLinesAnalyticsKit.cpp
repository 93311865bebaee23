/*
 * Turns analytics calls into lines of a log file. The service calls shape their arguments into an
 * event name and a data object, and WriteLine adds the times and the service name. The file is
 * opened once, in the constructor; a failure there is kept as text for IsOpen, and later calls
 * then write nothing.
 */
#include "platform/analytics/JsonLinesAnalyticsKit.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/scene/Time.h"

namespace platform {
namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part below one second: 1700000000123 ms leaves 123, printed as ".123Z".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // Fills the local struct, where gmtime would use a buffer shared between threads.
    gmtime_r(&seconds, &utc);
    char text[96];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

JsonLinesAnalyticsKit::JsonLinesAnalyticsKit(const std::filesystem::path& file) : path_(file) {
    // With an error code a failure does not throw. The code is not read, because a directory that
    // is still missing makes the open below fail, and that is reported.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    out_.open(file, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) error_ = "cannot open '" + file.string() + "' for appending";
}

bool JsonLinesAnalyticsKit::IsOpen(std::string& error) const {
    error = error_;
    return error_.empty();
}

void JsonLinesAnalyticsKit::WriteLine(const char* service, const std::string& event,
                                      nlohmann::ordered_json data) {
    // The stream also tests false after a failed write, so one such failure silences the log from
    // then on.
    if (!out_) return;
    nlohmann::ordered_json line;
    // The ordered JSON type keeps insertion order, so these assignments fix the order of the keys
    // in the line.
    line["time"] = UtcNow();
    line["gameTime"] = Time::unscaledTime();
    line["service"] = service;
    line["event"] = event;
    line["data"] = std::move(data);
    // Invalid UTF-8 is replaced rather than thrown on.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
}

void JsonLinesAnalyticsKit::start(const AdjustConfig& config) {
    WriteLine("Adjust", "start",
              {{"environment", config.environment == AdjustEnvironment::Sandbox ? "sandbox" : "production"}});
}

void JsonLinesAnalyticsKit::trackEvent(const AdjustEvent& event) {
    // Starts as an object so that an event without parameters gives {} and not null. A repeated
    // key keeps its last value.
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.callbackParameters)
        data[key] = value;
    WriteLine("Adjust", event.eventToken, std::move(data));
}

void JsonLinesAnalyticsKit::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                                        const nlohmann::ordered_json& parameters) {
    // Works on a copy, as the parameters belong to the caller. Null or any other non-object
    // becomes {}, so the value below can be added by key.
    nlohmann::ordered_json data = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    if (valueToSum) data["_valueToSum"] = *valueToSum;
    WriteLine("Facebook", logEvent, std::move(data));
}

void JsonLinesAnalyticsKit::SetEnabled(bool enabled) {
    WriteLine("EngineAnalytics", enabled ? "enabled" : "disabled", nlohmann::ordered_json::object());
}

}  // namespace platform
