/*
 * Drives a pool that copies template objects up front, lends the copies out and takes them back,
 * and checks each rule through counts, probe components and captured log lines. The fixture owns
 * the templates, while the pools refer to them and live on scene objects of the test world. A pool
 * must have its fields set before it wakes, so tests pass a configuring function to MakePool,
 * which wakes and initialises the pool afterwards. From there a test draws and frees instances,
 * then compares the instance list, the active and free counts and the exact log.
 */
#include "framework/pools/PrefabPool.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/pools/ReturnToPool.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "tests/framework/pools/PoolProbes.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using Policy = PrefabPool::EInstantiateFailedPolicy;
using Lines = std::vector<std::string>;
using platform::SceneObject;
using platform::Vector3;

class PrefabPoolTest : public WorldFixture {
  protected:
    // A template that lives outside any scene: a root with a probe and one child.
    SceneObject& MakeTemplate(const std::string& name) {
        // The vector holds each template through a unique_ptr, so the reference returned here
        // stays valid when later templates make the vector grow.
        templates_.push_back(SceneObject::CreateDetached(name));
        SceneObject& root = *templates_.back();
        root.AddComponent<PoolProbe>()._label = name;
        auto child = SceneObject::CreateDetached("Child");
        root.AdoptChild(std::move(child), SIZE_MAX);
        return root;
    }

    // A pool configured before it wakes; `configure` sets its fields.
    template <class F>
    PrefabPool& MakePool(F&& configure, bool initialise = true) {
        // The object is switched off before the component is added, because a pool may initialise
        // as it wakes and would then do so with its fields still at their defaults. Switching it
        // on after configure is what wakes it.
        SceneObject& object = SceneObject::Create("Pool");
        object.SetActive(false);
        auto& pool = object.AddComponent<PrefabPool>();
        configure(pool);
        object.SetActive(true);
        // Passing false leaves the pool in the state that waking gave it, which the tests of
        // uninitialised pools and of initialise types need.
        if (initialise) pool.SafeInitialize();
        return pool;
    }
    // Short form for one "Coin" template. The lambda captures locals by reference, which holds
    // because the other overload runs it before returning.
    PrefabPool& MakePool(int count, Policy policy = Policy::FAIL) {
        SceneObject& prefab = MakeTemplate("Coin");
        return MakePool([&](PrefabPool& p) {
            p._prefabs = {{platform::Ref<SceneObject>(&prefab), count}};
            p._onInstantiateFailed = policy;
        });
    }

    // Dereferences without a check, so the instance must be non-null and come from a template with
    // a PoolProbe. Tests that draw assert non-null first.
    static PoolProbe& Probe(SceneObject* instance) { return *instance->GetComponent<PoolProbe>(); }

    // Keeps the templates alive for the whole test, since the pools hold only references to them
    // and may copy them again when they grow.
    std::vector<std::unique_ptr<SceneObject>> templates_;
};

TEST_F(PrefabPoolTest, MakesInactiveCopiesUnderTheContainerAndTellsThem) {
    PrefabPool& pool = MakePool(3);
    ASSERT_EQ(pool._pNumInstances(), 3);
    EXPECT_TRUE(pool._pIsInitialised());
    // Every copy must hang under the pool's own object, switched off, and bring the template's
    // child along. The probe shows that OnInstantiated ran once with this very pool.
    for (const auto& instance : pool._instances) {
        EXPECT_FALSE(instance->activeSelf());
        EXPECT_EQ(instance->parent(), &pool.sceneObject());
        EXPECT_EQ(instance->name(), "Coin(Clone)");
        EXPECT_EQ(instance->children().size(), 1u);
        PoolProbe& probe = Probe(instance.get());
        EXPECT_EQ(probe.pool.get(), &pool);
        EXPECT_EQ(probe.instantiated, 1);
        EXPECT_EQ(probe.awakened, 0);  // nothing wakes before it is drawn
    }
    // The copies come out inactive, yet the template must not be left switched off by the copying.
    EXPECT_TRUE(templates_[0]->activeSelf());
}

