// Thrown TNT charges in a real physics world: how they are drawn and thrown, and that each
// draw explodes once, by timeout, on the floor or on a rock.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Upgrades.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "tests/game/support/GameFixture.h"

namespace velm::test {

// Stands for a rock: a charge entering its trigger is detonated, as rocks do.
class ChargeCatcher : public platform::Component {
    VELM_OBJECT(ChargeCatcher, platform::Component)

  public:
    // Counts tagged contacts, and goes up before the charge is detonated.
    int caught = 0;
    void OnTriggerEnter(platform::Collider& other) override {
        if (!other.sceneObject().CompareTag("Explosive")) return;
        ++caught;
        if (auto* charge = other.sceneObject().GetComponent<TntController>()) charge->Detonate();
    }
};

// The class macro declares this function, so it needs a body even though no field is registered.
void ChargeCatcher::Reflect(platform::TypeBuilder<ChargeCatcher>&) {}
VELM_DEFINE_TYPE(ChargeCatcher, "Velm.Tests.ChargeCatcher")

namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vector3;
using Lines = std::vector<std::string>;

constexpr double kStep = 0.02;  // one physics step per frame
constexpr float kRadius = 0.25f;

// Runs thrown charges against real colliders. Charges come from a pool built on ChargeTemplate and
// end by timeout, by touching the floor or by entering a ChargeCatcher; the tests then compare how
// often the pool got them back with how often they were drawn.
class TntChargeTest : public GameFixture {
  protected:
    void SetUp() override {
        // The base comes first because it sets up the world that the physics system is added to.
        GameFixture::SetUp();
        StartPhysics();
    }

    SceneObject& ChargeTemplate() {
        SceneObject& root = Template("Tnt");
        root.tag("Explosive");
        auto& body = root.AddComponent<platform::Rigidbody>();
        auto& sphere = root.AddComponent<platform::SphereCollider>();
        sphere.radius(kRadius);
        auto& charge = root.AddComponent<TntController>();
        charge._rigidbody = Ref<platform::Rigidbody>(&body);
        charge._attackCollider = Ref<platform::SphereCollider>(&sphere);
        return root;
    }
    PrefabPool& ChargePool(int count = 1) {
        PrefabPool& pool = MakePool("TntPool", ChargeTemplate(), count);
        // Subscribed after the pool has been filled, so the count covers returns of drawn charges
        // and nothing from the filling.
        pool._onSetInstanceStateFree().Add([this](SceneObject&) { ++returns_; });
        return pool;
    }
    static TntController& Charge(SceneObject* instance) { return *instance->GetComponent<TntController>(); }

    SceneObject& Floor() {
        SceneObject& floor = SceneObject::Create("Floor");
        // The box is 1 high, so a centre at −0.5 puts the floor's surface at y = 0.
        floor.transform().position(Vector3(0, -0.5f, 0));
        floor.AddComponent<platform::BoxCollider>().size(Vector3(100, 1, 100));
        floor.tag("Floor");
        floor.layer(platform::PhysicsLayers::Floor);
        return floor;
    }
    SceneObject& Rock(const std::string& name, const Vector3& at) {
        SceneObject& rock = SceneObject::Create(name);
        rock.transform().position(at);
        auto& box = rock.AddComponent<platform::BoxCollider>();
        box.size(Vector3(2, 2, 2));
        // A trigger reports the charge without pushing it away, so a charge can lie inside two
        // rocks at once.
        box.isTrigger(true);
        rock.AddComponent<ChargeCatcher>();
        return rock;
    }

