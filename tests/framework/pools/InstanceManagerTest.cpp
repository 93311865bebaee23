/*
 * Checks an instance manager that hands out pooled components, by having the Bullet and
 * BulletManager hooks append a word to one shared journal string, so that the order of calls can
 * be compared as text. The fixture builds pools from detached templates and wakes a manager after
 * its fields are set, because initialisation may start on activation. Tests usually clear the
 * journal after set-up, act, and then compare it with the manager's live list and the pool's
 * counts. BulletManager behaves as a singleton, so a test that wants a fresh one must first
 * destroy the old object and let a frame pass.
 */
#include "framework/pools/InstanceManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;
using VelmEngine::EInitializeType;

// The static string outlives a test, which is why SetUp clears it.
std::string& Journal() {
    static std::string journal;
    return journal;
}

// The bullet carries its own list node and a pointer to whoever can destroy it. The manager sets
// that pointer on creation and sets it back to null on destruction.
class Bullet : public platform::Component, public VelmEngine::IManagedInstance<Bullet> {
    VELM_OBJECT(Bullet, platform::Component)

  public:
    ListNode& _pInstanceListNode() override { return node_; }
    void _pInstanceDestroyer(VelmEngine::IObjectDestroyer<Bullet>* destroyer) override {
        destroyer_ = destroyer;
    }
    void OnInstanceCreated() override { Journal() += "bullet created;"; }
    void OnDestroyInstance() override { Journal() += "bullet destroy;"; }

    VelmEngine::IObjectDestroyer<Bullet>* destroyer_ = nullptr;

  private:
    // The node is built around a Ref to this same bullet, so walking the manager's list yields
    // refs that Live() unwraps with get().
    ListNode node_{platform::Ref<Bullet>(this)};
};
void Bullet::Reflect(platform::TypeBuilder<Bullet>&) {}
VELM_DEFINE_TYPE(Bullet, "Velm.Test.Bullet")

class BulletManager;
using BulletManagerBase = VelmEngine::InstanceManager<BulletManager, Bullet>;

class BulletManager : public BulletManagerBase {
    VELM_OBJECT(BulletManager, BulletManagerBase)

  protected:
    void OnInitializeManager() override { Journal() += "init manager;"; }
    void OnManagerInitialized() override { Journal() += "manager initialized;"; }
    void OnInstanceCreated(Bullet*) override { Journal() += "manager created;"; }
    void OnDestroyInstance(Bullet*) override { Journal() += "manager destroy;"; }
    // Writes to the journal before forwarding, and must forward so that the base class still does
    // its own work for the state change. OnSetInstanceStateFree follows the same pattern.
    void OnSetInstanceStateAllocated(Bullet* inst) override {
        Journal() += "allocated;";
        InstanceManager<Bullet>::OnSetInstanceStateAllocated(inst);
    }
    void OnSetInstanceStateFree(Bullet* inst) override {
        Journal() += "free;";
        InstanceManager<Bullet>::OnSetInstanceStateFree(inst);
    }
};
void BulletManager::Reflect(platform::TypeBuilder<BulletManager>&) {}
VELM_DEFINE_TYPE(BulletManager, "Velm.Test.BulletManager")

class InstanceManagerTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Journal().clear();
    }
    // A pool of `count` copies of a template that has a Bullet (or not).
    PrefabPool& MakePool(const std::string& name, int count, bool withBullet = true) {
        // templates_ owns the template, while the pool entry below gets a Ref made from the raw
        // pointer. The template therefore has to stay in the fixture for as long as the pool may
        // copy it.
        templates_.push_back(SceneObject::CreateDetached(name));
        if (withBullet) templates_.back()->AddComponent<Bullet>();
        SceneObject& holder = SceneObject::Create(name + "Pool");
        auto& pool = holder.AddComponent<PrefabPool>();
        pool._prefabs = {{platform::Ref<SceneObject>(templates_.back().get()), count}};
        return pool;
    }
    BulletManager& MakeManager(PrefabPool* pool, EInitializeType initType = EInitializeType::AWAKE,
                               const std::string& name = "Manager") {
        SceneObject& object = SceneObject::Create(name);
        // The object is switched off before the component is added, so the manager wakes at
        // SetActive(true) with its type and pool in place. On an active object it would wake with
        // default fields.
        object.SetActive(false);
        auto& manager = object.AddComponent<BulletManager>();
        manager._initType = initType;
        manager._prefabPool = platform::Ref<PrefabPool>(pool);
        object.SetActive(true);
        return manager;
    }
    // Copies the list into raw pointers in list order, so that a test can compare both content and
    // order with a plain vector.
    static std::vector<Bullet*> Live(const BulletManager& manager) {
        std::vector<Bullet*> live;
        for (const auto& ref : manager._pInstances())
            live.push_back(ref.get());
        return live;
    }

    std::vector<std::unique_ptr<SceneObject>> templates_;
};