// With three copies the fourth draw gives null. Running dry under FAIL is an ordinary answer, so
// no error is logged and the active count stays at 3.
TEST_F(PrefabPoolTest, FailPolicyHandsOutEveryInstanceThenNone) {
    PrefabPool& pool = MakePool(3);
    std::vector<SceneObject*> drawn;
    for (int i = 0; i < 3; ++i)
        drawn.push_back(pool.Instantiate());
    for (SceneObject* d : drawn) {
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->activeInHierarchy());
        EXPECT_EQ(Probe(d).drawn, 1);
        // The first draw is also the first activation, so OnAwake runs now and not when the copy
        // was made.
        EXPECT_EQ(Probe(d).awakened, 1);
    }
    EXPECT_EQ(drawn[0], pool._instances[0].get());  // handed out in list order
    EXPECT_EQ(pool.Instantiate(), nullptr);
    EXPECT_EQ(pool._pActiveCount(), 3);
    EXPECT_TRUE(log_.Errors().empty());
}

// With all three instances out, the fourth draw takes back the one drawn longest ago and places it
// anew. Its probe counts two draws, but no free event fires, so listeners that clean up on free do
// not run for a reused instance.
TEST_F(PrefabPoolTest, UseOldestHandsOutTheFirstDrawnAgainWithoutFreeingIt) {
    PrefabPool& pool = MakePool(3, Policy::USE_OLDEST);
    int freeEvents = 0;
    pool._onSetInstanceStateFree().Add([&](SceneObject&) { ++freeEvents; });
    SceneObject* first = pool.Instantiate();
    pool.Instantiate();
    pool.Instantiate();
    SceneObject* fourth = pool.Instantiate(Vector3(1, 2, 3), platform::Quaternion::identity);
    EXPECT_EQ(fourth, first);
    EXPECT_EQ(first->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(Probe(first).drawn, 2);
    EXPECT_EQ(freeEvents, 0);
    EXPECT_TRUE(pool._pCanReuseInstances());
}

TEST_F(PrefabPoolTest, GrowthPoliciesAddTheirNumberOfCopies) {
    struct Case {
        Policy policy;
        std::vector<int> sizesAfterEachGrowth;
    };
    // All start from 3 copies. GROW_BY_ONE gives 3+1=4, then 5; GROW_BY_ORIG adds the original 3
    // each time, giving 6, then 9; GROW_DOUBLE adds the current size, giving 6, then 12.
    const Case cases[] = {
        {Policy::GROW_BY_ONE, {4, 5}},
        {Policy::GROW_BY_ORIG, {6, 9}},
        {Policy::GROW_DOUBLE, {6, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.policy));
        PrefabPool& pool = MakePool(3, c.policy);
        for (int i = 0; i < 3; ++i)
            pool.Instantiate();
        for (int expected : c.sizesAfterEachGrowth) {
            // Uses up what the last growth left free, so that the draw after the loop is the one
            // that has to grow the pool. After doubling to 6, for example, 4 are active and two
            // more draws are needed.
            while (pool._pActiveCount() < pool._pNumInstances())
                pool.Instantiate();
            ASSERT_NE(pool.Instantiate(), nullptr);
            EXPECT_EQ(pool._pNumInstances(), expected);
            // An instance is either active or free, so the two counts must add up to the size
            // after each growth.
            EXPECT_EQ(pool._pActiveCount() + pool._pFreeCount(), expected);
        }
        EXPECT_TRUE(pool._pCanGrow());
        platform::DestroyImmediate(pool.sceneObject());
    }
    // Three policies growing twice each give six errors. No warning appears, because usage
    // tracking is not switched on here.
    EXPECT_EQ(log_.Errors(), Lines(6, "Pool size increased: Pool"));
    EXPECT_TRUE(log_.Warnings().empty());
}

// One Coin and two Gems make 3 instances, and the fourth draw doubles them to 6. The new ones at
// indices 3 to 5 are all Coins: growth does not repeat the mix of the template list.
TEST_F(PrefabPoolTest, GrowthAlwaysCopiesTheFirstTemplate) {
    SceneObject& coin = MakeTemplate("Coin");
    SceneObject& gem = MakeTemplate("Gem");
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._prefabs = {{platform::Ref<SceneObject>(&coin), 1}, {platform::Ref<SceneObject>(&gem), 2}};
        p._onInstantiateFailed = Policy::GROW_DOUBLE;
    });
    for (int i = 0; i < 4; ++i)
        pool.Instantiate();
    ASSERT_EQ(pool._pNumInstances(), 6);
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(Probe(pool._instances[static_cast<std::size_t>(i)].get())._label, "Coin");
}

