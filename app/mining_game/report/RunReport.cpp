/*
 * Turns the figures of a run into JSON: ToJson builds the whole object and ToLine prints that
 * object compactly. ordered_json keeps keys in the order they are inserted, so the sequence of
 * assignments in ToJson is itself the output format.
 */
#include "app/mining_game/report/RunReport.h"

#include <variant>

namespace velm::app {

namespace {

template <class T>
nlohmann::ordered_json OrNull(const std::optional<T>& value) {
    // An absent value becomes null, which keeps it distinct from a real 0.
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json EventJson(const VelmEngine::Analytics::AnalyticsData& data) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Visiting the variant writes each value under its own JSON type instead of turning everything
    // into text.
    for (const auto& [key, value] : data)
        std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
    return out;
}

}  // namespace

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json ore = nlohmann::ordered_json::object();
    // Zeros go in first, so kinds that were never collected still show up; the counts then
    // overwrite them.
    for (const char* name : platform::EnumNames<RockType>::names)
        ore[name] = 0;
    for (const auto& [kind, count] : oreCollected)
        ore[::ToString(kind)] = count;

    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const VelmEngine::Analytics::AnalyticsData& data : levelCompleteEvents)
        events.push_back(EventJson(data));

    nlohmann::ordered_json out;
    out["startLevel"] = OrNull(startLevel);
    out["level"] = OrNull(level);
    out["highestCompletedStage"] = OrNull(highestCompletedStage);
    out["money"] = OrNull(money);
    out["power"] = OrNull(power);
    out["oreCollected"] = ore;
    out["oreDeposited"] = oreDeposited;
    out["rocksBroken"] = rocksBroken;
    out["upgradesBought"] = upgradesBought;
    out["tntThrown"] = tntThrown;
    out["boostsStarted"] = boostsStarted;
    out["levelCompleteEvents"] = events;
    out["frames"] = frames;
    out["simulatedSeconds"] = simulatedSeconds;
    out["wallSeconds"] = wallSeconds;
    return out;
}

std::string RunReport::ToLine() const {
    // Text that is not UTF-8 is replaced rather than failing the report.
    return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace velm::app