TEST_F(InstanceManagerTest, CreateAndDestroyCallHooksInOrderAndKeepTheList) {
    PrefabPool& pool = MakePool("Bullet", 3);
    BulletManager& manager = MakeManager(&pool);
    // The manager initialises the pool, which parks its three copies.
    EXPECT_EQ(Journal(), "init manager;free;free;free;manager initialized;");
    EXPECT_EQ(pool._pNumInstances(), 3);
    Journal().clear();

    Bullet* a = manager.CreateInstance();
    Bullet* b = manager.CreateInstance();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // For one creation the pool's state change comes first, then the manager's hook, then the
    // bullet's own.
    EXPECT_EQ(Journal(),
              "allocated;manager created;bullet created;allocated;manager created;bullet created;");
    EXPECT_EQ(Live(manager), (std::vector<Bullet*>{a, b}));
    EXPECT_EQ(a->destroyer_, &manager);
    EXPECT_TRUE(a->sceneObject().activeSelf());

    Journal().clear();
    // The bullet goes back through its stored destroyer, which is the manager itself. Teardown
    // mirrors creation: bullet hook, manager hook, then the pool's free state.
    a->destroyer_->DestroyObject(a);
    EXPECT_EQ(Journal(), "bullet destroy;manager destroy;free;");
    EXPECT_EQ(Live(manager), std::vector<Bullet*>{b});
    EXPECT_EQ(a->destroyer_, nullptr);
    EXPECT_FALSE(a->sceneObject().activeSelf());
    // Two of the three copies were drawn and one came back, which leaves one active.
    EXPECT_EQ(pool._pActiveCount(), 1);
}

TEST_F(InstanceManagerTest, DestroyingTwiceForeignOrNoneIsIgnored) {
    PrefabPool& pool = MakePool("Bullet", 2);
    PrefabPool& otherPool = MakePool("Other", 1);
    BulletManager& manager = MakeManager(&pool);
    BulletManager& other = MakeManager(&otherPool, EInitializeType::AWAKE, "Other");  // destroys itself later
    Bullet* a = manager.CreateInstance();
    Bullet* b = manager.CreateInstance();
    Bullet* foreign = other.CreateInstance();
    manager.DestroyInstance(a);
    Journal().clear();
    manager.DestroyInstance(a);
    manager.DestroyInstance(foreign);
    manager.DestroyInstance(nullptr);
    // An empty journal shows that none of the three calls reached a hook or changed a pool state.
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(Live(manager), std::vector<Bullet*>{b});
    // Two were drawn and one returned. A second return of the same bullet would have brought this
    // to 0.
    EXPECT_EQ(pool._pActiveCount(), 1);
}

