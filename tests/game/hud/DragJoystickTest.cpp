// The joystick's knob: the drag itself inside the ring, held on its edge beyond.

#include <gtest/gtest.h>

#include <vector>

#include "game/DragJoystick.h"

namespace {

TEST(JoystickKnobOffsetTest, FollowsTheDragOutToTheRingsEdge) {
    struct Case {
        const char* name;
        platform::Vector2 drag;
        float reach;
        platform::Vector2 expected;
    };
    // A drag of (300, 400) is 500 long: at reach 100 it keeps its direction, 100 long.
    const std::vector<Case> cases = {
        {"no drag", {0, 0}, 100, {0, 0}},         {"inside the ring", {30, -40}, 100, {30, -40}},
        {"on the edge", {0, 100}, 100, {0, 100}}, {"beyond the edge", {300, 400}, 100, {60, 80}},
        {"no reach", {30, 40}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const platform::Vector2 knob = JoystickKnobOffset(c.drag, c.reach);
        EXPECT_NEAR(knob.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(knob.y, c.expected.y, 1e-4f) << c.name;
    }
}

}  // namespace
