// Depositing carried ore near the current level's forge.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/player/MinerFixture.h"

namespace velm::test {
namespace {

using platform::Vector3;

class ForgeDepositTest : public MinerFixture {
  protected:
    CurrencyController& CurrencyWithSilver(int count) {
        CurrencyController& currency = MakeCurrency();
        for (int i = 0; i < count; ++i)
            currency.AddToCarriedRocks(RockType::Silver);
        return currency;
    }
};

TEST_F(ForgeDepositTest, OreIsDepositedOnlyWithinTenUnitsOfTheForgeInThreeDimensions) {
    struct Case {
        Vector3 forge;
        bool deposits;
    };
    const std::vector<Case> cases = {
        {Vector3(9.9f, 0, 0), true},    {Vector3(10, 0, 0), false},  // compared squared, strictly below 100
        {Vector3(0, 0, -10.1f), false}, {Vector3(0, 9.9f, 0), true},
        {Vector3(6, 8.1f, 0), false},  // 10.08 away once the height counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forge.x << ", " << c.forge.y << ", " << c.forge.z);
        Restart();
        MakeMiner();
        CurrencyController& currency = CurrencyWithSilver(2);
        MakeForge(c.forge);
        Steps(1);
        EXPECT_EQ(currency.GetNumCarriedRocks(RockType::Silver), c.deposits ? 1 : 2);
    }
}

TEST_F(ForgeDepositTest, DepositingGoesOnWhileInputIsLocked) {
    Miner miner = MakeMiner();
    CurrencyController& currency = CurrencyWithSilver(3);
    MakeForge(Vector3(0, 0, 5));
    miner.controller->_pInputLocked(true);
    Steps(10);  // 0.2 s: the currency's own pace empties three
    EXPECT_EQ(currency.GetNumCarriedRocks(RockType::Silver), 0);
}

TEST_F(ForgeDepositTest, WithoutALoadedLevelOrForgeNothingHappensAndNothingFails) {
    MakeMiner();
    CurrencyController& currency = CurrencyWithSilver(1);
    Steps(2);  // no level controller at all
    MakeForge(Vector3::zero);
    LevelController& levels = *LevelController::_pInstance();
    LevelBehaviour* level = levels._pCurrentLevelBehaviour();
    levels._pCurrentLevelBehaviour(nullptr);
    Steps(2);  // no current level
    levels._pCurrentLevelBehaviour(level);
    level->_playersBase->_forgeBurnPoint = nullptr;
    Steps(2);  // a base without a forge
    EXPECT_EQ(currency.GetNumCarriedRocks(RockType::Silver), 1);
    // The currency complains about its missing HUD; the miner itself has nothing to report.
    for (const std::string& error : log_.Errors())
        EXPECT_EQ(error.rfind("[PlayerController]", 0), std::string::npos) << error;
}

TEST_F(ForgeDepositTest, AMissingCurrencyIsReportedOnceAndSkipped) {
    MakeMiner();
    MakeForge(Vector3(0, 0, 1));
    Steps(5);
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{
                  "[PlayerController] No CurrencyController instance: carried ore cannot be deposited"});
}

}  // namespace
}  // namespace velm::test
