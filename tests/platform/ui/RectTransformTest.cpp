#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/device/Screen.h"
#include "tests/platform/ui/UiFixture.h"

namespace velm::test {
namespace {

using platform::Rect;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

class RectTransformTest : public UiFixture {};

// The default screen is 1080 x 1920.
TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionGiveTheScreenRectangle) {
    struct Case {
        const char* what;
        Layout layout;
        Rect expected;
    };
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}}, Rect(440, 910, 200, 100)},
        {"top-left corner",
         {{0, 1}, {0, 1}, {0, 1}, {200, 50}, {20, -30}},
         Rect(20, 1920 - 30 - 50, 200, 50)},
        {"bottom-right, centre pivot",
         {{1, 0}, {1, 0}, {0.5f, 0.5f}, {100, 100}, {-60, 60}},
         Rect(970, 10, 100, 100)},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
         Rect(20, 20, 1040, 1880)},
        {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}}, Rect(0, 1800, 1080, 120)},
    };
    platform::Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& rect = MakeElement(canvas, c.what, c.layout);
        ExpectRect(c.expected, rect.screenRect());
        EXPECT_NEAR(c.layout.anchoredPosition.x, rect.anchoredPosition().x, 1e-3f);
        EXPECT_NEAR(c.layout.anchoredPosition.y, rect.anchoredPosition().y, 1e-3f);
    }
}

TEST_F(RectTransformTest, WorldPositionIsTheScreenPixelOfThePivot) {
    platform::Canvas& canvas = MakeCanvas();
    RectTransform& icon = MakeElement(canvas, "Icon", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 40}, {300, 500}});
    EXPECT_EQ(Vector3(300, 500, 0), icon.transform().position());

    // Placed at a camera projection (z is the depth) and moved along its own up axis.
    icon.transform().position(Vector3(640, 700, 30));
    icon.transform().Translate(Vector3::up * 50.0f);
    ExpectRect(Rect(620, 730, 40, 40), icon.screenRect());
    EXPECT_EQ(Vector2(640, 750), icon.anchoredPosition());

    // Tilted, the up axis points elsewhere on the screen.
    icon.transform().rotation(platform::Quaternion::Euler(0, 0, -90));
    icon.transform().Translate(Vector3::up * 10.0f);
    EXPECT_NEAR(650.0f, icon.transform().position().x, 1e-3f);
    EXPECT_NEAR(750.0f, icon.transform().position().y, 1e-3f);
}

TEST_F(RectTransformTest, ElementsFollowTheirAnchorsWhenTheScreenChangesSize) {
    platform::Canvas& canvas = MakeCanvas();
    RectTransform& corner = MakeElement(canvas, "Corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}});
    RectTransform& bar = MakeElement(canvas, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {-20, 80}, {0, 10}});
    RectTransform& label = MakeElement(bar, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {0, 0}});

    platform::Screen::SetSize(720, 1280);
    platform::Canvas::UpdateLayoutAll();
    ExpectRect(Rect(610, 1220, 100, 50), corner.screenRect());
    ExpectRect(Rect(10, 10, 700, 80), bar.screenRect());
    ExpectRect(Rect(15, 15, 690, 70), label.screenRect());
    EXPECT_EQ(Vector2(-10, -10), corner.anchoredPosition());
}

// Each layout hands its rectangle down the tree and a canvas is left alone while nothing that
// lays it out changed; a reparenting between layouts must still count as a change, or the next
// resize would move the element by its old parent's anchors.
TEST_F(RectTransformTest, DeepElementsAndReparentedOnesFollowLaterResizes) {
    platform::Canvas& canvas = MakeCanvas();
    const Layout stretched{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}};  // a 10 px margin
    RectTransform* deepest = &MakeElement(canvas, "Level 0", stretched);
    for (int level = 1; level < 4; ++level)
        deepest = &MakeElement(*deepest, "Level " + std::to_string(level), stretched);
    // The top-right quarter less a 50 px margin: x 590..1030, y 1010..1870.
    RectTransform& quarter =
        MakeElement(canvas, "Quarter", {{0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}});
    // Anchored at the top-right of its parent, its pivot there at (1070, 1910).
    RectTransform& badge = MakeElement(canvas, "Badge", {{1, 1}, {1, 1}, {1, 1}, {20, 20}, {-10, -10}});
    platform::Canvas::UpdateLayoutAll();

    badge.transform().SetParent(&quarter.transform(), true);  // now (40, 40) from the quarter's top-right
    platform::Canvas::UpdateLayoutAll();                      // same screen: only the reparenting changed
    platform::Screen::SetSize(720, 1280);
    platform::Canvas::UpdateLayoutAll();

    ExpectRect(Rect(40, 40, 640, 1200), deepest->screenRect());
    // The quarter is now x 410..670, y 690..1230: the pivot goes to (710, 1270).
    ExpectRect(Rect(690, 1250, 20, 20), badge.screenRect());
    platform::Screen::SetSize(1080, 1920);
    platform::Canvas::UpdateLayoutAll();
    ExpectRect(Rect(1050, 1890, 20, 20), badge.screenRect());
}