    // Runs on through a whole test, so later checks expect the sum over all draws so far.
    int returns_ = 0;
};

TEST_F(TntChargeTest, AMadeChargeKnowsItsPoolAndItsRadii) {
    PrefabPool& pool = ChargePool();
    // Read straight from the pool before any draw: the pool link and both radii must already be
    // set when the instance is made.
    TntController& charge = Charge(pool._instances[0].get());
    EXPECT_EQ(charge.pool.get(), &pool);
    EXPECT_FLOAT_EQ(charge.initRadius, kRadius);
    EXPECT_FLOAT_EQ(charge.radiusExploded, 3 * kRadius);
    EXPECT_FLOAT_EQ(charge._rigidbody->maxAngularVelocity(), TntController::MAX_ANG_VEL);
}

TEST_F(TntChargeTest, AChargeTouchingNothingExplodesThreeSecondsAfterItWasDrawn) {
    // Without gravity the charge hangs in place and touches nothing, which leaves the timeout as
    // the one way for it to explode.
    platform::Physics::gravity(Vector3::zero);
    PrefabPool& pool = ChargePool();
    SceneObject* charge = pool.Instantiate(Vector3(0, 5, 0), platform::Quaternion::identity);
    ASSERT_NE(charge, nullptr);
    Frames(148, kStep);  // 2.96 s
    EXPECT_TRUE(charge->activeSelf());
    // Brings the total to 152 × 0.02 = 3.04 s, so the explosion falls between 2.96 and 3.04 s and
    // the test does not depend on the exact frame.
    Frames(4, kStep);
    EXPECT_FALSE(charge->activeSelf());
    EXPECT_EQ(returns_, 1);
}

TEST_F(TntChargeTest, AChargeExplodesOnTheFloorAndIsReadyAgainWhenDrawnAgain) {
    Floor();
    PrefabPool& pool = ChargePool();
    SceneObject* instance = pool.Instantiate(Vector3(0, 2, 0), platform::Quaternion::identity);
    TntController& charge = Charge(instance);
    // 100 frames are 2 s, short of the three-second timeout, so it is the floor that sets the
    // charge off.
    Frames(100, kStep);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(returns_, 1);
    // An explosion leaves the body kinematic and the collider at three times its radius, 0.75
    // here. The next draw has to undo both, or the charge would neither fall nor have its normal
    // size.
    EXPECT_TRUE(charge._rigidbody->isKinematic());
    EXPECT_FLOAT_EQ(charge._attackCollider->radius(), 3 * kRadius);

    ASSERT_EQ(pool.Instantiate(Vector3(0, 2, 0), platform::Quaternion::identity), instance);
    EXPECT_FALSE(charge._rigidbody->isKinematic());
    EXPECT_FLOAT_EQ(charge._attackCollider->radius(), kRadius);
    // Two seconds have already passed since the first draw. Without a new spawn time the charge
    // would reach its timeout after one more second.
    EXPECT_FLOAT_EQ(charge.spawnTime, platform::Time::time());
    Frames(100, kStep);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(returns_, 2);
}

TEST_F(TntChargeTest, ADrawExplodesOnceWhenTwoRocksAndTheFloorReportItInOneStep) {
    Floor();
    // The boxes are 2 wide, so RockA spans x from −1.5 to 0.5 and RockB from −0.5 to 1.5. A charge
    // of radius 0.25 at x = 0 lies wholly inside both.
    SceneObject& rockA = Rock("RockA", Vector3(-0.5f, 0, 0));
    SceneObject& rockB = Rock("RockB", Vector3(0.5f, 0, 0));
    PrefabPool& pool = ChargePool();
    // Resting on the floor inside both rocks: every contact begins in the first step.
    SceneObject* instance = pool.Instantiate(Vector3(0, kRadius * 0.9f, 0), platform::Quaternion::identity);
    // The charge's centre is at 0.9 × 0.25 = 0.225, so it dips 0.025 into the floor and touches it
    // from the start.
    Frames(1, kStep);
    // How many rocks get to report the charge depends on the order of the contacts, so at least
    // one is all that is asked. The exact check is the single return below.
    EXPECT_GE(rockA.GetComponent<ChargeCatcher>()->caught + rockB.GetComponent<ChargeCatcher>()->caught, 1);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(returns_, 1);
    EXPECT_EQ(pool._pFreeCount(), 1);

    // Called twice directly: once again.
    ASSERT_EQ(pool.Instantiate(), instance);
    Charge(instance).Detonate();
    Charge(instance).Detonate();
    // One return from the contacts and one from the two direct calls.
    EXPECT_EQ(returns_, 2);
    EXPECT_EQ(pool._pFreeCount(), 1);
    // A charge put back twice could be handed out twice, so the draw after this one has to fail.
    EXPECT_EQ(pool.Instantiate(), instance);
    EXPECT_EQ(pool.Instantiate(), nullptr);  // one instance, handed out once
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(TntChargeTest, AChargeWithoutAPoolIsHiddenWhenItExplodes) {
    SceneObject& loose = SceneObject::Create("LooseTnt");
    auto& charge = loose.AddComponent<TntController>();
    // This charge has no body or collider assigned either, so Detonate must manage without them;
    // the missing pool is the one thing it reports.
    charge.Detonate();
    EXPECT_FALSE(loose.activeSelf());
    EXPECT_EQ(log_.Errors(), Lines{"[TntController] No pool to return LooseTnt to"});
}

TEST_F(TntChargeTest, AThrowAddsTheVelocityAndASpinOfFiveToTen) {
    // Gravity would change the vertical speed during the step by far more than the tolerance of
    // 0.001.
    platform::Physics::gravity(Vector3::zero);
    PrefabPool& pool = ChargePool();
    SceneObject* instance = pool.Instantiate(Vector3(0, 5, 0), platform::Quaternion::identity);
    // A fixed seed gives the same random spin in each run.
    platform::Random::InitState(3);
    Charge(instance).Throw(Vector3(1, 2, 3));
    // The velocities are read after a physics step has taken up the throw. The charge was at rest,
    // so the added velocity is the whole of it.
    Frames(1, kStep);
    auto& body = *Charge(instance)._rigidbody;
    const Vector3 velocity = body.velocity();
    EXPECT_NEAR(velocity.x, 1, 1e-3f);
    EXPECT_NEAR(velocity.y, 2, 1e-3f);
    EXPECT_NEAR(velocity.z, 3, 1e-3f);
    const float spin = body.angularVelocity().magnitude();
    // The limits are loosened by 1% below and 0.1% above, as the spin is read after a step and not
    // as it was drawn.
    EXPECT_GE(spin, TntController::MIN_ANG_VEL * 0.99f);
    EXPECT_LE(spin, TntController::MAX_ANG_VEL * 1.001f);
}

TEST_F(TntChargeTest, TheSpawnerHandsOutChargesAndNoneWhenItsPoolCannot) {
    SceneObject& object = SceneObject::Create("Spawner");
    auto& spawner = object.AddComponent<TnTSpawner>();
    // No pool is set yet, which gives the first of the three errors checked at the end.
    EXPECT_EQ(spawner.GetThrowableTnt(), nullptr);

    PrefabPool& pool = ChargePool();
    spawner._poolTNT = Ref<PrefabPool>(&pool);
    TntController* charge = spawner.GetThrowableTnt();
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(&charge->sceneObject(), pool._instances[0].get());
    EXPECT_TRUE(charge->sceneObject().activeSelf());
    // The pool's one charge is still out, so the second request gets nothing.
    EXPECT_EQ(spawner.GetThrowableTnt(), nullptr);

    // A pool of something else: the object goes back.
    PrefabPool& wrong = MakePool("NotTnt", Template("Stone"), 1);
    spawner._poolTNT = Ref<PrefabPool>(&wrong);
    EXPECT_EQ(spawner.GetThrowableTnt(), nullptr);
    // The stone was drawn before its missing TntController was noticed. Unless it is put back,
    // each such request would use up one instance of the pool.
    EXPECT_EQ(wrong._pFreeCount(), 1);

    // One line for each failed request, in the order they were made; the successful one logs
    // nothing.
    EXPECT_EQ(log_.Errors(), (Lines{"[TnTSpawner] No TNT pool", "[TnTSpawner] The TNT pool gave no charge",
                                    "[TnTSpawner] The TNT pool's charge has no TntController"}));
}

}  // namespace
}  // namespace velm::test
