/*
 * Tests a spawner that obtains objects from an exchangeable instantiator, places them, and tells
 * the owner, the object and the caller about it. The instantiators used are a prefab pool, a basic
 * one that makes and destroys copies, and an odd one that returns a component. Hooks write to a
 * shared journal, which fixes the order of notifications, while the log fixture captures warnings
 * and errors. A spawner resolves its references when it wakes, so the helpers configure it on an
 * inactive object first.
 */
#include "framework/pools/ObjectSpawner.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/pools/BasicPrefabInstantiator.h"
#include "framework/pools/PrefabPool.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;
using platform::Vector3;
using VelmEngine::ObjectSpawner;

// Shared by the hooks of spawned objects and owners, and cleared in SetUp because it survives from
// test to test.
std::string& Journal() {
    static std::string journal;
    return journal;
}

// Remembers the spawner that made it, which is how SpawnObjectUtils::Despawn can find the way back
// from the component alone.
class Spawnling : public platform::Component, public ObjectSpawner::ISpawnObject {
    VELM_OBJECT(Spawnling, platform::Component)

  public:
    SceneObject* _pGameObject() const override { return &sceneObject(); }
    ObjectSpawner* _pSpawner() const override { return spawner_.get(); }
    // The spawner passes itself on spawning and null on despawning, after which a further Despawn
    // does nothing.
    void _pSpawner(ObjectSpawner* spawner) override { spawner_ = platform::Ref<ObjectSpawner>(spawner); }
    void OnSpawned() override { Journal() += "spawned " + sceneObject().name() + ";"; }
    void OnDespawn() override { Journal() += "despawn " + sceneObject().name() + ";"; }

  private:
    platform::Ref<ObjectSpawner> spawner_;
};
void Spawnling::Reflect(platform::TypeBuilder<Spawnling>&) {}
VELM_DEFINE_TYPE(Spawnling, "Velm.Test.Spawnling")

class SpawnOwner : public platform::Component, public ObjectSpawner::IOwner {
    VELM_OBJECT(SpawnOwner, platform::Component)

  public:
    // The "owner" prefix keeps these entries apart from those of the spawned object, which
    // otherwise read the same.
    void OnSpawned(SceneObject& obj) override { Journal() += "owner spawned " + obj.name() + ";"; }
    void OnDespawn(SceneObject& obj) override { Journal() += "owner despawn " + obj.name() + ";"; }
};
void SpawnOwner::Reflect(platform::TypeBuilder<SpawnOwner>&) {}
VELM_DEFINE_TYPE(SpawnOwner, "Velm.Test.SpawnOwner")

// Points along +x; fails from the `failAt`-th request on.
class LinePoints : public platform::Component, public ObjectSpawner::ISpawnPoints {
    VELM_OBJECT(LinePoints, platform::Component)

  public:
    // The default is far above the number of points the tests request, so failure has to be asked
    // for.
    int failAt = 1000;
    int asked = 0;
    bool ChooseSpawnPoint(Vector3& position) override {
        // The count is raised first, so requests are numbered from 1. With failAt at 3 the first
        // two give x = 1 and x = 2, and the third returns false without touching the position.
        if (++asked >= failAt) return false;
        position = Vector3(static_cast<float>(asked), 0, 0);
        return true;
    }
};
void LinePoints::Reflect(platform::TypeBuilder<LinePoints>&) {}
VELM_DEFINE_TYPE(LinePoints, "Velm.Test.LinePoints")

// Hands out a component instead of a scene object, and records what it gets back.
class OddInstantiator : public platform::Component, public VelmEngine::IObjectInstantiator {
    VELM_OBJECT(OddInstantiator, platform::Component)

  public:
    // Returns a valid Object that is not a SceneObject, to reach the spawner's handling of an
    // unusable result.
    platform::Object* CreateInstance() override { return this; }
    // Records the pointer and destroys nothing, since the instance handed out is this component
    // itself.
    void DestroyInstance(platform::Object* inst) override { returned.push_back(inst); }
    bool _pCanReuseInstances() const override { return false; }
    std::vector<platform::Object*> returned;
};
void OddInstantiator::Reflect(platform::TypeBuilder<OddInstantiator>&) {}
VELM_DEFINE_TYPE(OddInstantiator, "Velm.Test.OddInstantiator")

class ObjectSpawnerTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Journal().clear();
        prefab_ = SceneObject::CreateDetached("Rock");
        prefab_->AddComponent<Spawnling>();
    }
    // The entries and the failure policy are set before Initialize creates the copies. The pool is
    // ready on return, unlike one that a manager initialises.
    PrefabPool& MakePool(int count, PrefabPool::EInstantiateFailedPolicy policy) {
        SceneObject& holder = SceneObject::Create("Pool");
        auto& pool = holder.AddComponent<PrefabPool>();
        pool._prefabs = {{platform::Ref<SceneObject>(prefab_.get()), count}};
        pool._onInstantiateFailed = policy;
        pool.Initialize();
        return pool;
    }
    VelmEngine::BasicPrefabInstantiator& MakeBasic() {
        auto& basic = SceneObject::Create("Basic").AddComponent<VelmEngine::BasicPrefabInstantiator>();
        basic._prefab = platform::Ref<SceneObject>(prefab_.get());
        return basic;
    }
    // A spawner made inactive, configured by `configure`, then woken.
    template <class F>
    ObjectSpawner& MakeConfiguredSpawner(F&& configure) {
        // Created inactive so that the spawner checks its references when SetActive(true) wakes
        // it, after configure has filled them in.
        SceneObject& object = SceneObject::Create("Spawner");
        object.SetActive(false);
        auto& spawner = object.AddComponent<ObjectSpawner>();
        configure(spawner);
        object.SetActive(true);
        return spawner;
    }
    ObjectSpawner& MakeSpawner(platform::Component& instantiator, bool withOwner = true) {
        return MakeConfiguredSpawner([&](ObjectSpawner& s) {
            // The field refers to a scene object, not to a component. The spawner looks on that
            // object for the interface it needs, and the same holds for the owner.
            s._objectInstantiator = platform::Ref<SceneObject>(instantiator.sceneObject());
            if (withOwner)
                s._owner = platform::Ref<SceneObject>(
                    SceneObject::Create("Owner").AddComponent<SpawnOwner>().sceneObject());
        });
    }

    // Owns the template. Pools and instantiators hold refs to it, so it must last as long as they
    // may copy it.
    std::unique_ptr<SceneObject> prefab_;
};

