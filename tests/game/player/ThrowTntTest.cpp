// Throwing a volley of TNT charges, paid for by one carried charge.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "tests/game/player/MinerFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;
using platform::Vector3;

// Checks how a volley turns one carried charge into several thrown ones. ThrowTnt needs a currency
// with a charge left, a spawner and a count above zero; it then draws charges from the pool,
// places them at the miner's hands and gives each a velocity built from the miner's own axes with
// random jitter. The tests read the result back from the pool's drawn charges and from
// _tntCarried. Since the jitter is random, velocities are compared with ranges, while positions
// and counts are compared directly.
class ThrowTntTest : public MinerFixture {
  protected:
    // The charge must carry a Rigidbody, since the result of the lookup is used without a check.
    static Vector3 Velocity(SceneObject* charge) {
        return charge->GetComponent<platform::Rigidbody>()->velocity();
    }

    // The drawn charges ordered by their world velocity along `axis`.
    static std::vector<SceneObject*> SortedBy(std::vector<SceneObject*> charges, const Vector3& axis) {
        // Sorting frees the checks from the order in which the pool lists its charges. Jitter
        // cannot swap neighbours: the sideways speeds lie in -3..-2, at 0 and in 2..3, which do
        // not overlap.
        std::sort(charges.begin(), charges.end(), [&](SceneObject* a, SceneObject* b) {
            return Vector3::Dot(Velocity(a), axis) < Vector3::Dot(Velocity(b), axis);
        });
        return charges;
    }

    // Each jitter factor lies in 0.8..1.2 (with room for the rounding of a turned miner).
    static void ExpectJittered(float value, float unjittered) {
        // The smaller product is the lower bound only for positive values. For -2.5 the products
        // are -2 and -3, so min and max put them in order. For 0 both are 0, and just the rounding
        // margin remains.
        const float low = std::min(unjittered * 0.8f, unjittered * 1.2f) - 1e-5f;
        const float high = std::max(unjittered * 0.8f, unjittered * 1.2f) + 1e-5f;
        EXPECT_GE(value, low) << "unjittered " << unjittered;
        EXPECT_LE(value, high) << "unjittered " << unjittered;
    }
};

TEST_F(ThrowTntTest, AVolleyOfThreeSpreadsSidewaysFromTheMinersHandsAndSpendsOneCharge) {
    Miner miner = MakeMiner(Vector3(1, 0, 1));
    CurrencyController& currency = MakeCurrency(2);
    PrefabPool& pool = MakeTntPool(5);

    miner.controller->ThrowTnt(3, 5);

    EXPECT_EQ(currency._tntCarried, 1);
    std::vector<SceneObject*> charges = SortedBy(DrawnCharges(pool), Vector3::right);
    ASSERT_EQ(charges.size(), 3u);
    // The three charges share the spread evenly, with both edges included, so neighbours are 2.5
    // apart before jitter.
    const float sides[] = {-2.5f, 0.0f, 2.5f};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The hands are 1.5 above and 0.3 in front of the miner, so a miner at (1, 0, 1) throws
        // from (1, 1.5, 1.3).
        EXPECT_EQ(charges[i]->transform().position(), Vector3(1, 1.5f, 1.3f));
        const Vector3 v = Velocity(charges[i]);
        ExpectJittered(v.x, sides[i]);
        ExpectJittered(v.y, 10);
        ExpectJittered(v.z, 5);
    }
    // Jitter is a factor and not an added offset, so the middle charge's sideways speed of 0 stays
    // exactly 0.
    EXPECT_EQ(Velocity(charges[1]).x, 0.0f);
}

