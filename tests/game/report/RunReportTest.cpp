// The run report's JSON: its keys, their order and their values.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/mining_game/report/RunReport.h"

namespace velm::app {
namespace {

// Checks the report's single line of JSON from both ends: a fresh report is compared as raw text,
// and a filled one is parsed and read back by key. Values not yet known are written as null, while
// counters start at 0 and all six ore kinds are present from the start, so a reader of the line
// can rely on the same keys in each report.
TEST(RunReportTest, AFreshReportHasEveryKeyInOrderWithNullsForWhatIsUnknown) {
    const std::string line = RunReport{}.ToLine();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The raw text is compared because nlohmann::json sorts object keys by default when it parses,
    // which would hide a change in their order.
    EXPECT_EQ(
        "{\"startLevel\":null,\"level\":null,\"highestCompletedStage\":null,\"money\":null,\"power\":null,"
        "\"oreCollected\":{\"Stone\":0,\"Silver\":0,\"Gold\":0,\"Topaz\":0,\"Ruby\":0,\"Emerald\":0},"
        "\"oreDeposited\":0,\"rocksBroken\":0,\"upgradesBought\":0,\"tntThrown\":0,\"boostsStarted\":0,"
        "\"levelCompleteEvents\":[],\"frames\":0,\"simulatedSeconds\":0.0,\"wallSeconds\":0.0}",
        line);
}

TEST(RunReportTest, ValuesAndEventsComeOutAsTheyWereSeen) {
    RunReport report;
    // Level 0 is a known value and must come out as 0. Treating it as unset would write null, as
    // in a fresh report.
    report.startLevel = 0;
    report.level = 1;
    report.highestCompletedStage = 0;
    // 4150.5 has an exact binary form, so the float survives the trip through text and equals the
    // double below.
    report.money = 4150.5f;
    report.power = 3;
    report.oreCollected[RockType::Gold] = 12;
    report.oreDeposited = 12;
    report.rocksBroken = 4;
    report.upgradesBought = 2;
    report.tntThrown = 1;
    report.boostsStarted = 1;
    report.levelCompleteEvents.push_back({{"Level", std::int32_t{1}}});
    // The second event mixes a number with a text, so both value types have to keep their JSON
    // type.
    report.levelCompleteEvents.push_back({{"Level", std::int32_t{2}}, {"Where", std::string("base")}});
    report.frames = 54000;
    report.simulatedSeconds = 900;
    report.wallSeconds = 12.5;

    const nlohmann::json json = nlohmann::json::parse(report.ToLine());
    EXPECT_EQ(0, json["startLevel"]);
    EXPECT_EQ(1, json["level"]);
    EXPECT_EQ(0, json["highestCompletedStage"]);
    EXPECT_EQ(4150.5, json["money"]);
    EXPECT_EQ(3.0, json["power"]);
    EXPECT_EQ(12, json["oreCollected"]["Gold"]);
    EXPECT_EQ(0, json["oreCollected"]["Silver"]);
    // Gold alone was set, yet the other five kinds are still written, with 0.
    EXPECT_EQ(6u, json["oreCollected"].size());
    EXPECT_EQ(nlohmann::json::parse(R"([{"Level": 1}, {"Level": 2, "Where": "base"}])"),
              json["levelCompleteEvents"]);
    EXPECT_EQ(54000, json["frames"]);
    EXPECT_EQ(900.0, json["simulatedSeconds"]);
    EXPECT_EQ(12.5, json["wallSeconds"]);
}

}  // namespace
}  // namespace velm::app
