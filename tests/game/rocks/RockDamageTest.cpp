// A rock's look, its damage total, the parts that detonate at their thresholds, breaking, and
// TNT contacts.

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/player/MinerFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;
using platform::Vector3;

// Checks how RockMaster turns hits into detonated parts and a broken rock. Each test makes a rock
// with MakeRock, giving the number of detonated parts that breaks it and the damage threshold of
// each part. Damage then arrives either directly through ImpactWithDamage or from a tagged object
// that touches the rock during a physics step. The tests read the result from the parts' DoneWith
// flags, the rock's running total and its destroyed flag, and from its listeners or the error log
// where those matter.
class RockDamageTest : public MinerFixture {
  protected:
    // Flattens the flags in RockMinions order, so one comparison shows exactly which parts went
    // off.
    static std::vector<bool> DoneWith(const RockMaster& rock) {
        std::vector<bool> done;
        for (const RockMaster::RockParts& part : rock.RockMinions)
            done.push_back(part.DoneWith);
        return done;
    }
};

TEST_F(RockDamageTest, ANewRockIsWholeTurnedAndScaledAtRandom) {
    RockMaster& first = MakeRock("First", Vector3::zero, 1, {{10, {}}});
    RockMaster& second = MakeRock("Second", Vector3(5, 0, 0), 1, {{10, {}}});
    for (RockMaster* rock : {&first, &second}) {
        SCOPED_TRACE(rock->sceneObject().name());
        EXPECT_TRUE(rock->_modelWhole->activeSelf());
        EXPECT_FALSE(rock->_modelShattered->activeSelf());
        EXPECT_FLOAT_EQ(rock->_closeToPlayerSqr, 9.0f);
        EXPECT_EQ(rock->_collider.get(), rock->GetComponent<platform::Collider>());
        const Vector3 scale = rock->transform().localScale();
        EXPECT_GE(scale.x, 0.8f);
        EXPECT_LE(scale.x, 1.2f);
        // Compared exactly, not within a tolerance: one random factor has to serve all three axes,
        // or the rock would be stretched.
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, scale.x);
        const Vector3 euler = rock->transform().eulerAngles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    }
    EXPECT_NE(first.transform().eulerAngles().y, second.transform().eulerAngles().y);
}