TEST_F(InstanceManagerTest, DrawnObjectWithoutTheInstanceComponentGoesBack) {
    PrefabPool& pool = MakePool("Dud", 1, false);
    BulletManager& manager = MakeManager(&pool);
    Journal().clear();
    // The pool has a single copy, so repeating the draw shows that it is returned after a failed
    // attempt. The free count is back at 1 afterwards, and no hook or log message is produced.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(manager.CreateInstance(), nullptr);
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(pool._pFreeCount(), 1);
    EXPECT_TRUE(manager._pInstances().Count() == 0);
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(InstanceManagerTest, EmptyPoolOrNoPoolGivesNone) {
    PrefabPool& pool = MakePool("Bullet", 1);
    BulletManager& manager = MakeManager(&pool);
    // The single copy goes to the first call, so the second finds the pool empty and gets null.
    EXPECT_NE(manager.CreateInstance(), nullptr);
    EXPECT_EQ(manager.CreateInstance(), nullptr);
    BulletManager& none = MakeManager(nullptr, EInitializeType::AWAKE, "NoPool");
    EXPECT_EQ(none.CreateInstance(), nullptr);
}

TEST_F(InstanceManagerTest, DestroyAllEmptiesTheList) {
    PrefabPool& pool = MakePool("Bullet", 3);
    BulletManager& manager = MakeManager(&pool);
    for (int i = 0; i < 3; ++i)
        manager.CreateInstance();
    // Three creations drain the pool of three, so the two zeros below mean that the list was
    // emptied and the objects went back to the pool.
    manager.DestroyAllInstances();
    EXPECT_EQ(manager._pInstanceList().Count(), 0);
    EXPECT_EQ(pool._pActiveCount(), 0);
}

TEST_F(InstanceManagerTest, InitialisationTriggers) {
    // The flags are the expected initialised state after four successive steps, and once true they
    // stay true. START, for example, is false after waking, true after one frame, and remains true
    // when the explicit Initialize logs its error. INIT_FACADE rejects that call too and becomes
    // initialised only through OnStartInitialising.
    struct Case {
        EInitializeType type;
        bool afterWake;
        bool afterFirstFrame;
        bool afterInitialize;
        bool afterStartJob;
        std::vector<std::string> errors;
    };
    const std::string unexpected = "[InstanceManager] Initialize: Unexpected init type: ";
    const Case cases[] = {
        {EInitializeType::AWAKE, true, true, true, true, {unexpected + "AWAKE"}},
        {EInitializeType::START, false, true, true, true, {unexpected + "START"}},
        {EInitializeType::MANUAL, false, false, true, true, {}},
        {EInitializeType::INIT_FACADE, false, false, false, true, {unexpected + "INIT_FACADE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        log_.Clear();
        BulletManager& manager = MakeManager(nullptr, c.type, ToString(c.type));
        EXPECT_EQ(manager._pIsInitialized(), c.afterWake);
        Frames(1);
        EXPECT_EQ(manager._pIsInitialized(), c.afterFirstFrame);
        const bool wasInitialized = manager._pIsInitialized();
        // The guard would skip a MANUAL manager that is already initialised. By the table MANUAL
        // is still uninitialised here, so Initialize is called in each row.
        if (c.type != EInitializeType::MANUAL || !wasInitialized) manager.Initialize();
        EXPECT_EQ(manager._pIsInitialized(), c.afterInitialize);
        EXPECT_EQ(log_.Errors(), c.errors);
        manager.OnStartInitialising();
        EXPECT_EQ(manager._pIsInitialized(), c.afterStartJob);
        EXPECT_EQ(manager.OnUpdateInitialising(), InitialisationState::FINISHED);
        // The manager must be gone before the next row creates its own, or the new one would be
        // the surplus singleton and destroy itself.
        platform::Destroy(manager.sceneObject());
        Frames(1);
    }
}

TEST_F(InstanceManagerTest, ReinitialisingAndChangingThePoolDropOldSubscriptions) {
    PrefabPool& first = MakePool("First", 2);
    PrefabPool& second = MakePool("Second", 2);
    BulletManager& manager = MakeManager(&first, EInitializeType::MANUAL);
    // MANUAL lets the test call Initialize itself. The repeated call warns and has to replace the
    // first subscription, or the next creation would be journalled twice.
    manager.Initialize();
    manager.Initialize();
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[InstanceManager] _Initialize: Reinitializing"});
    Journal().clear();
    manager.CreateInstance();
    EXPECT_EQ(Journal(), "allocated;manager created;bullet created;");  // told once, not twice

    manager.SetPrefabPool(&first);  // the same pool: nothing
    manager.SetPrefabPool(&second);
    EXPECT_EQ(log_.Warnings().back(), "[InstanceManager] SetPrefabPool: Reinitializing prefab pool");
    // Nothing here initialises the second pool directly, so its two copies show that SetPrefabPool
    // did.
    EXPECT_EQ(second._pNumInstances(), 2);
    Journal().clear();
    // One of the two copies in the first pool is still free, so this draw can change a state that
    // a leftover subscription would journal.
    first.Instantiate();  // the old pool no longer reaches the manager
    EXPECT_EQ(Journal(), "");
    manager.CreateInstance();
    EXPECT_EQ(Journal(), "allocated;manager created;bullet created;");
}

TEST_F(InstanceManagerTest, SecondSingletonManagerDestroysItsOwnObject) {
    BulletManager& first = MakeManager(nullptr);
    BulletManager& second = MakeManager(nullptr, EInitializeType::AWAKE, "Second");
    EXPECT_EQ(BulletManager::_pInstance(), &first);
    // The Ref is taken while the object still exists. It turns false once the object is destroyed,
    // whereas the plain reference could no longer be used.
    const platform::Ref<SceneObject> secondObject(second.sceneObject());
    EXPECT_FALSE(second._pIsInitialized());
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(BulletManager::_pInstance(), &first);
    platform::Destroy(first.sceneObject());
    Frames(1);
    // Destroying the holder clears the singleton pointer, which is what lets the third manager
    // take the place.
    EXPECT_EQ(BulletManager::_pInstance(), nullptr);
    BulletManager& third = MakeManager(nullptr, EInitializeType::AWAKE, "Third");
    EXPECT_EQ(BulletManager::_pInstance(), &third);
}

}  // namespace
}  // namespace velm::test