TEST_F(ThrowTntTest, TheVolleyFollowsTheMinersFacing) {
    Miner miner = MakeMiner();
    miner.object->transform().rotation(platform::Quaternion::Euler(0, 90, 0));  // facing +x
    MakeCurrency(1);
    PrefabPool& pool = MakeTntPool(3);

    miner.controller->ThrowTnt(3, 5);

    // The miner's right is world -z now.
    std::vector<SceneObject*> charges = SortedBy(DrawnCharges(pool), Vector3::back);
    ASSERT_EQ(charges.size(), 3u);
    const float sides[] = {-2.5f, 0.0f, 2.5f};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vector3 position = charges[i]->transform().position();
        // The 0.3 in front of the miner now lies along x. The turn brings rounding with it, hence
        // the tolerances in place of exact equality.
        EXPECT_NEAR(position.x, 0.3f, 1e-5f);
        EXPECT_NEAR(position.y, 1.5f, 1e-5f);
        EXPECT_NEAR(position.z, 0.0f, 1e-5f);
        const Vector3 v = Velocity(charges[i]);
        ExpectJittered(v.x, 5);
        // With the miner's right along world -z, the sideways speed is the negated z. The forward
        // speed of 5 appears in x.
        ExpectJittered(-v.z, sides[i]);
    }
}

TEST_F(ThrowTntTest, WithoutACarriedChargeNothingIsThrown) {
    Miner miner = MakeMiner();
    CurrencyController& currency = MakeCurrency(0);
    PrefabPool& pool = MakeTntPool(3);
    miner.controller->ThrowTnt(3, 5);
    EXPECT_EQ(currency._tntCarried, 0);
    EXPECT_TRUE(DrawnCharges(pool).empty());
}

TEST_F(ThrowTntTest, AFailedDrawIsSkippedAndTheVolleyStillCostsOneCharge) {
    Miner miner = MakeMiner();
    CurrencyController& currency = MakeCurrency(1);
    PrefabPool& pool = MakeTntPool(2);  // one short, and the pool may not grow
    log_.Clear();

    miner.controller->ThrowTnt(3, 5);

    EXPECT_EQ(DrawnCharges(pool).size(), 2u);
    EXPECT_EQ(currency._tntCarried, 0);
    const std::vector<std::string> warnings = log_.Warnings();
    // The warning is searched for among all the logged ones, so other warnings given during the
    // failed draw do not fail the test.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "[PlayerController] Charge 3 of 3 could not be drawn; the volley goes on without it"),
              warnings.end());
}

TEST_F(ThrowTntTest, ASingleChargeTakesTheLeftEdgeOfTheSpread) {
    Miner miner = MakeMiner();
    MakeCurrency(1);
    PrefabPool& pool = MakeTntPool(1);
    miner.controller->ThrowTnt(1, 5);
    ASSERT_EQ(DrawnCharges(pool).size(), 1u);
    const float sideways = Velocity(DrawnCharges(pool)[0]).x;
    // For a negative speed the weaker jitter gives the upper bound: the charge must lie between -3
    // and -2, and so it goes left and not straight ahead.
    EXPECT_LE(sideways, -2.5f * 0.8f);
    EXPECT_GE(sideways, -2.5f * 1.2f);
}

TEST_F(ThrowTntTest, AVolleyThatCannotBeThrownKeepsTheCarriedCharge) {
    Miner miner = MakeMiner();
    CurrencyController& currency = MakeCurrency(1);
    log_.Clear();                      // the currency's complaints about its missing HUD
    // The spawner check must come before the payment. The single carried charge is counted at the
    // end of the test, after both failed throws, so a loss in either one would show.
    miner.controller->ThrowTnt(3, 5);  // no spawner yet
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{"[PlayerController] No TnTSpawner instance: no TNT is thrown"});
    PrefabPool& pool = MakeTntPool(3);
    log_.Clear();
    miner.controller->ThrowTnt(0, 5);
    EXPECT_EQ(log_.Warnings(),
              std::vector<std::string>{"[PlayerController] A volley of 0 charges throws nothing; "
                                       "the carried charge is kept"});
    EXPECT_TRUE(DrawnCharges(pool).empty());
    EXPECT_EQ(currency._tntCarried, 1);
}

TEST_F(ThrowTntTest, WithoutTheCurrencyNothingIsThrown) {
    Miner miner = MakeMiner();
    // The pool could supply the whole volley, which leaves the missing currency as the one
    // obstacle.
    PrefabPool& pool = MakeTntPool(3);
    miner.controller->ThrowTnt(3, 5);
    EXPECT_TRUE(DrawnCharges(pool).empty());
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{
                                 "[PlayerController] No CurrencyController instance: no TNT is thrown"});
}

}  // namespace
}  // namespace velm::test
