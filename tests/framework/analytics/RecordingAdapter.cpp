/*
 * Turns each call the facade makes on an adapter into one line of text in a journal shared by all
 * adapters, so a test can compare order and content across adapters at once. Values and tables are
 * rendered by ValueText and Describe. Initialise keeps the callback and plays out the chosen
 * readiness, and ReportReady can fire that callback again later.
 */
#include "tests/framework/analytics/RecordingAdapter.h"

#include "platform/core/StaticReset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace VelmEngine::Analytics::test {

namespace {

// The text shows the type as well as the value, so int 5 gives 5 but a 64-bit 5 gives 5L.
// Floating-point values print with six decimals.
std::string ValueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return "\"" + v + "\"";
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                return std::to_string(v) + "L";
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                return std::to_string(v);
            } else {
                return std::to_string(v);
            }
        },
        value);
}

// Empties the journal at each static reset, so lines do not leak from one test into the next.
[[maybe_unused]] const bool resetRegistered = platform::StaticReset::Register([] { Journal().clear(); });

}  // namespace

std::vector<std::string>& Journal() {
    // Built on first use, so it does not depend on the order in which static objects start.
    static std::vector<std::string> journal;
    return journal;
}

std::string Describe(const AnalyticsData* data) {
    if (data == nullptr) return "none";
    std::string text = "{";
    for (const auto& [key, value] : *data) {
        // A size above 1 means an entry already follows the brace.
        if (text.size() > 1) text += ", ";
        text += key + "=" + ValueText(value);
    }
    return text + "}";
}

void RecordingAdapter::Reflect(platform::TypeBuilder<RecordingAdapter>&) {}

void RecordingAdapter::Record(const std::string& line) const {
    Journal().push_back(sceneObject().name() + ": " + line);
}

bool RecordingAdapter::Initialise(Action onComplete) {
    Record("Initialise");
    // Kept before the switch, so ReportReady works under every readiness, even after a report from
    // here.
    _onReady = onComplete;
    switch (_readiness) {
        case Readiness::ReturnFalse:
            return false;
        case Readiness::AtOnce:
            onComplete();
            return true;
        case Readiness::Later:
            return true;
        case Readiness::TwiceAtOnce:
            onComplete();
            onComplete();
            return true;
        case Readiness::FalseButCalls:
            onComplete();
            return false;
    }
    return true;
}

void RecordingAdapter::ReportReady() {
    // Does nothing before Initialise has supplied a callback.
    if (_onReady) _onReady();
}

void RecordingAdapter::SetGlobalData(const std::string& key, const std::optional<AnalyticsValue>& value) {
    Record("SetGlobalData " + key + "=" + (value ? ValueText(*value) : "none"));
}

void RecordingAdapter::SetAllGlobalData(const AnalyticsData& dict) {
    Record("SetAllGlobalData " + Describe(&dict));
}

bool RecordingAdapter::CustomEvent(const std::string& eventId, const AnalyticsData* eventData) {
    // Only the address is kept. The table may be gone after the call, so compare the pointer and
    // do not follow it.
    received.push_back(eventData);
    Record("CustomEvent " + eventId + " " + Describe(eventData) + " frame " +
           std::to_string(platform::Time::frameCount()));
    return _processesEvents;
}

VELM_DEFINE_TYPE(RecordingAdapter, "Tests.RecordingAdapter")

}  // namespace VelmEngine::Analytics::test
