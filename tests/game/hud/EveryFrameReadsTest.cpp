// Components that read the saved player values every frame report a missing controller once,
// not on every frame; a single read still reports it each time.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameSounds.h"
#include "game/LevelHud.h"
#include "game/PlayerData.h"
#include "tests/game/GameSceneFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;

const char* const kNoUpgrades =
    "[PlayerData] No UpgradeBaseController instance: reading \"Power\" with the default 1";
const char* const kNoCurrency =
    "[PlayerData] No CurrencyController instance: reading \"Money\" with the default 3000";

class EveryFrameReadsTest : public GameSceneFixture {};

TEST_F(EveryFrameReadsTest, AMissingControllerIsReportedOncePerReader) {
    struct Case {
        const char* name;
        std::function<void()> build;
        Lines errors;
    };
    const Case cases[] = {
        // The level read-outs read the power each frame (and the money only beside a price).
        {"level read-outs",
         [] { platform::SceneObject::Create("Top bar").AddComponent<LevelHud>(); },
         {kNoUpgrades}},
        // The sounds watch money and power while there is a currency to watch.
        {"sounds",
         [this] {
             MakeCurrency();
             platform::SceneObject::Create("Sounds").AddComponent<GameSounds>();
         },
         {kNoUpgrades}},
        // Two readers: each reports once.
        {"two readers",
         [] {
             platform::SceneObject::Create("Top bar").AddComponent<LevelHud>();
             platform::SceneObject::Create("Top bar 2").AddComponent<LevelHud>();
         },
         {kNoUpgrades, kNoUpgrades}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        Frames(5);
        EXPECT_EQ(log_.Errors(), c.errors);
        TearDown();
        SetUp();
        log_.Clear();
    }
}

TEST_F(EveryFrameReadsTest, ASingleReadStillReportsEachTime) {
    PlayerData::_pMoney();
    PlayerData::_pMoney();
    bool reported = false;
    PlayerData::MoneyReportedOnce(reported);
    PlayerData::MoneyReportedOnce(reported);
    EXPECT_TRUE(reported);
    EXPECT_EQ(log_.Errors(), (Lines{kNoCurrency, kNoCurrency, kNoCurrency}));
}

}  // namespace
}  // namespace velm::test
