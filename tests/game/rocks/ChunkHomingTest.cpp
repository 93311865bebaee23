// Ore chunks: resting, released by their part, lying for three seconds, floating to the miner
// and being collected; stone that stays behind; and loose chunks that never home.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Layers.h"
#include "platform/scene/Time.h"
#include "tests/game/player/MinerFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;
using platform::Vector3;
using State = RockHoming::State;

class ChunkHomingTest : public MinerFixture {
  protected:
    // The search includes inactive objects, so a resting chunk is found too. The part must still
    // exist and hold a chunk, since neither is checked.
    static RockHoming& ChunkOf(RockMaster& rock, std::size_t part) {
        return *rock.RockMinions[part].Rock->GetComponentInChildren<RockHoming>(true);
    }
    static float DistanceToHome(const RockHoming& chunk, const Miner& miner) {
        return Vector3::Distance(chunk.transform().position(), miner.homingPoint->position());
    }
};

TEST_F(ChunkHomingTest, AChunkRestsUntilItsPartDetonatesThenFliesFree) {
    // The miner is out of reach, so the direct impact below is the only damage the rock takes.
    MakeMiner(Vector3(0, 0, -20));
    // The parts give way at 1 and 100 damage. An impact of 1 therefore detonates the first and
    // leaves the second, with its chunk, untouched for comparison.
    RockMaster& rock = MakeRock("Rock", Vector3::zero, 2, {{1, {RockType::Gold}}, {100, {RockType::Gold}}});
    Steps(1);
    rock.ImpactWithDamage(1);

    RockHoming& released = ChunkOf(rock, 0);
    EXPECT_TRUE(released.enabled());
    EXPECT_EQ(released._state, State::Exploded);
    EXPECT_FALSE(released._rigidbody->isKinematic());
    EXPECT_TRUE(released._collider->enabled());
    EXPECT_FLOAT_EQ(released._timeOfExplosion, platform::Time::time());

    RockHoming& resting = ChunkOf(rock, 1);
    EXPECT_FALSE(resting.enabled());
    EXPECT_EQ(resting._state, State::Idle);
    EXPECT_TRUE(resting._rigidbody->isKinematic());
    EXPECT_FALSE(resting._collider->enabled());
    EXPECT_EQ(rock.RockMinions[1].Rock->rockChunks.size(), 1u);
}

TEST_F(ChunkHomingTest, AfterThreeSecondsOreFloatsToTheMinerAtThirtyUnitsPerSecondAndIsCarried) {
    Miner miner = MakeMiner();
    CurrencyController& currency = MakeCurrency();
    RockMaster& rock = MakeRock("Rock", Vector3(0, 0, 12), 1, {{1, {RockType::Ruby}}});
    Steps(1);
    rock.ImpactWithDamage(1);
    RockHoming& chunk = ChunkOf(rock, 0);
    // The chunk destroys its object on arrival. This reference then turns false, whereas the plain
    // reference above must no longer be used.
    platform::Ref<SceneObject> chunkObject(&chunk.sceneObject());

    Steps(149);  // 2.98 s
    EXPECT_EQ(chunk._state, State::Exploded);
    // The total is now 151 steps or 3.02 s. Going one step beyond 3 s keeps rounding in the summed
    // time from deciding the result.
    Steps(2);
    ASSERT_EQ(chunk._state, State::FloatingToPlayer);
    EXPECT_TRUE(chunk._rigidbody->isKinematic());
    EXPECT_FALSE(chunk._collider->enabled());

    const float before = DistanceToHome(chunk, miner);
    Steps(1);
    // One step covers 30 x 0.02 = 0.6 units straight towards the homing point.
    EXPECT_NEAR(before - DistanceToHome(chunk, miner), 30 * 0.02f, 1e-4f);

    int frames = 0;
    // The limit of 100 steps is 2 s, enough for 60 units at this speed and far more than the 12 or
    // so to cover. A chunk that never arrives fails the check below instead of hanging the test.
    while (chunkObject && frames < 100) {
        Steps(1);
        ++frames;
    }
    EXPECT_FALSE(chunkObject);
    EXPECT_EQ(currency.GetNumCarriedRocks(RockType::Ruby), 1);
}

TEST_F(ChunkHomingTest, StoneIsNeverCollectedAndStaysOutOfTheWayOnTheNoCollisionLayer) {
    MakeMiner();
    CurrencyController& currency = MakeCurrency();
    RockMaster& rock = MakeRock("Rock", Vector3(0, 0, 2), 1, {{1, {RockType::Stone}}});
    Steps(1);
    rock.ImpactWithDamage(1);
    RockHoming& chunk = ChunkOf(rock, 0);
    // At 2.98 s the stone is still on its first layer. The 100 further steps bring it to 4.98 s,
    // well past the moment when ore would have left.
    Steps(149);
    EXPECT_EQ(chunk.sceneObject().layer(), 0);
    Steps(100);

    EXPECT_EQ(chunk._state, State::Exploded);
    EXPECT_EQ(chunk.sceneObject().layer(), platform::Layers::NameToLayer("NoCollision"));
    EXPECT_EQ(currency.GetNumCarriedRocks(RockType::Stone), 0);
}

TEST_F(ChunkHomingTest, OreArrivingWithoutTheCurrencyIsReportedAndStillRemoved) {
    MakeMiner();
    RockMaster& rock = MakeRock("Rock", Vector3(0, 0, 2), 1, {{1, {RockType::Silver}}});
    Steps(1);
    rock.ImpactWithDamage(1);
    platform::Ref<SceneObject> chunkObject(&ChunkOf(rock, 0).sceneObject());
    // These 4 s cover the three seconds of lying and leave one for the short flight from a rock 2
    // units away.
    Steps(200);
    EXPECT_FALSE(chunkObject);
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{
                  "[RockHoming] No CurrencyController instance: the collected Silver is not counted"});
}

TEST_F(ChunkHomingTest, WithoutAMinerAFloatingChunkWaitsAndSaysSoOnce) {
    RockMaster& rock = MakeRock("Rock", Vector3::zero, 1, {{1, {RockType::Topaz}}});
    rock.ImpactWithDamage(1);
    RockHoming& chunk = ChunkOf(rock, 0);
    // The chunk floats for about the last second of these 4 s, some 50 steps without a miner. The
    // exact list below then shows that the error is not repeated at each step.
    Steps(200);
    EXPECT_EQ(chunk._state, State::FloatingToPlayer);
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{
                                 "[RockHoming] No miner with a homing point: the chunk waits where it is"});
}

TEST_F(ChunkHomingTest, ALooseChunkRestsThenIsFlungFromItsOwnPosition) {
    SceneObject& object = SceneObject::Create("Loose");
    // The object stays inactive until it is complete, so the chunk finds its body and collider
    // when it wakes and can put both to rest.
    object.SetActive(false);
    auto& body = object.AddComponent<platform::Rigidbody>();
    body.useGravity(false);
    // The centre of mass sits beside the object's origin, so the push is along +x.
    auto& sphere = object.AddComponent<platform::SphereCollider>();
    sphere.radius(0.2f);
    sphere.center(Vector3(0.5f, 0, 0));
    auto& chunk = object.AddComponent<RockChunk>();
    object.SetActive(true);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(sphere.enabled());

    chunk.Explode(50, 2);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(sphere.enabled());
    Steps(2);
    EXPECT_GT(body.velocity().x, 0.1f);
    // Gravity is off and the centre of mass is offset along x alone, so any vertical speed would
    // mean the push came from the wrong point.
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace velm::test
