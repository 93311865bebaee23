/*
 * Checks when routines run, wait and stop. Each Runner coroutine covers one kind of wait or
 * failure and logs its steps with the frame number, and OnUpdate logs too, so a single list shows
 * where in a frame a routine resumes. StartRoutine runs the body up to its first wait at once;
 * after that Frames() drives it. Handles are used to ask whether a routine still runs, even after
 * its owner is gone. Runner is not registered, so it also shows that routines work for such types.
 */
#include <gtest/gtest.h>

#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;

// Routines are member functions of their owner, taking parameters by value.
class Runner : public platform::Component {
  public:
    std::vector<std::string> log;
    bool flag = false;

    // Appends the current frame, as in "frame@2"; the count is still 0 before the first Frames()
    // call.
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(platform::Time::frameCount())); }

    // A count of 2 logs begin, frame, frame, end, with the end in the same frame as the last
    // resume.
    platform::Routine Frames(int count) {
        Note("begin");
        for (int i = 0; i < count; ++i) {
            platform::NextFrame next;
            co_await next;
            Note("frame");
        }
        Note("end");
    }
    platform::Routine Seconds(float s) {
        platform::WaitSeconds wait{s};
        co_await wait;
        Note("seconds");
    }
    platform::Routine Realtime(float s) {
        platform::WaitSecondsRealtime wait{s};
        co_await wait;
        Note("realtime");
    }
    platform::Routine Until() {
        // The waiter is a local, so it and its condition live in the coroutine's frame for as long
        // as the routine waits. The captured this requires the owner to outlive that.
        platform::WaitUntil wait{[this] { return flag; }};
        co_await wait;
        Note("until");
    }
    platform::Routine EndOfFrameThenNext() {
        platform::EndOfFrame end;
        co_await end;
        Note("eof");
        platform::NextFrame next;
        co_await next;
        Note("next");
    }
    platform::Routine Outer() {
        Note("outer-begin");
        // Held in a local so the inner routine exists for the whole wait.
        platform::Routine inner = Frames(2);
        co_await inner;
        Note("outer-end");
    }
    platform::Routine Throws() {
        platform::NextFrame next;
        co_await next;
        throw std::runtime_error("routine failed");
    }
    platform::Routine UntilThrows() {
        // The exception comes from the condition, not from the body, and only once flag is set, so
        // the routine can be started without a throw.
        platform::WaitUntil wait{[this]() -> bool {
            if (flag) throw std::runtime_error("condition failed");
            return false;
        }};
        co_await wait;
        Note("after");
    }
    platform::Routine DestroysItsObjectAtOnce() {
        platform::DestroyImmediate(sceneObject());
        Note("after destroy");  // still inside the component's frame: its memory must be there
        platform::NextFrame next;
        co_await next;
        Note("never");
    }
    void OnUpdate() override { Note("update"); }
};

class RoutineTest : public WorldFixture {
  protected:
    Runner& MakeRunner() { return SceneObject::Create("R").AddComponent<Runner>(); }
};

TEST_F(RoutineTest, RunsUpToFirstWaitAtOnceThenOncePerFrameAfterUpdate) {
    auto& r = MakeRunner();
    r.StartRoutine(r.Frames(2));
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin@0"}));
    Frames(3);
    // Within each frame the update line comes first, and frame 3 has no routine line because the
    // routine ended in frame 2.
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin@0", "update@1", "frame@1", "update@2", "frame@2",
                                               "end@2", "update@3"}));
}

TEST_F(RoutineTest, SecondsUseScaledGameTimeAndRealtimeDoesNot) {
    auto& r = MakeRunner();
    platform::Time::timeScale(0.5f);
    r.StartRoutine(r.Seconds(0.5f));
    r.StartRoutine(r.Realtime(0.5f));
    Frames(31);  // 0.516 s real, 0.258 s game
    // Looks for the prefix only, since the frame number behind it does not matter here.
    EXPECT_EQ(std::count_if(r.log.begin(), r.log.end(), [](auto& s) { return s.rfind("realtime", 0) == 0; }),
              1);
    EXPECT_EQ(std::count_if(r.log.begin(), r.log.end(), [](auto& s) { return s.rfind("seconds", 0) == 0; }),
              0);
    // Now 61 frames in total: about 1.017 s real and 0.508 s game time, just past the half second.
    Frames(30);
    EXPECT_EQ(std::count_if(r.log.begin(), r.log.end(), [](auto& s) { return s.rfind("seconds", 0) == 0; }),
              1);
}

