// Where a popup goes when it meets the HUD's counters (screen pixels of a 540 × 960 screen, y up,
// a 5-pixel margin).

#include <gtest/gtest.h>

#include <vector>

#include "game/Currency.h"
#include "game/PopupClearance.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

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

// On the HUD: a coin popup rising from below an ore counter slides up along the counter's right
// edge and on past it; with the counter hidden it rises straight through.
class PopupClearanceTest : public velm::test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        platform::Screen::SetSize(1080, 1920);
        platform::SceneObject& hud = platform::SceneObject::Create("HUD");
        hud.SetActive(false);
        canvas_ = &hud.AddComponent<platform::Canvas>();
        canvas_->referenceResolution({1080, 1920});
        counter_ = &Element(hud, "Counter", {0, 1}, {0, 1}, {240, 92}, {24, -218});
        auto& clearance = hud.AddComponent<PopupClearance>();
        clearance._canvas = canvas_;
        clearance._keepClear = {counter_};
        clearance._margin = 10;
        hud.SetActive(true);
        Frames(1);
    }
    platform::RectTransform& Element(platform::SceneObject& parent, const std::string& name, Vector2 anchor,
                                     Vector2 pivot, Vector2 size, Vector2 at) {
        platform::SceneObject& object = platform::SceneObject::Create(name);
        object.transform().SetParent(&parent.transform(), false);
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.anchorMin(anchor);
        rect.anchorMax(anchor);
        rect.pivot(pivot);
        rect.sizeDelta(size);
        rect.anchoredPosition(at);
        return rect;
    }
    // A coin popup 260 × 90 whose middle is at `at` (screen pixels), as the pool draws it.
    platform::SceneObject& CoinPopupAt(const platform::Vector3& at) {
        platform::RectTransform& rect =
            Element(canvas_->sceneObject(), "Coin Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 90}, {0, 0});
        rect.sceneObject().AddComponent<CoinPopup>();
        rect.transform().position(at);
        return rect.sceneObject();
    }

    platform::Canvas* canvas_ = nullptr;
    platform::RectTransform* counter_ = nullptr;
};

TEST_F(PopupClearanceTest, ARisingPopupSlidesAlongACounterInsteadOfUnderIt) {
    // The counter covers x 24-264, y 1610-1702; kept clear by 10 it reaches to x 274.
    platform::SceneObject& popup = CoinPopupAt({200, 1450, 0});
    float highestOverlap = -1;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const Rect covered = platform::RectTransform::ScreenRectOf(popup);
        if (covered.Overlaps(counter_->screenRect())) highestOverlap = covered.y;
    }
    EXPECT_EQ(highestOverlap, -1) << "the popup passed under the counter";
    const platform::Vector3 end = popup.transform().position();
    EXPECT_NEAR(end.x, 274 + 130, 0.01);
    EXPECT_GT(end.y, 1702) << "the popup stopped rising";
}

TEST_F(PopupClearanceTest, AHiddenCounterIsNotKeptClear) {
    counter_->sceneObject().SetActive(false);
    platform::SceneObject& popup = CoinPopupAt({200, 1450, 0});
    Frames(60);
    EXPECT_FLOAT_EQ(popup.transform().position().x, 200);
}

}  // namespace
