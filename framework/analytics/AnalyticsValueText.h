#pragma once
// Event data as text and as JSON, for services that take one or the other.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/analytics/AnalyticsData.h"

namespace VelmEngine::Analytics {

// The value's default text form ("3", "True", "12.5", the string itself).
std::string ToText(const AnalyticsValue& value);
// Empty text for none.
std::string ToText(const std::optional<AnalyticsValue>& value);
// The table as a JSON object, keeping its order and value types; an empty object for null.
nlohmann::ordered_json ToJson(const AnalyticsData* data);

}  // namespace VelmEngine::Analytics
