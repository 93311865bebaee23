/*
 * Checks how scripted input turns into what game code reads in each frame: pointer and key edges,
 * held state, position and axes. The fixture puts an input system fed by a script into the world.
 * Tests change the script, run frames, then look at what a component noted in its updates or ask
 * Input directly.
 */
#include <gtest/gtest.h>

#include "platform/input/InputSource.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Input;
using platform::KeyCode;
using platform::Vector2;

class InputTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The world must exist before the system can join it, and TearDown takes the system out
        // again before the world goes.
        system_ = std::make_unique<platform::InputSystem>(script_);
        world().AddSystem(*system_);
    }
    void TearDown() override {
        world().RemoveSystem(*system_);
        WorldFixture::TearDown();
    }
    platform::ScriptedInput script_;
    std::unique_ptr<platform::InputSystem> system_;
};

// What the per-frame calls of each frame saw.
struct Seen {
    bool down, held, up;
    float x;
};

class PointerWatcher : public platform::Component {
  public:
    std::vector<Seen> frames;
    void OnUpdate() override {
        frames.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(),
                          Input::pointerPosition().x});
    }
};

TEST_F(InputTest, PointerEdgesLastOneFrameAndPositionFollowsTheDrag) {
    auto& watcher = platform::SceneObject::Create("W").AddComponent<PointerWatcher>();
    script_.Press(Vector2(100, 200));
    Frames(1);
    script_.MoveTo(Vector2(150, 200));
    Frames(1);
    script_.Release();
    // Two frames: the first shows the release, the second shows that it does not repeat.
    Frames(2);
    ASSERT_EQ(watcher.frames.size(), 4u);
    EXPECT_TRUE(watcher.frames[0].down && watcher.frames[0].held && !watcher.frames[0].up);
    EXPECT_TRUE(!watcher.frames[1].down && watcher.frames[1].held);
    EXPECT_FLOAT_EQ(watcher.frames[1].x, 150);
    EXPECT_TRUE(!watcher.frames[2].held && watcher.frames[2].up);
    EXPECT_TRUE(!watcher.frames[3].down && !watcher.frames[3].up);
}

TEST_F(InputTest, ATapBetweenFramesIsSeenAsDownAndUp) {
    auto& watcher = platform::SceneObject::Create("W").AddComponent<PointerWatcher>();
    script_.Tap(Vector2(10, 10));
    Frames(2);
    // Down and up are both reported in one frame, yet held is false because the pointer is already
    // up when the frame looks.
    EXPECT_TRUE(watcher.frames[0].down && watcher.frames[0].up && !watcher.frames[0].held);
    EXPECT_FALSE(watcher.frames[1].down || watcher.frames[1].up);
}

TEST_F(InputTest, KeysAndAxes) {
    script_.SetKey(KeyCode::Q, true);
    script_.SetKey(KeyCode::RightArrow, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    // The right arrow drives this axis to its full value within the first frame.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Frames(1);
    // Q is still pressed here; only the edge has passed.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Q));
    script_.SetKey(KeyCode::Q, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));
    // None never counts as held.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_EQ(platform::KeyCodeFromName("F12"), KeyCode::F12);
    EXPECT_FALSE(platform::KeyCodeFromName("Nope").has_value());
}

}  // namespace
}  // namespace velm::test
