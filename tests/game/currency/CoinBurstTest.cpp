/*
 * Checks the HUD's coin burst and its money label on a simulated scene. A test builds either the
 * whole HUD or a pool and burst of its own, asks for coins, steps time with Frames, and then reads
 * the coins' fields, the pool's active count and the error log. The log is compared exactly, so an
 * unexpected error fails a test just as a missing one does.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/GameSceneFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;
using Policy = PrefabPool::EInstantiateFailedPolicy;
using platform::SceneObject;
using platform::Vector3;

class CoinBurstTest : public GameSceneFixture {
  protected:
    std::vector<CoinUIParticle*> Coins() const {
        return canvas_->sceneObject().GetComponentsInChildren<CoinUIParticle>();
    }

    // A coin pool and burst made outside the HUD, so the order in which they wake can be chosen.
    PrefabPool& StandalonePool(VelmEngine::EInitializeType init) {
        SceneObject& coin = Template("Coin");
        coin.AddComponent<CoinUIParticle>();
        SceneObject& object = SceneObject::Create("Standalone coins");
        // The object stays inactive while its fields are set, so the pool wakes at SetActive(true)
        // with its init type and prefab list in place. Activated any earlier, an AWAKE pool would
        // have no prefabs to fill itself from.
        object.SetActive(false);
        auto& pool = object.AddComponent<PrefabPool>();
        pool._initType = init;
        pool._prefabs = {{platform::Ref<SceneObject>(&coin), 3}};
        object.SetActive(true);
        return pool;
    }
    // Wires a burst to the given pool under the same inactive-then-active order, so it wakes with
    // its pool, target, spawn point and canvas set. The target may be null, which is how a coin
    // with nowhere to fly is made.
    CoinExplosionController& Burst(PrefabPool& pool, SceneObject* target) {
        SceneObject& object = SceneObject::Create("Standalone burst");
        object.SetActive(false);
        auto& burst = object.AddComponent<CoinExplosionController>();
        burst._pool = &pool;
        burst._targetObj = target;
        burst._spawnPosition = &SceneObject::Create("Spawn");
        burst.can = canvas_;
        object.SetActive(true);
        return burst;
    }
};

TEST_F(CoinBurstTest, CoinsScatterAroundTheSpawnPointThenFlyToTheCounterAndGoBack) {
    UIController& ui = MakeHud();
    CoinExplosionController& burst = *ui._coinExplosionManager;
    ui.CreateCoinExplosion(15);
    const auto coins = Coins();
    ASSERT_EQ(coins.size(), 15u);
    const Vector3 spawn = burst._spawnPosition->transform().position();
    // Before a frame has run, a coin still sits exactly on the spawn point. Its scatter position
    // is already chosen, at most 20 away on each axis, but not yet reached.
    for (CoinUIParticle* coin : coins) {
        EXPECT_EQ(coin->transform().position(), spawn);
        EXPECT_EQ(coin->_target.get(), burst._targetObj.get());
        EXPECT_FALSE(coin->_atOffset);
        EXPECT_LE(std::abs(coin->_spawnOffset.x - spawn.x), 20.0f);
        EXPECT_LE(std::abs(coin->_spawnOffset.y - spawn.y), 20.0f);
        EXPECT_LE(std::abs(coin->_spawnOffset.z - spawn.z), 20.0f);
    }

    // 20 frames of 0.02 s make 0.4 s, enough for the scatter; the further 4 s below cover the
    // flight and the return to the pool.
    Frames(20, 0.02);
    for (CoinUIParticle* coin : Coins())
        EXPECT_TRUE(coin->_atOffset);
    Frames(200, 0.02);
    EXPECT_EQ(Active(burst._pool.get()), 0);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(CoinBurstTest, CoinsGetTheirTargetWhicheverOfPoolAndBurstWakesFirst) {
    MakeHud();
    SceneObject& target = SceneObject::Create("Counter");

    PrefabPool& early = StandalonePool(VelmEngine::EInitializeType::AWAKE);  // filled before the burst wakes
    Burst(early, &target).CreateCoins(3);
    for (const auto& coin : early._instances)
        EXPECT_EQ(coin->GetComponent<CoinUIParticle>()->_target.get(), &target);

    // A MANUAL pool holds no coins until Initialize, so here the burst is awake before the first
    // coin exists.
    PrefabPool& late = StandalonePool(VelmEngine::EInitializeType::MANUAL);
    Burst(late, &target);
    late.Initialize();  // filled after: each new coin hears the creation handler
    for (const auto& coin : late._instances)
        EXPECT_EQ(coin->GetComponent<CoinUIParticle>()->_target.get(), &target);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(CoinBurstTest, ACoinWithoutATargetGoesBackToItsPool) {
    MakeHud();
    PrefabPool& pool = StandalonePool(VelmEngine::EInitializeType::AWAKE);
    Burst(pool, nullptr).CreateCoins(2);
    // The missing target is noticed in the coin's first frame, not when it is drawn, so both coins
    // are still active here.
    EXPECT_EQ(Active(&pool), 2);
    Frames(1);
    EXPECT_EQ(Active(&pool), 0);
    EXPECT_EQ(log_.Errors(), (Lines{"[CoinUIParticle] Coin(Clone) has no target; returned to its pool",
                                    "[CoinUIParticle] Coin(Clone) has no target; returned to its pool"}));
}

TEST_F(CoinBurstTest, AnEmptyPoolEndsTheBurstWithOneError) {
    UIController& ui = MakeHud();
    // The pool has 15 coins for 17 requests. The burst keeps the 15 it got and reports the
    // shortage once, not once per missing coin.
    ui.CreateCoinExplosion(17);
    EXPECT_EQ(Coins().size(), 15u);
    EXPECT_EQ(log_.Errors(), Lines{"[CoinExplosionController] CreateCoins: the pool gave 15 of 17 coins"});
}

TEST_F(CoinBurstTest, TheMoneyLabelAppearsNearItsSpawnPointRisesAndGoesBackWhenItEnds) {
    platform::Camera& camera = MakeMainCamera();
    UIController& ui = MakeHud();
    ui.CreateCoinCounter(12.5f);
    const auto popups = canvas_->sceneObject().GetComponentsInChildren<CoinPopup>();
    ASSERT_EQ(popups.size(), 1u);
    CoinPopup& popup = *popups[0];
    EXPECT_EQ(popup._txtPopup->text(), "12.5");
    const Vector3 spawn =
        camera.WorldToScreenPoint(ui.CurrencyGainedPopup_SpawnPoint->transform().position());
    const Vector3 at = popup.transform().position();
    // Only x is spread, by up to 150 to either side; y and z must match the projected spawn point
    // exactly.
    EXPECT_GE(at.x, spawn.x - 150);
    EXPECT_LE(at.x, spawn.x + 150);
    EXPECT_EQ(at.y, spawn.y);
    EXPECT_EQ(at.z, spawn.z);

    // One frame of 0.1 s lifts the label by 30, a rate of 300 per second.
    Frames(1, 0.1);
    EXPECT_NEAR(popup.transform().position().y, spawn.y + 30, 1e-3f);
    // Called by hand here instead of waiting for the label to end; it must put the label back in
    // its pool, leaving none active.
    popup.Deleteme();
    EXPECT_EQ(Active(ui.CurrencyGainedPopupPool.get()), 0);
    EXPECT_TRUE(log_.Errors().empty());
}

}  // namespace
}  // namespace velm::test
