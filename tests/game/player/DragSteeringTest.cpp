// Steering the miner by dragging: the threshold, the heading, the push and the input lock.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "tests/game/player/MinerFixture.h"

namespace velm::test {
namespace {

using platform::Vector2;
using platform::Vector3;

class DragSteeringTest : public MinerFixture {};

TEST_F(DragSteeringTest, TheThresholdIsTheSmallerScreenSideTimesAFortiethSquared) {
    struct Case {
        int width, height;
        float thresholdSqr;
    };
    for (const Case& c : std::vector<Case>{{1080, 1920, 729}, {1920, 1080, 729}, {800, 600, 225}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        platform::Screen::SetSize(c.width, c.height);
        Miner miner = MakeMiner();
        EXPECT_FLOAT_EQ(miner.controller->_screenDragDistanceThresholdSqr, c.thresholdSqr);
        EXPECT_EQ(PlayerController::_pInstance(), miner.controller);  // the newest wins
    }
    EXPECT_EQ(platform::Application::targetFrameRate(), 300);
}

TEST_F(DragSteeringTest, ADragStartsOnlyBeyondTwentySevenPixelsFromThePressPoint) {
    Miner miner = MakeMiner();
    input_.Press(Vector2(500, 500));
    Steps(1);
    EXPECT_TRUE(miner.indicator->activeSelf());
    EXPECT_FALSE(miner.controller->_isDragging);

    input_.MoveTo(Vector2(527, 500));  // exactly 27 pixels: 729 is not above 729
    Steps(1);
    EXPECT_FALSE(miner.controller->_isDragging);
    EXPECT_FLOAT_EQ(miner.controller->_dragAngle, 90.0f);

    input_.MoveTo(Vector2(527, 501));
    Steps(1);
    EXPECT_TRUE(miner.controller->_isDragging);

    // Back at the press point the drag goes on with the latest direction.
    input_.MoveTo(Vector2(500, 500));
    Steps(1);
    EXPECT_TRUE(miner.controller->_isDragging);
    EXPECT_FLOAT_EQ(miner.controller->_dragAngle, std::atan2(27.0f, 1.0f) * 57.29578f);

    input_.Release();
    Steps(1);
    EXPECT_FALSE(miner.controller->_isDragging);
    EXPECT_FALSE(miner.indicator->activeSelf());
}

TEST_F(DragSteeringTest, APressWithinTheThresholdTurnsTheMinerButNeverMovesIt) {
    Miner miner = MakeMiner();
    EXPECT_FALSE(miner.indicator->activeSelf());  // hidden when the miner is created
    input_.Press(Vector2(500, 500));
    Steps(1);
    input_.MoveTo(Vector2(510, 500));
    Steps(1);
    input_.Release();
    Steps(100);

    EXPECT_FALSE(miner.controller->_isDragging);
    EXPECT_FLOAT_EQ(miner.controller->_dragAngle, 90.0f);
    EXPECT_FLOAT_EQ(miner.controller->_targetAngle, 90.0f);
    EXPECT_NEAR(miner.object->transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(miner.object->transform().position(), Vector3::zero);
}

TEST_F(DragSteeringTest, DraggingPushesTheMinerWhereTheFingerPointsAndTurnsItThere) {
    Miner miner = MakeMiner();
    input_.Press(Vector2(500, 500));
    Steps(1);
    input_.MoveTo(Vector2(400, 500));  // screen left: world -x, heading -90
    Steps(50);

    EXPECT_TRUE(miner.controller->_isDragging);
    EXPECT_EQ(miner.controller->_dragDirection, Vector3(-1, 0, 0));
    EXPECT_FLOAT_EQ(miner.controller->_dragAngle, -90.0f);
    const Vector3 position = miner.object->transform().position();
    EXPECT_LT(position.x, -1.0f);
    EXPECT_NEAR(position.z, 0.0f, 1e-4f);
    EXPECT_NEAR(miner.object->transform().eulerAngles().y, 270.0f, 0.01f);

    // Force = direction x speed on a body of mass 1 over 50 steps of 0.02 s (the first frame only
    // pressed): v = 20 * 0.02 * 49.
    EXPECT_NEAR(miner.body->velocity().x, -19.6f, 0.05f);
}

TEST_F(DragSteeringTest, TheTurnIsALerpOfTheHeadingByStepTimesTurnSpeed) {
    Miner miner = MakeMiner();
    miner.controller->_turnSpeed = 10;  // 0.02 * 10: a fifth of the way each step
    input_.Press(Vector2(500, 500));
    Steps(1);
    input_.MoveTo(Vector2(600, 500));  // heading 90
    Steps(1);
    // The frame that saw the move set the heading after this frame's physics step; the next
    // step turns by a fifth.
    Steps(1);
    EXPECT_NEAR(miner.object->transform().eulerAngles().y, 18.0f, 1e-3f);
    Steps(1);
    EXPECT_NEAR(miner.object->transform().eulerAngles().y, 18.0f + 72.0f * 0.2f, 1e-3f);
}

TEST_F(DragSteeringTest, LockedInputStartsNoDragAndEndsARunningOne) {
    Miner miner = MakeMiner();
    input_.Press(Vector2(500, 500));
    Steps(1);
    input_.MoveTo(Vector2(500, 600));
    Steps(1);
    ASSERT_TRUE(miner.controller->_isDragging);

    miner.controller->_pInputLocked(true);
    Steps(1);
    EXPECT_FALSE(miner.controller->_isDragging);
    EXPECT_FALSE(miner.indicator->activeSelf());

    input_.Release();
    Steps(1);
    input_.Press(Vector2(100, 100));
    Steps(1);
    input_.MoveTo(Vector2(100, 900));
    Steps(5);
    EXPECT_FALSE(miner.controller->_isDragging);
    EXPECT_FALSE(miner.indicator->activeSelf());
    EXPECT_EQ(miner.controller->_touchStartPos, Vector2(500, 500));  // the locked press was not taken
}

TEST_F(DragSteeringTest, TheInstanceIsClearedWhenTheMinerIsDestroyed) {
    Miner first = MakeMiner();
    Miner second = MakeMiner(Vector3(10, 0, 0));
    EXPECT_EQ(PlayerController::_pInstance(), second.controller);
    platform::DestroyImmediate(*first.object);  // not the instance: it stays
    EXPECT_EQ(PlayerController::_pInstance(), second.controller);
    platform::DestroyImmediate(*second.object);
    EXPECT_EQ(PlayerController::_pInstance(), nullptr);
}

}  // namespace
}  // namespace velm::test
