// Where a popup goes when it meets the HUD's counters (screen pixels of a 540 × 960 screen, y up,
// a 5-pixel margin).

#include <gtest/gtest.h>

#include <vector>

#include "game/PopupClearance.h"

namespace {

using platform::Rect;
using platform::Vector2;

TEST(OffsetClearOfTest, MovesAPopupSidewaysOutOfACounterOrDownFromAFullWidthBar) {
    const Rect screen{0, 0, 540, 960};
    // Two ore counters 5 pixels apart in a column at the left, the top bar across the screen,
    // the throw button in the lower right corner.
    const Rect upper{10, 800, 120, 46}, lower{10, 749, 120, 46};
    const Rect topBar{0, 865, 540, 95}, button{400, 30, 115, 115};
    const std::vector<Rect> hud{upper, lower, topBar, button};
    struct Case {
        const char* what;
        Rect popup;
        Vector2 expected;
    };
    const Case cases[] = {
        {"clear of everything: stays", {200, 400, 130, 45}, {0, 0}},
        {"over the column's right edge: just right of it (130 + 5)", {100, 800, 130, 45}, {35, 0}},
        // Not down into the lower counter (5 pixels away), nor up into the upper one.
        {"over the gap between two counters: right of both", {100, 770, 130, 45}, {35, 0}},
        {"left of the column's middle: still right, as left leaves the screen", {0, 700, 40, 60}, {135, 0}},
        {"under the top bar: down below it (860 - 895)", {200, 850, 130, 45}, {0, -35}},
        {"over the column and the top bar: right of the column, below the bar",
         {100, 840, 130, 45},
         {35, -25}},
        {"over the throw button: left of it (395 - 480)", {350, 60, 130, 45}, {-85, 0}},
    };
    for (const Case& c : cases) {
        const Vector2 offset = OffsetClearOf(c.popup, hud, screen, 5);
        EXPECT_FLOAT_EQ(offset.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(offset.y, c.expected.y) << c.what;
    }
}

TEST(OffsetClearOfTest, WithNothingToKeepClearOrNoWayOnTheScreenAPopupStillGetsOut) {
    const Rect screen{0, 0, 540, 960};
    EXPECT_EQ(OffsetClearOf({10, 10, 50, 50}, {}, screen, 5), Vector2(0, 0));
    // A counter covering the whole screen: the shortest way, off the screen (left, 5 + 60).
    const Vector2 out = OffsetClearOf({0, 400, 60, 60}, {screen}, screen, 5);
    EXPECT_FLOAT_EQ(out.x, -65);
    EXPECT_FLOAT_EQ(out.y, 0);
}

}  // namespace