TEST_F(PrefabPoolTest, TrackedGrowthWarnsUnlessExpectedAndReportsUsage) {
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._prefabs = {{platform::Ref<SceneObject>(&MakeTemplate("Coin")), 2}};
        p._onInstantiateFailed = Policy::GROW_BY_ONE;
        p._isTrackUsage = true;
    });
    // Reports follow the highest use so far: 2 unused, then 1, then none left. The third draw
    // exceeds the 2 copies and grows the pool to 3, after which the report speaks of growth
    // instead.
    pool.ReportUsage();
    pool.Instantiate();
    pool.ReportUsage();
    pool.Instantiate();
    pool.ReportUsage();
    pool.Instantiate();
    pool.ReportUsage();
    EXPECT_EQ(log_.Infos(), (Lines{"[PrefabPool:Pool] - Has NOT Used Some Allocations: 2",
                                   "[PrefabPool:Pool] - Has NOT Used Some Allocations: 1",
                                   "[PrefabPool:Pool] - Has Used ALL Allocations, Consider Raising",
                                   "[PrefabPool:Pool] - Has grown 1 times; currSize=3, origSize=2"}));
    // The growth text is expected once as a warning besides the info line of the last report,
    // since this pool was not told that growing is fine.
    EXPECT_EQ(log_.Warnings(), Lines{"[PrefabPool:Pool] - Has grown 1 times; currSize=3, origSize=2"});
    EXPECT_EQ(log_.Errors(), Lines{"Pool size increased: Pool"});
    EXPECT_EQ(pool._pUsageData()->_growCount, 1);
}

// _isGrowOk silences only the tracking warning. The size error is logged for each growth whatever
// the flag says, here when the second draw finds the single copy in use.
TEST_F(PrefabPoolTest, ExpectedGrowthStillLogsTheSizeError) {
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._prefabs = {{platform::Ref<SceneObject>(&MakeTemplate("Coin")), 1}};
        p._onInstantiateFailed = Policy::GROW_BY_ONE;
        p._isTrackUsage = true;
        p._isGrowOk = true;
    });
    pool.Instantiate();
    pool.Instantiate();
    EXPECT_TRUE(log_.Warnings().empty());
    EXPECT_EQ(log_.Errors(), Lines{"Pool size increased: Pool"});
}

TEST_F(PrefabPoolTest, GrowthRaisesTheSizeOnlyByTheCopiesMade) {
    SceneObject& prefab = MakeTemplate("Fragile");
    prefab.AddComponent<FailingProbe>();
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._prefabs = {{platform::Ref<SceneObject>(&prefab), 2}};
        p._onInstantiateFailed = Policy::GROW_DOUBLE;
    });
    pool.Instantiate();
    pool.Instantiate();
    // Doubling would add 2 copies. With one failure set, a growth that carried on past it would
    // end at 3, so the size of 2 below proves that it stopped.
    FailingProbe::failCopies() = 1;  // the growth's first copy fails, which stops it
    EXPECT_EQ(pool.Instantiate(), nullptr);
    EXPECT_EQ(pool._pNumInstances(), 2);
    EXPECT_EQ(pool._pActiveCount() + pool._pFreeCount(), 2);
    EXPECT_EQ(log_.Warnings(),
              Lines{"[PrefabPool:Pool] Failed to instantiate instance from prefab 'Fragile'"});
    EXPECT_TRUE(log_.Errors().empty());  // nothing grew

    // The failure was used up by the attempt before, so this draw grows from 2 to 4. A failed
    // growth must leave the pool able to try again.
    SceneObject* grown = pool.Instantiate();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(pool._pNumInstances(), 4);
    EXPECT_EQ(pool._pActiveCount() + pool._pFreeCount(), 4);
}

