/*
 * Pins down when components get their hooks and when objects really go away. Tests build small
 * hierarchies, step the world with Frames() and compare the calls that Probe wrote to the shared
 * journal with an exact list, so both order and absence are checked. Take() reads and empties that
 * journal, and is often called just to drop the setup's own lines. Destroy waits for the frame to
 * finish while DestroyImmediate acts at once, so objects that may be gone are watched through Ref
 * rather than through a plain reference. Further tests cover throwing hooks, application pause,
 * persistent objects, searches and type information.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Routine.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "tests/platform/scene/Probe.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using Lines = std::vector<std::string>;

class LifecycleTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The journal is static and would otherwise carry lines over from the test before.
        Journal().clear();
    }
    Lines Take() {
        Lines out = Journal();
        Journal().clear();
        return out;
    }
};

TEST_F(LifecycleTest, AddComponentWakesAndEnablesAtOnce) {
    auto& go = SceneObject::Create("A");
    go.AddComponent<Probe>();
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, OneFrameRunsHooksInTheFixedOrder) {
    // The step matches the frame time passed to Frames(), so each frame is expected to hold
    // exactly one FixedUpdate.
    platform::Time::fixedDeltaTime(0.02f);
    auto& go = SceneObject::Create("A");
    go.AddComponent<Probe>();
    Take();
    Frames(1, 0.02);
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    // The second frame differs from the first just by the missing Start.
    Frames(1, 0.02);
    EXPECT_EQ(Take(), (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceEvenWhenReEnabled) {
    platform::Time::fixedDeltaTime(10.0f);
    auto& go = SceneObject::Create("A");
    auto& probe = go.AddComponent<Probe>();
    Frames(1);
    probe.enabled(false);
    probe.enabled(true);
    // Drops the OnDisable and OnEnable that the toggling caused, leaving only what the next frame
    // adds.
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    platform::Time::fixedDeltaTime(10.0f);
    auto& parent = SceneObject::Create("P");
    parent.SetActive(false);
    auto& child = SceneObject::Create("C");
    // Attached before the Probe is added: the child itself is still active, but its inactive
    // parent keeps AddComponent from waking the Probe.
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Probe>();
    Frames(1);
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"C.Awake", "C.OnEnable"}));
    // Deactivating the parent reaches the child at once, with no frame in between.
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Lines{"C.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledOrStarted) {
    platform::Time::fixedDeltaTime(10.0f);
    auto& go = SceneObject::Create("A");
    // Inactive first, so the component can be disabled before it would get its Awake and OnEnable.
    go.SetActive(false);
    auto& probe = go.AddComponent<Probe>();
    probe.enabled(false);
    go.SetActive(true);
    // Two frames give a wrongly queued Start or Update the chance to show up.
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"A.Awake"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameWithChildren) {
    platform::Time::fixedDeltaTime(10.0f);
    auto& parent = SceneObject::Create("P");
    auto& child = SceneObject::Create("C");
    child.transform().SetParent(&parent.transform());
    parent.AddComponent<Probe>();
    child.AddComponent<Probe>();
    Frames(1);
    Take();
    // Both objects are gone by the end of the test, so they are checked through Ref; the plain
    // references must not be used after the frame.
    Ref<SceneObject> parentRef(&parent), childRef(&child);
    // Only the parent is named; the child has to go because it is under it.
    platform::Destroy(parent);
    EXPECT_TRUE(parentRef);
    Frames(1);
    // Every disable first, then every destroyed; the frame's own calls happen before.
    EXPECT_EQ(Take(), (Lines{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable",
                             "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(world().activeScene().roots().empty());
}

// One batch takes roots, children and a child under a destroyed parent at once; whatever is
// left keeps its order in its scene and under its parent.
TEST_F(LifecycleTest, DestroyBatchDetachesEveryTargetAndKeepsTheRestInOrder) {
    std::vector<SceneObject*> roots;
    for (const char* name : {"A", "B", "C", "D", "E"})
        roots.push_back(&SceneObject::Create(name));
    std::vector<SceneObject*> children;
    for (const char* name : {"A1", "A2", "A3", "A4"}) {
        children.push_back(&SceneObject::Create(name));
        children.back()->transform().SetParent(&roots[0]->transform());
    }
    auto& underB = SceneObject::Create("B1");
    underB.transform().SetParent(&roots[1]->transform());
    // The targets are A3, D, B1, B and A1: out of hierarchy order on purpose, with B1 queued
    // before its own parent B.
    for (SceneObject* target : {children[2], roots[3], &underB, roots[1], children[0]})
        platform::Destroy(*target);
    Frames(1);
    // Generic, so that it takes the root list and a child list alike; an element only needs to
    // give a name() through an arrow.
    auto names = [](const auto& list) {
        Lines out;
        for (const auto& o : list)
            out.push_back(o->name());
        return out;
    };
    // A to E without D and B leaves A, C, E; below, A1 to A4 without A3 and A1 leaves A2, A4.
    EXPECT_EQ(names(world().activeScene().roots()), (Lines{"A", "C", "E"}));
    EXPECT_EQ(names(roots[0]->children()), (Lines{"A2", "A4"}));
    // A2 survived, so its pointer may still be used; the pointers to A1 and A3 may not.
    EXPECT_EQ(children[1]->parent(), roots[0]);
}

// Destroys the next object of a chain from its destroy hook, and reads the object that
// destroyed it (through a plain pointer: its memory must still be there).
class ChainLink : public platform::Component {
    VELM_OBJECT(ChainLink, platform::Component)

  public:
    // Filled in by the link that destroys this one; stays null for the first link, which the test
    // destroys itself.
    platform::SceneObject* destroyedBy = nullptr;
    platform::Ref<platform::SceneObject> next;
    void OnDestroyed() override {
        Journal().push_back(sceneObject().name() +
                            (destroyedBy != nullptr ? " after " + destroyedBy->name() : ""));
        // The last link has no next, which ends the chain.
        if (SceneObject* n = next.get()) {
            // Set before Destroy, so the name is in place whenever the next link's hook runs.
            n->GetComponent<ChainLink>()->destroyedBy = &sceneObject();
            platform::Destroy(*n);
        }
    }
};
void ChainLink::Reflect(platform::TypeBuilder<ChainLink>&) {}
VELM_DEFINE_TYPE(ChainLink, "Velm.Tests.ChainLink")

// A component with no hook of its own: a destroy batch only marks it dead, with its object.
class Holder : public platform::Component {
    VELM_OBJECT(Holder, platform::Component)

  public:
    // Logs only after a resume, so a ".Tick" line in the journal means that the routine got
    // another turn.
    platform::Routine Tick() {
        for (;;) {
            platform::NextFrame next;
            co_await next;
            Journal().push_back(sceneObject().name() + ".Tick");
        }
    }
};
void Holder::Reflect(platform::TypeBuilder<Holder>&) {}
VELM_DEFINE_TYPE(Holder, "Velm.Tests.Holder")

// Looks, from its hooks, at a Holder destroyed in the same batch.
class HolderWitness : public platform::Component {
    VELM_OBJECT(HolderWitness, platform::Component)

  public:
    platform::Ref<Holder> holder;
    // StartRoutine runs Tick up to its first wait at once, which logs nothing yet.
    void OnDisable() override {
        // A routine started on a component of the batch must not outlive it.
        if (Holder* h = holder.get()) h->StartRoutine(h->Tick());
    }
    // The null check comes before transform() is reached, so a dead holder is reported as dead
    // twice instead of being read.
    void OnDestroyed() override {
        Holder* h = holder.get();
        Journal().push_back(std::string("holder ") + (h != nullptr ? "alive" : "dead") + ", its transform " +
                            (h != nullptr && h->transform().IsAlive() ? "alive" : "dead"));
    }
};
void HolderWitness::Reflect(platform::TypeBuilder<HolderWitness>&) {}
VELM_DEFINE_TYPE(HolderWitness, "Velm.Tests.HolderWitness")

// Components without hooks skip the batch's hook phases, but they and the transforms die only
// after every hook of the batch has run, and any routine a hook gave them stops with them.
TEST_F(LifecycleTest, ComponentsWithoutHooksDieAfterEveryHookOfTheirBatch) {
    // The witness destroyed before and after the holder, in one batch and as its child.
    for (const bool witnessFirst : {true, false}) {
        auto& holderObject = SceneObject::Create("H");
        // Holder, transform and child component are all looked at after their destruction, so each
        // is kept as a Ref.
        Ref<Holder> holder(&holderObject.AddComponent<Holder>());
        Ref<platform::Transform> holderTransform(&holderObject.transform());
        auto& witnessObject = SceneObject::Create("W");
        witnessObject.AddComponent<HolderWitness>().holder = holder;
        auto& child = SceneObject::Create("HC");
        child.transform().SetParent(&holderObject.transform());
        Ref<Holder> childHolder(&child.AddComponent<Holder>());
        // Lets everything go through one normal frame before the batch, so the journal then holds
        // only lines from the destruction.
        Frames(1);
        Take();
        // The order of these calls decides whether the witness enters the batch before or after
        // the holder.
        if (witnessFirst) platform::Destroy(witnessObject);
        platform::Destroy(holderObject);
        if (!witnessFirst) platform::Destroy(witnessObject);
        // The first frame runs the batch; the other two would let a routine that outlived its
        // holder write "H.Tick".
        Frames(3);
        // The streamed flag tells which of the two rounds failed.
        EXPECT_EQ(Take(), (Lines{"holder alive, its transform alive"})) << witnessFirst;
        EXPECT_FALSE(holder);
        EXPECT_FALSE(holderTransform);
        EXPECT_FALSE(childHolder);
        EXPECT_TRUE(world().activeScene().roots().empty());
    }
}

// However long the chain, every object a destroy hook destroys goes in this frame's batches,
// its hooks run while the objects destroyed before it are still in memory, and the frame after
// finds nothing left to do.
TEST_F(LifecycleTest, ObjectsDestroyedByDestroyHooksGoInTheSameFrame) {
    // The test destroys L0 alone; the other 39 links are each destroyed from the hook of the link
    // before.
    constexpr int kLinks = 40;
    std::vector<Ref<SceneObject>> links;
    for (int i = 0; i < kLinks; ++i) {
        auto& object = SceneObject::Create("L" + std::to_string(i));
        object.AddComponent<ChainLink>();
        // The new object is appended only on the next line, so back() is still the previous link
        // here.
        if (i > 0) links.back()->GetComponent<ChainLink>()->next = Ref<SceneObject>(&object);
        links.emplace_back(&object);
    }
    Frames(1);
    Take();
    platform::Destroy(*links.front());
    Frames(1);
    // Gives "L0", "L1 after L0" and so on up to "L39 after L38". The order matters too, since the
    // lists are compared whole.
    Lines expected{"L0"};
    for (int i = 1; i < kLinks; ++i)
        expected.push_back("L" + std::to_string(i) + " after L" + std::to_string(i - 1));
    EXPECT_EQ(Take(), expected);
    for (const auto& link : links)
        EXPECT_FALSE(link);
    EXPECT_TRUE(world().activeScene().roots().empty());
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
    auto& go = SceneObject::Create("A");
    Ref<SceneObject> ref(&go);
    // At 60 frames a second, 29 frames are 0.483 s and 31 are 0.517 s. The test steps over frame
    // 30, which falls right on the delay, where rounding could decide.
    platform::Destroy(go, 0.5f);
    Frames(29, 1.0 / 60.0);
    EXPECT_TRUE(ref);
    Frames(2, 1.0 / 60.0);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksNowAndRefsReadNone) {
    auto& go = SceneObject::Create("A");
    auto& probe = go.AddComponent<Probe>();
    Ref<Probe> ref(&probe);
    Take();
    platform::DestroyImmediate(go);
    // No frame has run, so there was no Start, yet both closing hooks still come, and before
    // DestroyImmediate returns.
    EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    // A Ref whose target is gone still equals its own copy.
    EXPECT_EQ(ref, Ref<Probe>(ref));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto& go = SceneObject::Create("A");
    auto& probe = go.AddComponent<Probe>();
    platform::Destroy(probe);
    Frames(1);
    // Asks the object, because the probe reference is no longer valid after the frame.
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(go.IsAlive());
}

TEST_F(LifecycleTest, ComponentDestroyedDuringUpdateOfAnotherIsNotCalledAgain) {
    struct Killer : platform::Component {
        Ref<SceneObject> victim;
        void OnUpdate() override {
            // The Ref reads false once the victim is gone, so the second frame does not destroy it
            // again.
            if (victim) platform::DestroyImmediate(*victim);
        }
    };
    // Created before V, so its update comes first and V is destroyed before its own first Update.
    auto& killer = SceneObject::Create("K").AddComponent<Killer>();
    auto& victim = SceneObject::Create("V");
    victim.AddComponent<Probe>();
    killer.victim = Ref<SceneObject>(&victim);
    Take();
    Frames(2);
    Lines lines = Take();
    // Counts single lines instead of comparing the whole list, as the test makes no claim about
    // V's other hooks.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "V.Update"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "V.OnDestroy"), 1);
}

TEST_F(LifecycleTest, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : platform::Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    // T is created before A, so A.Update in the journal shows that the loop went on past the
    // throw.
    SceneObject::Create("T").AddComponent<Thrower>();
    SceneObject::Create("A").AddComponent<Probe>();
    Take();
    Frames(1);
    Lines lines = Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A.Update"), lines.end());
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find("boom"), std::string::npos);
    // The log names the culprit as object name followed by its type in brackets, the form
    // ToString() gives.
    EXPECT_NE(log_.Errors()[0].find("T ("), std::string::npos);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponentsEvenWhenOneThrowsAnything) {
    struct PauseListener : platform::Component {
        bool throws = false;
        std::vector<bool> calls;
        void OnApplicationPause(bool paused) override {
            // Recorded before the throw, so the list shows that the thrower was reached as well.
            calls.push_back(paused);
            // An int is not a std::exception, so a handler for that class alone would let it
            // through.
            if (throws) throw 42;
        }
    };
    auto& thrower = SceneObject::Create("T").AddComponent<PauseListener>();
    thrower.throws = true;
    // Comes after the thrower, so it is reached only if the exception stops at the component that
    // raised it.
    auto& listener = SceneObject::Create("L").AddComponent<PauseListener>();
    auto& disabled = SceneObject::Create("D").AddComponent<PauseListener>();
    disabled.enabled(false);
    EXPECT_NO_THROW(world().SendApplicationPause(true));
    EXPECT_EQ(thrower.calls, (std::vector<bool>{true}));
    EXPECT_EQ(listener.calls, (std::vector<bool>{true}));
    EXPECT_TRUE(disabled.calls.empty());
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find("OnApplicationPause of T ("), std::string::npos);
}

TEST_F(LifecycleTest, SurvivingObjectsMoveToThePersistentScene) {
    auto& go = SceneObject::Create("Keep");
    platform::DontDestroyOnLoad(go);
    EXPECT_EQ(go.scene(), &world().persistentScene());
    auto& child = SceneObject::Create("Child");
    child.transform().SetParent(&go.transform());
    // Child is not a root, so this call earns a warning; a total of one also shows that the call
    // for its parent gave none.
    platform::DontDestroyOnLoad(child);
    EXPECT_EQ(log_.Warnings().size(), 1u);
}

TEST_F(LifecycleTest, FindsByTypeOnObjectAncestorsDescendantsAndScenes) {
    auto& root = SceneObject::Create("Root");
    auto& mid = SceneObject::Create("Mid");
    auto& leaf = SceneObject::Create("Leaf");
    mid.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&mid.transform());
    auto& rootProbe = root.AddComponent<Probe>();
    auto& leafProbe = leaf.AddComponent<Probe>();
    // The search upwards begins at the object itself, so leaf finds its own Probe and not the one
    // on Root.
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &leafProbe);
    EXPECT_EQ(mid.GetComponentInParent<Probe>(), &rootProbe);
    EXPECT_EQ(mid.GetComponentInChildren<Probe>(), &leafProbe);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 2u);
    // Leaf stays active itself but sits under an inactive parent, which is enough to hide it from
    // searches that do not ask for inactive objects.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(world().FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Probe>(true).size(), 2u);
    leaf.tag("Player");
    // The tag search has no hit while Mid is inactive, though the tag is already set.
    EXPECT_EQ(world().FindWithTag("Player"), nullptr);
    mid.SetActive(true);
    EXPECT_EQ(world().FindWithTag("Player"), &leaf);
    EXPECT_EQ(world().Find("Root/Mid/Leaf"), &leaf);
}

TEST_F(LifecycleTest, OnlyComponentsThatOverrideUpdateAreInTheLoop) {
    // The type records which hooks its class overrides; the loop is expected to call only those.
    EXPECT_TRUE(UpdateOnly::StaticType().hooks().update);
    EXPECT_FALSE(UpdateOnly::StaticType().hooks().fixedUpdate);
    EXPECT_FALSE(UpdateOnly::StaticType().hooks().lateUpdate);
    auto& u = SceneObject::Create("U").AddComponent<UpdateOnly>();
    Frames(3);
    EXPECT_EQ(u.updates, 3);
}

TEST_F(LifecycleTest, ToStringNamesObjectAndFullType) {
    auto& probe = SceneObject::Create("Miner").AddComponent<Probe>();
    // The type part is the full name given to VELM_DEFINE_TYPE, not the C++ class name.
    EXPECT_EQ(probe.ToString(), "Miner (Velm.Tests.Probe)");
    EXPECT_TRUE(probe.IsA(platform::Component::StaticType()));
    // Both types derive from Component, but IsA follows only the line of bases, not siblings.
    EXPECT_FALSE(probe.IsA(UpdateOnly::StaticType()));
}

}  // namespace
}  // namespace velm::test