TEST_F(RectTransformTest, ChangingAParentFromCodeMovesItsChildrenAtOnce) {
    platform::Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeElement(canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100}});
    RectTransform& close = MakeElement(panel, "Close", {{1, 1}, {1, 1}, {1, 1}, {40, 40}, {-5, -5}});

    panel.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    ExpectRect(Rect(100 + 600 - 45, 100 + 300 - 45, 40, 40), close.screenRect());

    panel.pivot(Vector2(1, 1));  // keeps the panel's anchored position, so the panel moves
    ExpectRect(Rect(100 - 600, 100 - 300, 600, 300), panel.screenRect());
    ExpectRect(Rect(100 - 45, 100 - 45, 40, 40), close.screenRect());
}

// A bar sets its fill's anchors every frame: the setters place the fill and what is below it at
// once, so the canvases need not lay out again for it, changed or not.
TEST_F(RectTransformTest, ALayoutSetterPlacesAtOnceAndLeavesTheLayoutVersionAlone) {
    platform::Canvas& canvas = MakeCanvas();
    RectTransform& fill = MakeElement(canvas, "Fill", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}});
    RectTransform& tip = MakeElement(fill, "Tip", {{1, 0}, {1, 1}, {1, 0}, {10, 0}, {0, 0}});
    platform::Canvas::UpdateLayoutAll();
    const float halfWidth = fill.screenRect().width;  // anchors 0 to 0.5 across the canvas
    const std::uint64_t before = RectTransform::layoutVersion();
    fill.anchorMin(fill.anchorMin());
    fill.anchorMax(fill.anchorMax());
    fill.pivot(fill.pivot());
    fill.sizeDelta(fill.sizeDelta());
    EXPECT_EQ(RectTransform::layoutVersion(), before);

    fill.anchorMax(Vector2(0.75f, 1));
    EXPECT_EQ(RectTransform::layoutVersion(), before);
    EXPECT_FLOAT_EQ(fill.screenRect().width, halfWidth * 1.5f);  // 0 to 0.75
    EXPECT_FLOAT_EQ(tip.screenRect().xMax(), halfWidth * 1.5f);  // its child went along
    const Vector3 tipPlace = tip.transform().position();
    platform::Canvas::UpdateLayoutAll();
    EXPECT_EQ(tipPlace, tip.transform().position());
    EXPECT_FLOAT_EQ(tip.screenRect().xMax(), halfWidth * 1.5f);
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsSizeTheElementInsideItsParent) {
    platform::Canvas& canvas = MakeCanvas();
    RectTransform& content =
        MakeElement(canvas, "Content", {{0, 0}, {0, 0}, {0.5f, 1}, {500, 1000}, {300, 1200}});
    // Content rectangle: x 50..550, y 200..1200.
    RectTransform& row = MakeElement(content, "Row", {});
    row.anchorMin(Vector2(0, 1));
    row.anchorMax(Vector2(1, 1));
    row.offsetMin(Vector2(8, row.offsetMin().y));
    row.offsetMax(Vector2(-12, row.offsetMax().y));
    row.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 110.0f * 2 + 5, 100);
    ExpectRect(Rect(58, 1200 - 225 - 100, 480, 100), row.screenRect());
    EXPECT_NEAR(8.0f, row.offsetMin().x, 1e-3f);
    EXPECT_NEAR(-12.0f, row.offsetMax().x, 1e-3f);

    row.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
    ExpectRect(Rect(60, 875, 50, 100), row.screenRect());

    content.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 2000);  // grows downwards
    EXPECT_NEAR(1200.0f - 225.0f, row.screenRect().yMax(), 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsThePlaceAndAnchorsAnew) {
    platform::Canvas& canvas = MakeCanvas();
    RectTransform& left = MakeElement(canvas, "Left", {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0}});
    RectTransform& right = MakeElement(canvas, "Right", {{0, 0}, {0, 0}, {0, 0}, {400, 400}, {500, 0}});
    RectTransform& item = MakeElement(left, "Item", {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 10}});

    item.transform().SetParent(&right.transform(), true);
    platform::Canvas::UpdateLayoutAll();
    ExpectRect(Rect(10, 10, 50, 50), item.screenRect());
    EXPECT_EQ(Vector2(-490, 10), item.anchoredPosition());

    right.sizeDelta(Vector2(800, 400));  // anchored bottom-left: does not move
    ExpectRect(Rect(10, 10, 50, 50), item.screenRect());
}