TEST_F(PrefabPoolTest, FailedCopyStopsTheRemainingCopiesOfItsTemplate) {
    SceneObject& prefab = MakeTemplate("Fragile");
    prefab.AddComponent<FailingProbe>();
    // Has to be set before MakePool, because the copies are made while that call initialises the
    // pool.
    FailingProbe::failCopies() = 1;
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._prefabs = {{platform::Ref<SceneObject>(&prefab), 3},
                      {platform::Ref<SceneObject>(&MakeTemplate("Gem")), 1}};
    });
    // The first Fragile copy fails and the other two are not tried, but the next template still
    // gets its turn. The original count records the 1 copy made, not the 4 asked for.
    ASSERT_EQ(pool._pNumInstances(), 1);
    EXPECT_EQ(Probe(pool._instances[0].get())._label, "Gem");
    EXPECT_EQ(pool._origInstanceCount, 1);
}

TEST_F(PrefabPoolTest, UninitialisedPoolRefusesDrawsAndGrowth) {
    SceneObject& prefab = MakeTemplate("Coin");
    // A growth policy is chosen on purpose: the refused draw then also tries to grow, and both
    // refusals are logged, in that order.
    PrefabPool& pool = MakePool(
        [&](PrefabPool& p) {
            p._prefabs = {{platform::Ref<SceneObject>(&prefab), 2}};
            p._onInstantiateFailed = Policy::GROW_BY_ONE;
        },
        false);
    EXPECT_EQ(pool.Instantiate(), nullptr);
    EXPECT_EQ(log_.Errors(), (Lines{"[PrefabPool:Pool] Not initialized",
                                    "[PrefabPool:Pool] Cannot grow a pool that was not initialized"}));
    EXPECT_EQ(pool._pNumInstances(), 0);
    EXPECT_EQ(pool._pActiveCount(), 0);
}

TEST_F(PrefabPoolTest, ThrowingCallbackIsLoggedAndSkipsTheEarlierCallbacks) {
    SceneObject& prefab = MakeTemplate("Coin");
    prefab.AddComponent<ThrowingProbe>();  // called first: callbacks run from the last component
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._prefabs = {{platform::Ref<SceneObject>(&prefab), 1}};
    });
    // The exception costs the callbacks after it but not the copy. The instance stays in the pool
    // and can be drawn, although its PoolProbe was never told.
    ASSERT_EQ(pool._pNumInstances(), 1);
    EXPECT_EQ(Probe(pool._instances[0].get()).instantiated, 0);
    EXPECT_EQ(log_.Errors(), Lines{"probe refused"});
    EXPECT_NE(pool.Instantiate(), nullptr);
}

TEST_F(PrefabPoolTest, FreeingParksTheInstanceAndTwiceIsHarmless) {
    PrefabPool& pool = MakePool(2);
    int freeEvents = 0;
    pool._onSetInstanceStateFree().Add([&](SceneObject&) { ++freeEvents; });
    platform::Transform& elsewhere = SceneObject::Create("Elsewhere").transform();
    // Drawn under another parent and away from the origin, so that the checks after freeing can
    // see the parent and local position being reset.
    SceneObject* instance = pool.AllocateFromPool(Vector3(5, 0, 0), std::nullopt, &elsewhere);
    EXPECT_TRUE(pool.ManagesInstance(instance));
    pool.FreeInstance(instance);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(instance->parent(), &pool.sceneObject());
    EXPECT_EQ(instance->transform().localPosition(), Vector3::zero);
    // Managed means drawn from this pool: a freed instance no longer counts, even though the pool
    // still owns it.
    EXPECT_FALSE(pool.ManagesInstance(instance));
    pool.ReturnToPool(instance);
    // The second return raises the free event again but must not list the instance twice. The free
    // count stays at 2, the full size.
    EXPECT_EQ(freeEvents, 2);
    EXPECT_EQ(pool._pFreeCount(), 2);
    pool.FreeInstance(nullptr);

    // A foreign object still gets the free state.
    SceneObject& stranger = SceneObject::Create("Stranger");
    pool.FreeInstance(&stranger);
    EXPECT_EQ(stranger.parent(), &pool.sceneObject());
    // The stranger is parked under the pool without joining the free list, so it cannot be handed
    // out by a later draw.
    EXPECT_EQ(pool._pFreeCount(), 2);
}

