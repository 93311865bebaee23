#pragma once
// The values and tables that analytics events carry. A value's equality includes its type (an int
// 1 is not a long 1); a table keeps its keys in insertion order, the order adapters are told of
// them.

#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/ordered_map.hpp>

namespace VelmEngine::Analytics {

using AnalyticsValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
using AnalyticsData = nlohmann::ordered_map<std::string, AnalyticsValue>;

}  // namespace VelmEngine::Analytics