TEST_F(ObjectSpawnerTest, SpawnPlacesActivatesAndTellsOwnerObjectAndCaller) {
    PrefabPool& pool = MakePool(2, PrefabPool::EInstantiateFailedPolicy::FAIL);
    // The copies already exist by now, and the journal expects the name Rock(Clone) whatever is
    // set here.
    pool._instanceName = "A";
    ObjectSpawner& spawner = MakeSpawner(pool);
    SceneObject& container = SceneObject::Create("Container");
    // Set after the spawner woke, yet the object ends up under this parent, so the container is
    // read at spawn time.
    spawner._objectContainer = platform::Ref<SceneObject>(container);
    spawner.SpawnObjects(1, Vector3(1, 2, 3),
                         [](SceneObject& obj) { Journal() += "caller " + obj.name() + ";"; });
    ASSERT_EQ(spawner._pObjects().size(), 1u);
    SceneObject* obj = spawner._pObjects()[0]._gameObject.get();
    // The owner hears first, then the object, and the caller's callback runs last.
    EXPECT_EQ(Journal(), "owner spawned Rock(Clone);spawned Rock(Clone);caller Rock(Clone);");
    EXPECT_EQ(obj->transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(obj->parent(), &container);
    EXPECT_EQ(obj->GetComponent<Spawnling>()->_pSpawner(), &spawner);

    Journal().clear();
    VelmEngine::SpawnObjectUtils::Despawn(obj->GetComponent<Spawnling>());
    // Despawning reverses the order: the object is told before the owner.
    EXPECT_EQ(Journal(), "despawn Rock(Clone);owner despawn Rock(Clone);");
    EXPECT_TRUE(spawner._pObjects().empty());
    EXPECT_EQ(pool._pActiveCount(), 0);
    // The object can still be queried because the pool parks it instead of destroying it.
    EXPECT_EQ(obj->GetComponent<Spawnling>()->_pSpawner(), nullptr);
    VelmEngine::SpawnObjectUtils::Despawn(obj->GetComponent<Spawnling>());  // no spawner now: nothing
    VelmEngine::SpawnObjectUtils::Despawn(nullptr);
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(ObjectSpawnerTest, ReusingPoolDespawnsTheOldestBeforeSpawningItAgain) {
    PrefabPool& pool = MakePool(2, PrefabPool::EInstantiateFailedPolicy::USE_OLDEST);
    ObjectSpawner& spawner = MakeSpawner(pool, false);
    SceneObject* first = spawner.SpawnObject(Vector3(1, 0, 0));
    spawner.SpawnObject(Vector3(2, 0, 0));
    Journal().clear();
    // Both copies are in use, so the pool takes back the first one. Its despawn hook has to run
    // before it is spawned again, and its old entry has to leave the list, which stays at two and
    // not three.
    SceneObject* third = spawner.SpawnObject(Vector3(3, 0, 0));
    EXPECT_EQ(third, first);
    EXPECT_EQ(Journal(), "despawn Rock(Clone);spawned Rock(Clone);");
    EXPECT_EQ(spawner._pObjects().size(), 2u);
    EXPECT_EQ(third->transform().position(), Vector3(3, 0, 0));
}

TEST_F(ObjectSpawnerTest, BasicInstantiatorMakesAndDestroysCopies) {
    auto& basic = MakeBasic();
    EXPECT_FALSE(basic._pCanReuseInstances());
    ObjectSpawner& spawner = MakeSpawner(basic, false);
    SceneObject* a = spawner.SpawnObject(Vector3::zero);
    SceneObject* b = spawner.SpawnObject(Vector3::zero);
    EXPECT_NE(a, b);
    EXPECT_EQ(spawner._pObjects().size(), 2u);
    // Watches the copy through its destruction, which takes effect when the frame runs.
    const platform::Ref<SceneObject> aRef(a);
    spawner.DespawnObject(a);
    Frames(1);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(spawner._pObjects().size(), 1u);
    // With no prefab the instantiator returns null, and it also accepts null for destruction.
    basic._prefab.Reset();
    EXPECT_EQ(basic.CreateInstance(), nullptr);
    basic.DestroyInstance(nullptr);
}

TEST_F(ObjectSpawnerTest, ObjectsDestroyedElsewhereLeaveTheListSilently) {
    ObjectSpawner& spawner = MakeSpawner(MakeBasic());
    SceneObject* a = spawner.SpawnObject(Vector3::zero);
    spawner.SpawnObject(Vector3::zero);
    Journal().clear();
    // Destroyed behind the spawner's back. The entry disappears within the two frames, and neither
    // the object nor the owner gets a despawn call.
    platform::Destroy(*a);
    Frames(2);
    EXPECT_EQ(spawner._pObjects().size(), 1u);
    EXPECT_EQ(Journal(), "");
}

TEST_F(ObjectSpawnerTest, DespawnAllSkipsObjectsAlreadyDestroyed) {
    PrefabPool& pool = MakePool(3, PrefabPool::EInstantiateFailedPolicy::FAIL);
    ObjectSpawner& spawner = MakeSpawner(pool, false);
    SceneObject* a = spawner.SpawnObject(Vector3::zero);
    SceneObject* b = spawner.SpawnObject(Vector3::zero);
    // Immediate destruction with no frame afterwards leaves the dead object's entry in the
    // spawner's list when DespawnAll walks it.
    platform::DestroyImmediate(*a);
    Journal().clear();
    spawner.DespawnAll();
    // A single entry, from b, since a no longer exists to be told.
    EXPECT_EQ(Journal(), "despawn Rock(Clone);");
    EXPECT_TRUE(spawner._pObjects().empty());
    // The pool does not count a parked copy as managed, though the object itself still exists and
    // is merely inactive.
    EXPECT_FALSE(pool.ManagesInstance(b));
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(ObjectSpawnerTest, FailingProviderStopsTheBatchWithOneWarning) {
    ObjectSpawner& spawner = MakeSpawner(MakeBasic(), false);
    auto& points = SceneObject::Create("Points").AddComponent<LinePoints>();
    points.failAt = 3;
    // Five are requested and the provider fails on the third, so two objects remain. The batch
    // then stops, which is why there is one warning and not three.
    spawner.SpawnObjects(5, &points);
    ASSERT_EQ(spawner._pObjects().size(), 2u);
    EXPECT_EQ(spawner._pObjects()[1]._gameObject->transform().position(), Vector3(2, 0, 0));
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[ObjectSpawner] Failed to choose spawn point"});

    ObjectSpawner::SimpleSpawnPoint fixed(Vector3(0, 5, 0));
    spawner.SpawnObjects(1, &fixed);
    EXPECT_EQ(spawner._pObjects().back()._gameObject->transform().position(), Vector3(0, 5, 0));
    spawner.transform().position(Vector3(7, 0, 0));
    // The cast selects the overload that takes a provider. With neither a provider nor a default,
    // the spawner's own position is used.
    spawner.SpawnObjects(1, static_cast<ObjectSpawner::ISpawnPoints*>(nullptr));  // no default: its own place
    EXPECT_EQ(spawner._pObjects().back()._gameObject->transform().position(), Vector3(7, 0, 0));
}

TEST_F(ObjectSpawnerTest, CompositionErrors) {
    // Each flag says whether a reference is set, and instantiatorOk whether it points to a real
    // instantiator. The last row shows that a bad owner and bad points are reported without making
    // the spawner invalid.
    struct Case {
        const char* name;
        bool owner, instantiator, instantiatorOk, points;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"no instantiator", false, false, false, false, {"[ObjectSpawner] No object instantiator"}},
        {"bad instantiator", false, true, false, false, {"[ObjectSpawner] Bad object instantiator"}},
        {"bad owner and points",
         true,
         true,
         true,
         true,
         {"[ObjectSpawner] Bad owner", "[ObjectSpawner] Bad spawn points"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        // Has none of the interfaces the spawner looks for, so a reference to it is set but
        // unusable.
        SceneObject& plain = SceneObject::Create("Plain");
        auto& basic = MakeBasic();
        ObjectSpawner& spawner = MakeConfiguredSpawner([&](ObjectSpawner& s) {
            if (c.owner) s._owner = platform::Ref<SceneObject>(plain);
            if (c.instantiator)
                s._objectInstantiator =
                    platform::Ref<SceneObject>(c.instantiatorOk ? &basic.sceneObject() : &plain);
            if (c.points) s._defaultSpawnPoints = platform::Ref<SceneObject>(plain);
        });
        EXPECT_EQ(log_.Errors(), c.errors);
        EXPECT_EQ(spawner._pIsValid(), c.instantiatorOk);
        // Stops here if nothing was logged, because front() on an empty list is undefined.
        ASSERT_FALSE(log_.messages().empty());
        EXPECT_EQ(log_.messages().front().context.get(), &spawner.sceneObject());
    }
}

TEST_F(ObjectSpawnerTest, InvalidSpawnerAndUnknownDespawnAreWarned) {
    ObjectSpawner& spawner = MakeConfiguredSpawner([](ObjectSpawner&) {});
    // Drops the missing-instantiator error logged on waking, so that just the spawn warnings are
    // counted.
    log_.Clear();
    EXPECT_EQ(spawner.SpawnObject(Vector3::zero), nullptr);
    spawner.SpawnObjects(2, Vector3::zero);
    spawner._isFailedSpawnError = false;
    spawner.SpawnObject(Vector3::zero);
    // Three attempts give two warnings: one for the single spawn, one for the whole batch of two,
    // and none after the flag is switched off.
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>(2, "[ObjectSpawner] Cannot spawn objects"));

    log_.Clear();
    ObjectSpawner& valid = MakeSpawner(MakeBasic(), false);
    SceneObject& stranger = SceneObject::Create("Stranger");
    valid.DespawnObject(&stranger);
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[ObjectSpawner] Cannot despawn object"});
    // The message points at the unknown object, not at the spawner.
    EXPECT_EQ(log_.messages().back().context.get(), &stranger);
}

TEST_F(ObjectSpawnerTest, ResultThatIsNotASceneObjectIsHandedBack) {
    auto& odd = SceneObject::Create("Odd").AddComponent<OddInstantiator>();
    ObjectSpawner& spawner = MakeSpawner(odd, false);
    EXPECT_EQ(spawner.SpawnObject(Vector3::zero), nullptr);
    // The unusable result goes back to the instantiator exactly once, so it is not leaked, and no
    // list entry is made.
    EXPECT_EQ(odd.returned, std::vector<platform::Object*>{&odd});
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[ObjectSpawner] Failed to instantiate object"});
    EXPECT_TRUE(spawner._pObjects().empty());
}

}  // namespace
}  // namespace velm::test
