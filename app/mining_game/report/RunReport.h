#pragma once
// What one run of the game did, printed at its end as one line of JSON (--report json).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/analytics/AnalyticsData.h"
#include "game/RockType.h"

namespace velm::app {

struct RunReport {
    // Levels by index; none when the scene has no level controller.
    std::optional<int> startLevel;
    std::optional<int> level;
    // The saved value; none until a level has been completed.
    std::optional<int> highestCompletedStage;
    // The saved values; none when the scene lacks the component that gives their default and
    // nothing is saved.
    std::optional<float> money;
    std::optional<float> power;
    std::map<RockType, std::int64_t> oreCollected;
    std::int64_t oreDeposited = 0;
    std::int64_t rocksBroken = 0;
    std::int64_t upgradesBought = 0;
    // Carried charges used, one per volley.
    std::int64_t tntThrown = 0;
    std::int64_t boostsStarted = 0;
    // The data of each "LevelComplete" event the analytics services were sent, in order.
    std::vector<VelmEngine::Analytics::AnalyticsData> levelCompleteEvents;
    std::int64_t frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;

    // Keys in the order above; every ore kind appears in oreCollected.
    nlohmann::ordered_json ToJson() const;
    // The JSON on one line.
    std::string ToLine() const;
};

}  // namespace velm::app
