// Pickups dropped by broken rocks: how often and of which kind, their rest and flight to the
// miner, what they give on arrival, and the spinner of their model.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Currency.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "game/Upgrades.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/support/GameFixture.h"

namespace velm::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vector3;
using Lines = std::vector<std::string>;

// Exact in binary, so rests and flights add up exactly.
constexpr double kFrame = 0.125;

// Supplies the parts a pickup deals with: templates to pool, a miner to fly to, and the currency,
// upgrade and spawner components that take part in a drop or an arrival. The miner and the
// currency stay asleep and are registered as instances by hand, while the upgrades and the spawner
// are active and run with the frames.
class PickupTest : public GameFixture {
  protected:
    // A pickup template with a spinning model child.
    SceneObject& PickupTemplate(const std::string& name, bool tnt, float delay) {
        SceneObject& root = Template(name);
        auto model = SceneObject::CreateDetached("Model");
        Rotateme& spinner = model->AddComponent<Rotateme>();
        // Moving the pointer hands over ownership but leaves the model where it is in memory, so
        // the spinner reference taken above stays valid for the Ref below.
        root.AdoptChild(std::move(model), 0);
        TntHoming& homing = root.AddComponent<TntHoming>();
        homing.isTnt = tnt;
        homing.isBoost = !tnt;
        homing.Delay = delay;
        homing.rotateme = Ref<Rotateme>(&spinner);
        return root;
    }

    // The miner, asleep, with its homing point at `at`.
    void Miner(const Vector3& at) {
        SceneObject& miner = Dormant("Miner");
        SceneObject& point = SceneObject::Create("HomingPoint");
        point.transform().position(at);
        auto& player = miner.AddComponent<PlayerController>();
        player._homingPoint = Ref<platform::Transform>(&point.transform());
        // Set by hand because a sleeping component never runs its own start-up. A test that skips
        // this helper therefore has no miner to fly to.
        PlayerController::_pInstance(&player);
    }

    CurrencyController& Currency() {
        auto& currency = Dormant("Currency").AddComponent<CurrencyController>();
        CurrencyController::instance = Ref<CurrencyController>(&currency);
        return currency;
    }

    UpgradeBaseController& Upgrades(float boostLength) {
        auto& upgrades = SceneObject::Create("Upgrades").AddComponent<UpgradeBaseController>();
        upgrades._boostTimer = boostLength;
        // With no pickaxe models listed, a boost can start and end without any model to show or
        // hide.
        upgrades._picks.clear();
        return upgrades;
    }

    TnTSpawner& Spawner(float delay, PrefabPool* tntPickups, PrefabPool* boostPickups) {
        SceneObject& object = SceneObject::Create("Spawner");
        // Inactive until its fields are set, so that the component does not wake with the default
        // delay and no pools.
        object.SetActive(false);
        auto& spawner = object.AddComponent<TnTSpawner>();
        spawner._delayBetweenTnt = delay;
        spawner._poolTNTPickup = Ref<PrefabPool>(tntPickups);
        spawner._poolBoostPickup = Ref<PrefabPool>(boostPickups);
        object.SetActive(true);
        return spawner;
    }
};