TEST_F(RoutineTest, UntilResumesWhenTheConditionHolds) {
    auto& r = MakeRunner();
    r.StartRoutine(r.Until());
    Frames(2);
    // Set between frames 2 and 3, so frame 3 is the first pass that can see it.
    r.flag = true;
    Frames(1);
    EXPECT_EQ(r.log.back(), "until@3");
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterUpdates) {
    auto& r = MakeRunner();
    Frames(1);
    r.log.clear();
    r.StartRoutine(r.EndOfFrameThenNext());
    Frames(2);
    // A NextFrame awaited at the very end of frame 2 resumes in frame 3, not again in frame 2.
    EXPECT_EQ(r.log, (std::vector<std::string>{"update@2", "eof@2", "update@3", "next@3"}));
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
    auto& r = MakeRunner();
    r.StartRoutine(r.Outer());
    Frames(3);
    // The outer routine goes on in frame 2, the same frame in which the inner one ends.
    std::vector<std::string> expected{"outer-begin@0", "begin@0", "update@1",    "frame@1", "update@2",
                                      "frame@2",       "end@2",   "outer-end@2", "update@3"};
    EXPECT_EQ(r.log, expected);
}

TEST_F(RoutineTest, StopsWhenTheOwnerIsDestroyedOrDeactivated) {
    auto& a = MakeRunner();
    auto& b = SceneObject::Create("B").AddComponent<Runner>();
    auto ha = a.StartRoutine(a.Frames(10));
    // Outer is waiting on an inner routine, so stopping it has to take both away; the count of 0
    // below includes them.
    auto hb = b.StartRoutine(b.Outer());
    Frames(1);
    platform::Destroy(a.sceneObject());
    b.sceneObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_FALSE(hb.IsRunning());
    EXPECT_EQ(world().routines().count(), 0u);
    // The inner routine had one of its two waits left, so a revived one would log "outer-end@3".
    b.sceneObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(std::count(b.log.begin(), b.log.end(), "outer-end@3"), 0);
}

// A registered type with no hooks at all: activation has nothing to call on it, but its
// routines still stop with its object.
class QuietRunner : public platform::Component {
    VELM_OBJECT(QuietRunner, platform::Component)

  public:
    int frames = 0;
    platform::Routine Count() {
        for (;;) {
            platform::NextFrame next;
            co_await next;
            ++frames;
        }
    }
};
void QuietRunner::Reflect(platform::TypeBuilder<QuietRunner>&) {}
VELM_DEFINE_TYPE(QuietRunner, "Velm.Test.QuietRunner")

TEST_F(RoutineTest, RoutinesOfAComponentWithoutHooksStopWithItsObject) {
    auto& quiet = SceneObject::Create("Q").AddComponent<QuietRunner>();
    auto handle = quiet.StartRoutine(quiet.Count());
    Frames(2);
    EXPECT_EQ(quiet.frames, 2);
    quiet.sceneObject().SetActive(false);
    // Checked without a frame in between: deactivation stops the routine at once, and activation
    // does not bring it back.
    EXPECT_FALSE(handle.IsRunning());
    quiet.sceneObject().SetActive(true);
    EXPECT_TRUE(quiet.isActiveAndEnabled());
    Frames(2);
    EXPECT_EQ(quiet.frames, 2);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
    auto& r = MakeRunner();
    auto h = r.StartRoutine(r.Frames(2));
    // Only the component is disabled, so updates stop while the routine runs on to its own end in
    // frame 2.
    r.enabled(false);
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(r.log.back(), "end@2");
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndStopped) {
    auto& r = MakeRunner();
    auto h = r.StartRoutine(r.Throws());
    // It throws in frame 1; the second frame would add another error if it were resumed.
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find("routine failed"), std::string::npos);
}

TEST_F(RoutineTest, ThrowingWaitConditionIsLoggedAndStopsOnlyItsRoutine) {
    auto& r = MakeRunner();
    auto failing = r.StartRoutine(r.UntilThrows());
    // Started after the failing one and needing three frames, so it still has a wait left after
    // two.
    auto other = r.StartRoutine(r.Frames(3));
    r.flag = true;
    EXPECT_NO_THROW(Frames(2));
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    ASSERT_EQ(log_.Errors().size(), 1u);
    // Runner does not register itself, so the message names the type of its base.
    EXPECT_EQ(log_.Errors()[0], "Exception in a routine of R (Velm.Component): condition failed");
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "after@1"), 0);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    auto& r = MakeRunner();
    r.sceneObject().SetActive(false);
    auto h = r.StartRoutine(r.Frames(1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log_.Errors().size(), 1u);
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectAtOnceFinishesItsStepSafely) {
    auto& r = MakeRunner();
    // The component dies inside StartRoutine, so from then on only the Ref and the handle may be
    // used, not r.
    platform::Ref<Runner> ref(&r);
    auto h = r.StartRoutine(r.DestroysItsObjectAtOnce());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(h.IsRunning());
    // Gives the pass two chances to resume a routine whose object is gone.
    Frames(2);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    auto& r = MakeRunner();
    // Both run the same function on the same owner, so only the handle tells them apart.
    auto h1 = r.StartRoutine(r.Frames(5));
    auto h2 = r.StartRoutine(r.Frames(5));
    r.StopRoutine(h1);
    Frames(1);
    EXPECT_FALSE(h1.IsRunning());
    EXPECT_TRUE(h2.IsRunning());
}

}  // namespace
}  // namespace velm::test
