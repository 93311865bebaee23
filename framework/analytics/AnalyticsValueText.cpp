/*
 * Turns analytics values into text by visiting the variant, and whole event tables into JSON
 * objects.
 */
#include "framework/analytics/AnalyticsValueText.h"

#include <type_traits>

#include "platform/text/ValueText.h"

namespace VelmEngine::Analytics {

std::string ToText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else
                return platform::ToText(v);
        },
        value);
}

std::string ToText(const std::optional<AnalyticsValue>& value) {
    return value ? ToText(*value) : std::string();
}

nlohmann::ordered_json ToJson(const AnalyticsData* data) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    if (data == nullptr) return object;
    // The visit stores the held type itself, so an integer 3 becomes the JSON number 3 and not the
    // text "3".
    for (const auto& entry : *data)
        std::visit([&](const auto& v) { object[entry.first] = v; }, entry.second);
    return object;
}

}  // namespace VelmEngine::Analytics