// The screen rectangle is remembered between asks: every move of the element or of anything
// above it, a reparenting and a change of its own size must each show in the next answer.
TEST_F(RectTransformTest, AnAskedScreenRectangleFollowsEveryLaterChange) {
    platform::Canvas& canvas = MakeCanvas();
    const Layout corner{{0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100}};
    RectTransform& group = MakeElement(canvas, "Group", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    RectTransform& panel = MakeElement(group, "Panel", corner);
    RectTransform& other = MakeElement(canvas, "Other", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 600}});
    RectTransform& icon = MakeElement(panel, "Icon", {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {10, 10}});
    platform::Canvas::UpdateLayoutAll();
    ExpectRect(Rect(110, 110, 40, 40), icon.screenRect());

    struct Step {
        const char* what;
        void (*change)(RectTransform& group, RectTransform& panel, RectTransform& icon, RectTransform& other);
        Rect expected;
    };
    const Step steps[] = {
        {"the panel moves",
         [](RectTransform&, RectTransform& p, RectTransform&, RectTransform&) {
             p.transform().localPosition(p.transform().localPosition() + Vector3(50, 0, 0));
         },
         Rect(160, 110, 40, 40)},
        {"the group above it moves",
         [](RectTransform& g, RectTransform&, RectTransform&, RectTransform&) {
             g.transform().localPosition(Vector3(0, 200, 0));
         },
         Rect(160, 310, 40, 40)},
        {"the panel doubles in scale",
         [](RectTransform&, RectTransform& p, RectTransform&, RectTransform&) {
             p.transform().localScale(Vector3(2, 2, 1));
         },
         Rect(170, 320, 80, 80)},
        {"the panel turns a quarter",  // (x, y) -> (-y, x) about the panel's pivot at (150, 300)
         [](RectTransform&, RectTransform& p, RectTransform&, RectTransform&) {
             p.transform().localScale(Vector3::one);
             p.transform().localRotation(platform::Quaternion::Euler(0, 0, 90));
         },
         Rect(100, 310, 40, 40)},
        {"the icon grows",
         [](RectTransform&, RectTransform& p, RectTransform& i, RectTransform&) {
             p.transform().localRotation(platform::Quaternion::identity);
             i.sizeDelta(Vector2(60, 40));
         },
         Rect(160, 310, 60, 40)},
        {"the icon moves to another parent, which moves",
         [](RectTransform&, RectTransform&, RectTransform& i, RectTransform& o) {
             i.transform().SetParent(&o.transform(), true);
             o.transform().localPosition(o.transform().localPosition() + Vector3(0, -100, 0));
         },
         Rect(160, 210, 60, 40)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(group, panel, icon, other);
        ExpectRect(step.expected, icon.screenRect());
        platform::Canvas::UpdateLayoutAll();
        ExpectRect(step.expected, icon.screenRect());
    }
}

TEST_F(RectTransformTest, AReferenceResolutionScalesTheCanvasToTheScreen) {
    platform::Canvas& canvas = MakeCanvas();
    canvas.referenceResolution(Vector2(540, 960));
    canvas.matchWidthOrHeight(0.5f);
    RectTransform& button = MakeElement(canvas, "Button", {{1, 0}, {1, 0}, {1, 0}, {100, 40}, {-20, 20}});
    platform::Canvas::UpdateLayoutAll();
    EXPECT_FLOAT_EQ(2.0f, canvas.scaleFactor());
    EXPECT_EQ(Vector2(540, 960), canvas.size());
    ExpectRect(Rect(1080 - 40 - 200, 40, 200, 80), button.screenRect());

    platform::Screen::SetSize(1080, 960);  // twice as wide: width and height blended
    EXPECT_NEAR(std::sqrt(2.0f), canvas.scaleFactor(), 1e-5f);
    canvas.matchWidthOrHeight(0.0f);  // the width alone
    EXPECT_FLOAT_EQ(2.0f, canvas.scaleFactor());
    canvas.referenceResolution(Vector2(1080, 480));
    EXPECT_FLOAT_EQ(1.0f, canvas.scaleFactor());
}

}  // namespace
}  // namespace velm::test
