// How the scripted player turns a walk on the ground into a drag on the screen.

#include <gtest/gtest.h>

#include "app/mining_game/autoplay/Autoplayer.h"
#include "platform/camera/Camera.h"
#include "platform/device/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::app {
namespace {

using platform::Vector2;
using platform::Vector3;

// Tests the Autoplayer without a level or a miner: ScreenDirection as a function of two ground
// points and the main camera, and Poll in a world with no game in it. Camera sets up that main
// camera with a chosen yaw, and ExpectDirection allows 1e-4 on each axis because rotations and
// square roots round.
class AutoplayerTest : public test::WorldFixture {
  protected:
    // The game's camera: above and behind, looking along +z and down.
    void Camera(float yawDegrees) {
        platform::SceneObject& object = platform::SceneObject::Create("Main Camera");
        object.tag(platform::Camera::MAIN_CAMERA_TAG);
        object.transform().position(Vector3(0, 12, -12));
        object.transform().rotation(platform::Quaternion::Euler(40, yawDegrees, 0));
        object.AddComponent<platform::Camera>().fieldOfView(55);
    }
    static void ExpectDirection(const Vector2& expected, const Vector2& actual) {
        EXPECT_NEAR(expected.x, actual.x, 1e-4f) << actual;
        EXPECT_NEAR(expected.y, actual.y, 1e-4f) << actual;
    }
};

TEST_F(AutoplayerTest, WalkingDirectionsComeFromHowTheCameraShowsTheGround) {
    // One over the square root of two, the length of each axis of a unit diagonal. From (0, 0, 4)
    // to (2, 9, 6) the ground offset is (2, 2), and the 9 of height is dropped.
    const float diagonal = 0.70710678f;
    // Off the origin on purpose: the target {3, 0, 4} is straight right of here, while its bare
    // coordinates would point up and right.
    const Vector3 miner(0, 0, 4);
    struct Case {
        const char* what;
        bool camera;
        float yaw;
        Vector3 towards;
        Vector2 drag;
    };
    const Case cases[] = {
        {"without a camera screen up is +z", false, 0, {0, 0, 10}, {0, 1}},
        {"without a camera screen right is +x", false, 0, {3, 0, 4}, {1, 0}},
        {"the game's camera shows +z up", true, 0, {0, 0, 10}, {0, 1}},
        {"and +x right", true, 0, {-3, 0, 4}, {-1, 0}},
        {"height plays no part", true, 0, {2, 9, 6}, {diagonal, diagonal}},
        {"a camera turned to +x shows +z to the left", true, 90, {0, 0, 10}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the camera of the case before, so a case sees its own camera or none.
        platform::World::Reset();
        if (c.camera) Camera(c.yaw);
        ExpectDirection(c.drag, Autoplayer::ScreenDirection(miner, c.towards));
    }
}

TEST_F(AutoplayerTest, WithoutAGameItLeavesThePointerAlone) {
    Autoplayer player;
    for (int frame = 0; frame < 3; ++frame) {
        const platform::InputSnapshot input = player.Poll();
        EXPECT_FALSE(input.pointerHeld);
        EXPECT_EQ(0, input.pressesSinceLastFrame);
    }
}

}  // namespace
}  // namespace velm::app