TEST_F(PrefabPoolTest, DrawPlacesUnderAParentKeepingWorldPlacementAndLocalScale) {
    SceneObject& prefab = MakeTemplate("Coin");
    prefab.transform().localScale(Vector3(2, 2, 2));
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._prefabs = {{platform::Ref<SceneObject>(&prefab), 1}};
    });
    SceneObject& parent = SceneObject::Create("Parent");
    parent.transform().position(Vector3(10, 0, 0));
    parent.transform().localScale(Vector3(4, 4, 4));
    const auto rotation = platform::Quaternion::Euler(0, 90, 0);
    SceneObject* instance = pool.AllocateFromPool(Vector3(1, 2, 3), rotation, &parent.transform());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->parent(), &parent);
    // The parent sits at x=10 with scale 4, so the local position has to become (-2.25, 0.5, 0.75)
    // for the world position to hold. That conversion rounds, hence the tolerance. The local scale
    // is kept rather than converted and is compared exactly.
    EXPECT_LT((instance->transform().position() - Vector3(1, 2, 3)).magnitude(), 1e-4f);
    EXPECT_LT(platform::Quaternion::Angle(instance->transform().rotation(), rotation), 1e-2f);
    EXPECT_EQ(instance->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(PrefabPoolTest, EventsAndRenamingAndCustomStates) {
    Lines events;
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._prefabs = {{platform::Ref<SceneObject>(&MakeTemplate("Coin")), 1}};
        p._instanceName = "Pooled";
        p._isEnableDefaultInstanceStateSetting = false;
        // The handlers are added while configuring, because the first free and created events fire
        // during initialisation.
        p._onInstanceCreated().Add(
            [&](SceneObject& o, PrefabPool&) { events.push_back("created " + o.name()); });
        p._onSetInstanceStateFree().Add([&](SceneObject& o) { events.push_back("free " + o.name()); });
        p._onSetInstanceStateAllocated().Add(
            [&](SceneObject& o) { events.push_back("allocated " + o.name()); });
    });
    SceneObject* instance = pool.Instantiate();
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->activeSelf());  // the caller's events own the states
    pool.FreeAllInstances();
    // A new copy is put into the free state before it is announced as created, and it already
    // bears its new name in both events.
    EXPECT_EQ(events, (Lines{"free Pooled", "created Pooled", "allocated Pooled", "free Pooled"}));
}

TEST_F(PrefabPoolTest, FreeAllReturnsEveryActiveInstanceOldestFirst) {
    PrefabPool& pool = MakePool(3);
    std::vector<SceneObject*> order;
    pool._onSetInstanceStateFree().Add([&](SceneObject& o) { order.push_back(&o); });
    SceneObject* a = pool.Instantiate();
    SceneObject* b = pool.Instantiate();
    // Both drawn instances go back to the pool instead of being destroyed. The third was never
    // drawn and raises no event.
    pool.DestroyAllInstances();
    EXPECT_EQ(order, (std::vector<SceneObject*>{a, b}));
    EXPECT_EQ(pool._pActiveCount(), 0);
    // Returned instances join the end of the free list, so the undrawn third one comes out before
    // a and b.
    EXPECT_EQ(pool.Instantiate(), pool._instances[2].get());  // the free list keeps its order
}

TEST_F(PrefabPoolTest, ShuffledInstancesAllLeaveTheirCreationPlace) {
    // A fixed seed gives the same shuffle on every run.
    platform::Random::InitState(7);
    SceneObject& prefab = MakeTemplate("Coin");
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._prefabs = {{platform::Ref<SceneObject>(&prefab), 5}};
        p._isShuffleInstances = true;
    });
    const auto& created = CreatedProbes();
    // The exact size also rules out probes left from other tests, which would shift the comparison
    // by index below.
    ASSERT_EQ(created.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NE(pool._instances[i]->GetComponent<PoolProbe>(), created[i]);
    EXPECT_EQ(pool.Instantiate(), pool._instances[0].get());
}