TEST_F(PickupTest, ABrokenRockDropsAPickupOfAnEvenChanceKindAtMostOncePerDelay) {
    PrefabPool& tnt = MakePool("TntPickups", PickupTemplate("TntPickup", true, 10), 10);
    PrefabPool& boost = MakePool("BoostPickups", PickupTemplate("BoostPickup", false, 10), 10);
    TnTSpawner& spawner = Spawner(2, &tnt, &boost);
    // Holds straight after activation, before any frame has run.
    EXPECT_EQ(TnTSpawner::instance.get(), &spawner);
    Frames(1, kFrame);

    platform::Random::InitState(7);
    // Peeks at the value the spawner is about to draw; seeding again with 7 makes it draw the same
    // one. This works as long as the choice of kind is the first random draw of an attempt, with
    // values below 0.5 meaning TNT.
    const bool firstIsTnt = platform::Random::value() < 0.5f;
    platform::Random::InitState(7);
    spawner.AttemptToSpawnPickup(Vector3(1, 2, 3));  // the first break always drops one
    PrefabPool& first = firstIsTnt ? tnt : boost;
    ASSERT_EQ(first._pActiveCount(), 1);
    EXPECT_EQ(tnt._pActiveCount() + boost._pActiveCount(), 1);
    SceneObject* drawn = first._instances[0].get();
    EXPECT_EQ(drawn->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(drawn->transform().rotation(), platform::Quaternion::identity);

    spawner.AttemptToSpawnPickup(Vector3::zero);
    Frames(15, kFrame);  // 1.875 s later: still too soon
    spawner.AttemptToSpawnPickup(Vector3::zero);
    EXPECT_EQ(tnt._pActiveCount() + boost._pActiveCount(), 1);
    // Brings the wait to 16 × 0.125 = 2 s exactly, which is enough. The refused attempts must not
    // restart the delay, or the one at 1.875 s would block this drop.
    Frames(1, kFrame);
    spawner.AttemptToSpawnPickup(Vector3::zero);
    EXPECT_EQ(tnt._pActiveCount() + boost._pActiveCount(), 2);

    // Both kinds come up.
    spawner._delayBetweenTnt = 0;
    // With no delay, all six attempts drop within one frame. Together with the two earlier pickups
    // that makes eight, so neither pool of ten can run out.
    for (int i = 0; i < 6; ++i)
        spawner.AttemptToSpawnPickup(Vector3::zero);
    EXPECT_GT(tnt._pActiveCount(), 0);
    EXPECT_GT(boost._pActiveCount(), 0);
}

TEST_F(PickupTest, AFailedDrawOrAMissingPoolIsLoggedAndSkipped) {
    PrefabPool& tnt = MakePool("TntPickups", PickupTemplate("TntPickup", true, 10), 1);
    TnTSpawner& spawner = Spawner(0, &tnt, nullptr);
    tnt.Instantiate();  // the only one is out
    platform::Random::InitState(1);
    // Each attempt fails in one of two ways, depending on the kind drawn: the TNT pool is empty
    // and the boost pool is missing. The fixed seed makes the mix repeatable, and sorting and
    // removing duplicates below leaves one line of each.
    for (int i = 0; i < 20; ++i)
        spawner.AttemptToSpawnPickup(Vector3::zero);
    Lines errors = log_.Errors();
    std::sort(errors.begin(), errors.end());
    errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
    EXPECT_EQ(errors, (Lines{"[TnTSpawner] No boost pickup pool",
                             "[TnTSpawner] The TNT pickup pool gave no pickup"}));
    EXPECT_EQ(tnt._pActiveCount(), 1);
}

TEST_F(PickupTest, APickupRestsSpinningThenFliesFasterAndFasterAndAddsATntCharge) {
    CurrencyController& currency = Currency();
    Miner(Vector3(0, 0, 20));
    PrefabPool& pool = MakePool("TntPickups", PickupTemplate("TntPickup", true, 0.5f), 1);
    SceneObject* pickup = pool.Instantiate(Vector3::zero, platform::Quaternion::identity);
    ASSERT_NE(pickup, nullptr);
    TntHoming& homing = *pickup->GetComponent<TntHoming>();
    Rotateme& spinner = *homing.rotateme;

    // Four frames add up to the delay of 0.5 s exactly, and the pickup still rests; it starts to
    // move in the fifth.
    Frames(4, kFrame);
    EXPECT_EQ(pickup->transform().position(), Vector3::zero);
    EXPECT_TRUE(spinner.enabled());

    // Each frame it moves by the time flown × 50 × the frame time.
    Frames(1, kFrame);
    EXPECT_FALSE(spinner.enabled());
    // The time flown includes the current frame: 0.125 × 50 × 0.125 = 0.78125. The next frame
    // moves it 0.25 × 50 × 0.125 = 1.5625.
    EXPECT_FLOAT_EQ(pickup->transform().position().z, 0.78125f);
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(pickup->transform().position().z, 0.78125f + 1.5625f);

    int frames = 0;
    // The steps grow by 0.78125 each, so the seventh flight frame would pass 20 units (0.78125 ×
    // 28 = 21.875). The limit of 100 keeps a pickup that never arrives from hanging the test.
    while (pickup->activeSelf() && frames < 100) {
        Frames(1, kFrame);
        ++frames;
    }
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_EQ(pool._pFreeCount(), 1);
    EXPECT_EQ(currency.ReturnCurrentTnt(), 1);

    // Drawn again, it rests and spins from the start.
    pickup = pool.Instantiate(Vector3::zero, platform::Quaternion::identity);
    ASSERT_NE(pickup, nullptr);
    // The pool holds one object, so the references taken before the flight still point at the
    // pickup drawn now. Its state must be reset by the draw itself, as no frame runs in between.
    EXPECT_TRUE(spinner.enabled());
    EXPECT_EQ(homing.floatToPlayerDelayTimer, 0);
    EXPECT_EQ(homing.floatToPlayerTimer, 0);
}

TEST_F(PickupTest, WithoutAMinerAPickupWaitsWhereItIs) {
    // A delay of 0 rules out resting as the reason it stays put.
    PrefabPool& pool = MakePool("TntPickups", PickupTemplate("TntPickup", true, 0), 1);
    SceneObject* pickup = pool.Instantiate(Vector3(0, 1, 0), platform::Quaternion::identity);
    Frames(10, kFrame);
    EXPECT_TRUE(pickup->activeSelf());
    EXPECT_EQ(pickup->transform().position(), Vector3(0, 1, 0));
}

TEST_F(PickupTest, ASecondBoostPickupRestartsTheRunningBoostAtFullLength) {
    UpgradeBaseController& upgrades = Upgrades(2);
    Miner(Vector3::zero);
    PrefabPool& pool = MakePool("BoostPickups", PickupTemplate("BoostPickup", false, 0), 2);
    // Lets the upgrade controller start up and register its instance before a pickup arrives.
    Frames(1, kFrame);

    pool.Instantiate(Vector3::zero, platform::Quaternion::identity);
    Frames(1, kFrame);  // arrives at once: it lies at the homing point
    EXPECT_TRUE(upgrades._pIsBoosting());
    EXPECT_EQ(pool._pActiveCount(), 0);
    // Whether the timer already ran in the arrival frame depends on the update order.
    const float afterArrival = upgrades._boostTimerRemaining;
    // The boost lasts 2 s, so this is 2 if the timer had already run in this frame, or 2 − 0.125 =
    // 1.875 if it runs after the arrival.
    EXPECT_GE(afterArrival, 1.875f);
    Frames(4, kFrame);
    EXPECT_FLOAT_EQ(upgrades._boostTimerRemaining, afterArrival - 0.5f);

    pool.Instantiate(Vector3::zero, platform::Quaternion::identity);
    Frames(1, kFrame);
    EXPECT_TRUE(upgrades._pIsBoosting());
    // The update order is the same as in the first arrival, so the values match. Adding to the
    // running boost instead of restarting it would leave more.
    EXPECT_FLOAT_EQ(upgrades._boostTimerRemaining, afterArrival);
}

TEST_F(PickupTest, TheSpinnerTurnsAboutItsOwnVerticalAxisEitherWay) {
    struct Case {
        bool right;
        float expectedX;
    };
    for (const Case& c : {Case{true, 1}, Case{false, -1}}) {
        SCOPED_TRACE(c.right);
        SceneObject& model = SceneObject::Create("Model");
        // The tilt tells the two axes apart. Forward now points along world −y: turning about
        // world up would leave it there, while a quarter turn about its own up brings it to +x or
        // −x.
        model.transform().rotation(platform::Quaternion::Euler(90, 0, 0));  // its own up is world +z
        auto& spinner = model.AddComponent<Rotateme>();
        spinner.SpinRight = c.right;
        spinner.SpinSpeed = 180;
        // 180 degrees a second for 2 × 0.25 s.
        Frames(2, 0.25);  // 90 degrees
        const Vector3 forward = model.transform().forward();
        EXPECT_NEAR(forward.x, c.expectedX, 1e-5f);
        EXPECT_NEAR(forward.y, 0, 1e-5f);
        EXPECT_NEAR(forward.z, 0, 1e-5f);
        platform::DestroyImmediate(model);
    }
}

}  // namespace
}  // namespace velm::test
