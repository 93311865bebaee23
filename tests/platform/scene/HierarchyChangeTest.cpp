/*
 * Checks that a scene stays in order when it is changed from inside one of its own passes.
 * SelfRemover destroys its component or its whole object from a hook, while a Probe placed behind
 * it writes to the shared journal whether it still got its own hooks. Stopper does the same for
 * routines, counting resumes instead of journal lines. The fixture empties the journal before a
 * test and Take() empties it on each read, so an expected list holds just the calls made since the
 * last read.
 */
#include <gtest/gtest.h>

#include "platform/scene/Routine.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "tests/platform/scene/Probe.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using Lines = std::vector<std::string>;

// Removes itself at once from inside one of its own hooks.
class SelfRemover : public platform::Component {
    VELM_OBJECT(SelfRemover, platform::Component)

  public:
    // On an active object Awake runs inside AddComponent, before a test can set this flag, so the
    // object has to be inactive when the component is added.
    bool inAwake = false;
    bool inDisable = false;
    bool wholeObject = false;
    void OnAwake() override {
        if (inAwake) Remove();
    }
    void OnDisable() override {
        if (inDisable) Remove();
    }
    // The destroy call is the last thing the hook does: no member may be read after it, as the
    // component may be gone.
    void Remove() {
        if (wholeObject)
            platform::DestroyImmediate(sceneObject());
        else
            platform::DestroyImmediate(*this);
    }
};
void SelfRemover::Reflect(platform::TypeBuilder<SelfRemover>&) {}
VELM_DEFINE_TYPE(SelfRemover, "Velm.Tests.SelfRemover")

// A registered type without hooks, and a type derived from it that does not register itself.
class Quiet : public platform::Component {
    VELM_OBJECT(Quiet, platform::Component)
};
void Quiet::Reflect(platform::TypeBuilder<Quiet>&) {}
VELM_DEFINE_TYPE(Quiet, "Velm.Tests.Quiet")

class LoudQuiet : public Quiet {
  public:
    // Kept on the instance and read through a reference, so the component must still be alive when
    // the test compares it.
    std::vector<std::string> calls;
    void OnAwake() override { calls.push_back("Awake"); }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void OnStart() override { calls.push_back("Start"); }
    void OnUpdate() override { calls.push_back("Update"); }
    void OnLateUpdate() override { calls.push_back("LateUpdate"); }
    void OnDisable() override { calls.push_back("OnDisable"); }
};

class HierarchyChangeTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Ten seconds is far longer than the few frames a test runs, so no FixedUpdate appears
        // among the expected calls.
        platform::Time::fixedDeltaTime(10.0f);
        Journal().clear();
    }
    Lines Take() {
        Lines out = Journal();
        Journal().clear();
        return out;
    }
};

TEST_F(HierarchyChangeTest, ComponentRemovedDuringActivationDoesNotHideItsNeighbour) {
    auto& go = SceneObject::Create("A");
    go.SetActive(false);
    go.AddComponent<SelfRemover>().inAwake = true;
    go.AddComponent<Probe>();
    // If the component list closes up when its first entry goes, the Probe moves from index 1 to
    // 0, and a walk that simply went on to index 1 would miss it.
    go.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));
    EXPECT_EQ(go.GetComponent<SelfRemover>(), nullptr);
}

TEST_F(HierarchyChangeTest, ComponentRemovedDuringDeactivationDoesNotKeepItsNeighbourRunning) {
    auto& go = SceneObject::Create("A");
    // Here the object may be active from the start, because OnDisable comes well after the flag is
    // set.
    go.AddComponent<SelfRemover>().inDisable = true;
    go.AddComponent<Probe>();
    Frames(1);
    Take();
    go.SetActive(false);
    // The extra frame shows the Probe has left the loop: an Update after OnDisable would make the
    // list longer.
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"A.OnDisable"}));
}

TEST_F(HierarchyChangeTest, ChildRemovedDuringActivationDoesNotHideItsSibling) {
    auto& parent = SceneObject::Create("P");
    parent.SetActive(false);
    auto& first = SceneObject::Create("C1");
    auto& second = SceneObject::Create("C2");
    first.transform().SetParent(&parent.transform());
    second.transform().SetParent(&parent.transform());
    auto& remover = first.AddComponent<SelfRemover>();
    remover.inAwake = true;
    // Takes C1 out of the parent's child list while the parent is still activating its children.
    remover.wholeObject = true;
    second.AddComponent<Probe>();
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"C2.Awake", "C2.OnEnable"}));
    EXPECT_EQ(parent.children().size(), 1u);
}

// Routines that stop another routine in the middle of a pass.
class Stopper : public platform::Component {
  public:
    platform::RoutineHandle victim;
    int ticks = 0;
    // Never ends by itself, so ticks equals the number of passes in which this routine got its
    // turn.
    platform::Routine Tick() {
        for (;;) {
            platform::NextFrame next;
            co_await next;
            ++ticks;
        }
    }
    // The wait moves the stop into the next frame's pass; without it StopRoutine would run inside
    // StartRoutine, outside any pass.
    platform::Routine StopVictimNextFrame() {
        platform::NextFrame next;
        co_await next;
        StopRoutine(victim);
    }
};

TEST_F(HierarchyChangeTest, StoppingAnEarlierRoutineDuringAPassSkipsNoLaterOne) {
    auto& s = SceneObject::Create("S").AddComponent<Stopper>();
    // The start order matters: victim, then stopper, then the later one, so the stop hits an entry
    // that lies before the one now running.
    s.victim = s.StartRoutine(s.Tick());
    s.StartRoutine(s.StopVictimNextFrame());
    auto& later = SceneObject::Create("L").AddComponent<Stopper>();
    later.StartRoutine(later.Tick());
    Frames(1);
    EXPECT_FALSE(s.victim.IsRunning());
    EXPECT_EQ(later.ticks, 1);
    Frames(1);
    EXPECT_EQ(later.ticks, 2);
}

TEST_F(HierarchyChangeTest, UnregisteredTypeGetsItsOwnHooksThoughItReportsItsRegisteredBase) {
    auto& go = SceneObject::Create("A");
    auto& loud = static_cast<LoudQuiet&>(go.AddComponent(std::make_unique<LoudQuiet>()));
    // LoudQuiet inherits GetType from Quiet, whose type has no hooks. Going by the reported type
    // alone would leave all six calls below unmade.
    EXPECT_EQ(&loud.GetType(), &Quiet::StaticType());
    Frames(1);
    go.SetActive(false);
    EXPECT_EQ(loud.calls, (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"}));
}

}  // namespace
}  // namespace velm::test