TEST_F(RockDamageTest, PartsDetonateOnceTheTotalReachesTheirThresholdAndTwoBreakTheRock) {
    struct Hit {
        float damage;
        std::vector<bool> doneWith;
        bool broken;
    };
    struct Case {
        const char* name;
        std::vector<Hit> hits;
    };
    // Damage adds up over the hits, and each flag list is the state after that hit. In the second
    // case 10 + 25 = 35 passes both 20 and 30, so the third part goes off in the same hit although
    // the second already breaks the rock. In the third, 19.5 + 0.5 is exactly 20, which shows that
    // reaching a threshold is enough.
    const std::vector<Case> cases = {
        {"ten and ten", {{10, {true, false, false}, false}, {10, {true, true, false}, true}}},
        {"ten and twenty-five", {{10, {true, false, false}, false}, {25, {true, true, true}, true}}},
        {"just short, then exactly",
         {{19.5f, {true, false, false}, false}, {0.5f, {true, true, false}, true}}},
        {"one big hit", {{30, {true, true, true}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        RockMaster& rock = MakeRock("Rock", Vector3::zero, 2, {{10, {}}, {20, {}}, {30, {}}});
        for (const Hit& hit : c.hits) {
            rock.ImpactWithDamage(hit.damage);
            EXPECT_EQ(DoneWith(rock), hit.doneWith);
            EXPECT_EQ(rock._isDestroyed, hit.broken);
        }
    }
}

TEST_F(RockDamageTest, OneHitOfOneHundredFiftyDetonatesEveryPartUpToItWhateverTheOrder) {
    // The thresholds are deliberately unsorted: a scan that stopped at the first part out of reach
    // (200) would miss 150 and 50. 151 sits just above the hit. Four parts are needed to break
    // this rock, so the two that go off leave it standing.
    RockMaster& rock = MakeRock("Rock", Vector3::zero, 4, {{200, {}}, {150, {}}, {50, {}}, {151, {}}});
    rock.ImpactWithDamage(150);
    EXPECT_EQ(DoneWith(rock), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(rock._numDestroyed, 2);
    EXPECT_FLOAT_EQ(rock._damageRecieved, 150.0f);
    EXPECT_FALSE(rock._isDestroyed);
    // The shattered model replaces the whole one once parts have gone, even though the rock is not
    // yet destroyed.
    EXPECT_TRUE(rock._modelShattered->activeSelf());
    EXPECT_FALSE(rock._modelWhole->activeSelf());
}

TEST_F(RockDamageTest, ANaNHitDetonatesNothing) {
    RockMaster& rock = MakeRock("Rock", Vector3::zero, 1, {{0, {}}, {10, {}}});
    // Ordered comparisons with NaN are false, so a total of NaN reaches no threshold, not even 0.
    // Writing the check the other way round, as "not below the threshold", would detonate both
    // parts.
    rock.ImpactWithDamage(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(DoneWith(rock), (std::vector<bool>{false, false}));
    EXPECT_FALSE(rock._isDestroyed);
}

TEST_F(RockDamageTest, ABrokenRockStopsCollidingTellsItsListenersOnceAndGoesSixSecondsLater) {
    MakeMiner(Vector3(0, 0, 500));  // far enough that no chunk arrives in time
    CurrencyController& currency = MakeCurrency();
    RockMaster& rock = MakeRock("Rock", Vector3::zero, 1, {{10, {RockType::Silver}}});
    std::vector<RockMaster*> told;
    rock._onDestroyed().Add([&told](RockMaster* broken) { told.push_back(broken); });
    Steps(1);

    rock.ImpactWithDamage(10);
    EXPECT_TRUE(rock._isDestroyed);
    EXPECT_FALSE(rock._collider->enabled());
    rock.ImpactWithDamage(10);  // hit again within the same step
    // Comparing the whole list checks both the count and the rock passed: a second notice from the
    // repeated hit would add an entry.
    EXPECT_EQ(told, std::vector<RockMaster*>{&rock});

    // Refs are used because both objects are destroyed during the steps below; a Ref then tests
    // false, where a plain reference would dangle.
    platform::Ref<SceneObject> rockObject(&rock.sceneObject());
    platform::Ref<RockHoming> chunk(rock.GetComponentInChildren<RockHoming>(true));
    ASSERT_TRUE(chunk);
    // The two waits bracket the removal. At 0.02 s a step, six seconds are 300 steps: the rock is
    // still there after 295 and gone after 305.
    Steps(295);
    EXPECT_TRUE(rockObject);
    EXPECT_EQ(chunk->_state, RockHoming::State::FloatingToPlayer);
    Steps(10);
    EXPECT_FALSE(rockObject);
    EXPECT_FALSE(chunk);  // removed with the rock, uncollected
    EXPECT_EQ(currency.GetNumCarriedRocks(RockType::Silver), 0);
}

TEST_F(RockDamageTest, ATntContactDetonatesTheChargeBeforeTheRockTakesItsDamage) {
    RockMaster& rock = MakeRock("Rock", Vector3(0, 0, 5), 1, {{150, {}}});
    PrefabPool& pool = MakeTntPool(1);
    SceneObject* charge = pool.Instantiate(Vector3(0, 0, 5), platform::Quaternion::identity);
    ASSERT_NE(charge, nullptr);
    bool chargeWentOffFirst = false;
    // The order has to be sampled inside the listener, at the moment the rock breaks. After the
    // step the charge is gone either way, so a check made there could not tell which came first.
    rock._onDestroyed().Add(
        [&](RockMaster*) { chargeWentOffFirst = !pool.ManagesInstance(charge) && !charge->activeSelf(); });

    Steps(1);
    EXPECT_FLOAT_EQ(rock._damageRecieved, 150.0f);
    EXPECT_TRUE(rock._isDestroyed);
    EXPECT_TRUE(chargeWentOffFirst);
}

TEST_F(RockDamageTest, OnlyObjectsTaggedExplosiveDealTntDamage) {
    // A threshold of 1000 keeps the rock whole, so the damage total alone shows which contacts
    // counted.
    RockMaster& rock = MakeRock("Rock", Vector3(0, 0, 5), 1, {{1000, {}}});
    // Both intruders get the same body, trigger and place, so the tag is what separates them.
    // Gravity is off to keep them inside the rock.
    auto intruder = [&](const std::string& name, const std::string& tag) {
        SceneObject& object = SceneObject::Create(name);
        object.tag(tag);
        object.transform().position(Vector3(0, 0, 5));
        object.AddComponent<platform::Rigidbody>().useGravity(false);
        auto& sphere = object.AddComponent<platform::SphereCollider>();
        sphere.isTrigger(true);
        sphere.radius(0.3f);
    };
    intruder("Stray", "Untagged");
    Steps(1);
    EXPECT_FLOAT_EQ(rock._damageRecieved, 0.0f);

    // Tagged, but without a charge to set off: the blast still counts.
    intruder("Fake", RockMaster::EXPLOSIVE_TAG);
    Steps(1);
    // The stray still overlaps the rock here, so a total of 150 means that it has added nothing.
    EXPECT_FLOAT_EQ(rock._damageRecieved, 150.0f);
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"[RockMaster] Fake is tagged Explosive but has no "
                                                      "TntController; only its damage is dealt"});
}

TEST_F(RockDamageTest, APartWithoutAChunkHolderCountsButIsReported) {
    RockMaster& rock = MakeRock("Rock", Vector3::zero, 2, {{10, {}}, {10, {}}});
    // One hit of 10 reaches both parts and the rock needs two, so it can break only if the part
    // without a holder is counted too. The part number in the message is the index, counted from
    // 0.
    rock.RockMinions[1].Rock = nullptr;
    rock.ImpactWithDamage(10);
    EXPECT_TRUE(rock._isDestroyed);
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{"[RockMaster] Part 1 of Rock has no ChunkHolder; it counts "
                                       "as detonated without releasing chunks"});
}

}  // namespace
}  // namespace velm::test
