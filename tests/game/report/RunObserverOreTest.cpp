// The run observer's ore counts against the real carried-ore and deposit logic.

#include <gtest/gtest.h>

#include "app/mining_game/report/RunObserver.h"
#include "platform/math/Vector3.h"
#include "tests/game/GameSceneFixture.h"

namespace velm::app {
namespace {

class RunObserverOreTest : public test::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        MakeMainCamera().transform().position(platform::Vector3(0, 12, -12));
        MakeHud();
        currency_ = &MakeCurrency();
        MakePlayer(platform::Vector3(0, 0, 40));  // far from the forge, so the game deposits nothing
        MakeLevel(platform::Vector3(3, 0, 2), platform::Vector3(-3, 0, 2));
        MakeUpgrades(50);
        observer_.Attach(false);
        world().AddSystem(observer_);
    }
    void TearDown() override {
        world().RemoveSystem(observer_);
        GameSceneFixture::TearDown();
    }
    CurrencyController* currency_ = nullptr;
    RunObserver observer_;
};

TEST_F(RunObserverOreTest, ADepositIsCountedByTheKindOfItsIconEvenWhenTheSameFrameCollected) {
    Frames(1);
    currency_->AddToCarriedRocks(RockType::Silver);
    currency_->AddToCarriedRocks(RockType::Gold);
    currency_->AddToCarriedRocks(RockType::Gold);
    currency_->DepositRock(RockType::Gold);  // not the kind the game would pick first
    Frames(1);
    currency_->AddToCarriedRocks(RockType::Topaz);
    currency_->AddToCarriedRocks(RockType::Topaz);
    Frames(1);
    currency_->DepositRock(RockType::Topaz);  // no icon: paid at once
    Frames(1);

    const RunReport report = observer_.Report({});
    EXPECT_EQ(1, report.oreCollected.at(RockType::Silver));
    EXPECT_EQ(2, report.oreCollected.at(RockType::Gold));
    EXPECT_EQ(2, report.oreCollected.at(RockType::Topaz)) << "the kind follows from the falling count";
    EXPECT_EQ(2, report.oreDeposited);
}

}  // namespace
}  // namespace velm::app