TEST_F(PrefabPoolTest, InitialisationFollowsTheInitialiseType) {
    using VelmEngine::EInitializeType;
    SceneObject& prefab = MakeTemplate("Coin");
    // The return type is spelled out because a lambda's deduced type would drop the reference and
    // try to copy the pool.
    auto make = [&](EInitializeType type) -> PrefabPool& {
        return MakePool(
            [&](PrefabPool& p) {
                p._prefabs = {{platform::Ref<SceneObject>(&prefab), 1}};
                p._initType = type;
            },
            false);
    };
    // All four pools have woken by the time make returns. Waking is enough for AWAKE, START needs
    // a frame, MANUAL waits for SafeInitialize, and INIT_FACADE ignores that call and waits for
    // Initialize.
    PrefabPool& awake = make(EInitializeType::AWAKE);
    PrefabPool& start = make(EInitializeType::START);
    PrefabPool& manual = make(EInitializeType::MANUAL);
    PrefabPool& facade = make(EInitializeType::INIT_FACADE);
    EXPECT_TRUE(awake._pIsInitialised());
    EXPECT_FALSE(start._pIsInitialised());
    Frames(1);
    EXPECT_TRUE(start._pIsInitialised());
    EXPECT_FALSE(manual._pIsInitialised());
    manual.SafeInitialize();
    facade.SafeInitialize();
    EXPECT_TRUE(manual._pIsInitialised());
    EXPECT_FALSE(facade._pIsInitialised());
    facade.Initialize();
    facade.Initialize();  // once only
    // A second run would have made another copy, giving 2.
    EXPECT_EQ(facade._pNumInstances(), 1);
}

TEST_F(PrefabPoolTest, TimedReturnFreesByTheFirstFrameStrictlyAfterTheDelay) {
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._prefabs = {{platform::Ref<SceneObject>(&MakeTemplate("Coin")), 1}};
        p._autoReturnToPoolAfterSeconds = 2;
    });
    auto* autoReturn = pool._instances[0]->GetComponent<ReturnToPool>();
    ASSERT_NE(autoReturn, nullptr);
    EXPECT_EQ(autoReturn->_pPool(), &pool);
    EXPECT_FLOAT_EQ(autoReturn->_delay, 2.0f);
    // Moves the clock off zero, so the test would notice a delay counted from the start of the
    // game instead of from the draw.
    Frames(1, 0.25);
    SceneObject* instance = pool.Instantiate();  // drawn at game time 0.25
    Frames(8, 0.25);                             // up to 2.25: not strictly later than 0.25 + 2
    EXPECT_TRUE(instance->activeSelf());
    // This frame reaches 2.5, which is later than 2.25. Steps of 0.25 are exact in binary, so the
    // comparison at the limit does not depend on rounding.
    Frames(1, 0.25);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(pool._pFreeCount(), 1);
}

TEST_F(PrefabPoolTest, OfflineCreationIsRefusedWhilePlaying) {
    PrefabPool& pool = MakePool(1);
    EXPECT_FALSE(pool.OfflineCreateInstances());
    EXPECT_FALSE(pool.OfflineDestroyInstances());
    EXPECT_EQ(log_.Errors(), (Lines{"[PrefabPool:Pool] Offline create not allowed when playing",
                                    "[PrefabPool:Pool] Offline destroy not allowed when playing"}));
    EXPECT_EQ(pool._pNumInstances(), 1);
}

TEST_F(PrefabPoolTest, OfflineInstancesAreUsedAsTheyAre) {
    SceneObject& stored = SceneObject::Create("Stored");
    stored.SetActive(false);
    PrefabPool& pool = MakePool([&](PrefabPool& p) {
        p._isCreateOffline = true;
        // The pool gets an instance and no template, so a draw can only return the stored object
        // itself. It starts inactive, as a free instance would be.
        p._instances = {platform::Ref<SceneObject>(&stored)};
    });
    EXPECT_EQ(pool.Instantiate(), &stored);
    EXPECT_TRUE(stored.activeSelf());
}

TEST_F(PrefabPoolTest, InstantiatorInterfaceDrawsAndReturns) {
    PrefabPool& pool = MakePool(1);
    VelmEngine::IObjectInstantiator& instantiator = pool;
    platform::Object* instance = instantiator.CreateInstance();
    ASSERT_NE(instance, nullptr);
    // False under FAIL, which gives null when all are out; USE_OLDEST is the policy that reports
    // true.
    EXPECT_FALSE(instantiator._pCanReuseInstances());
    instantiator.DestroyInstance(instance);
    EXPECT_EQ(pool._pFreeCount(), 1);
    // Null must be accepted here as it is by FreeInstance.
    instantiator.DestroyInstance(nullptr);
}

}  // namespace
}  // namespace velm::test
