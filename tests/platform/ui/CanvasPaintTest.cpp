/*
 * Paints canvases into a RecordingPainter, which keeps each drawing call instead of showing it,
 * and checks the calls. Paint turns them into short strings for tests about order and visibility;
 * tests about values read the same calls from painter_ afterwards. Elements are added parent
 * before child, and that tree decides the painting order. The last test needs no scene and checks
 * the text anchor fractions alone.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/RecordingPainter.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace velm::test {
namespace {

using platform::Color;
using platform::Image;
using platform::RecordingPainter;
using platform::Rect;
using platform::Sprite;
using platform::Text;
using platform::Vector2;
using Kind = RecordingPainter::Kind;

class CanvasPaintTest : public UiFixture {
  protected:
    // Clears the painter first, so the result covers one pass. A call becomes its kind, followed
    // by a colon and the text if it has one, as in DrawText:3000.
    std::vector<std::string> Paint() {
        painter_.Clear();
        platform::Canvas::PaintAll(painter_);
        std::vector<std::string> order;
        for (const auto& call : painter_.calls())
            order.push_back(std::string(ToString(call.kind)) + (call.text.empty() ? "" : ":" + call.text));
        return order;
    }
    // Uses the default layout, which puts a 100 by 100 rectangle at the middle of the parent.
    Text& Label(platform::Component& parent, const std::string& name, const std::string& text) {
        Text& label = MakeElement(parent, name, {}).sceneObject().AddComponent<Text>();
        label.text(text);
        return label;
    }
    RecordingPainter painter_;
};

// Hides elements in four ways: an inactive object, a disabled component, a disabled inner canvas
// and at last an inactive root.
TEST_F(CanvasPaintTest, PaintsActiveElementsBackToFrontAndSkipsHiddenOnes) {
    platform::Canvas& hud = MakeCanvas("HUD");
    auto& panel = MakeElement(hud, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Without a sprite the image is painted as a plain FillRect, before the children of the panel.
    panel.sceneObject().AddComponent<Image>().color(Color(0, 0, 0, 0.5f));
    Label(panel, "Money", "3000");
    Text& hidden = Label(panel, "Hidden", "hidden");
    hidden.sceneObject().SetActive(false);
    Label(hud, "Disabled", "disabled").enabled(false);
    auto& group = MakeElement(hud, "Group", {});
    // The inner canvas keeps its place in the tree: its label is painted after the panel's and
    // before the later sibling Tnt.
    auto& nested = group.sceneObject().AddComponent<platform::Canvas>();
    Label(group, "Grouped", "grouped");
    Label(hud, "Tnt", "2");

    EXPECT_EQ((std::vector<std::string>{"FillRect", "DrawText:3000", "DrawText:grouped", "DrawText:2"}),
              Paint());
    nested.enabled(false);  // a disabled inner canvas hides its elements
    EXPECT_EQ((std::vector<std::string>{"FillRect", "DrawText:3000", "DrawText:2"}), Paint());
    hud.sceneObject().SetActive(false);
    EXPECT_TRUE(Paint().empty());
}

// The front canvas is made first, so painting in order of creation would give the wrong result.
// The higher sorting order is painted later and ends up on top.
TEST_F(CanvasPaintTest, RootCanvasesPaintBySortingOrder) {
    platform::Canvas& front = MakeCanvas("Front");
    front.sortingOrder(5);
    Label(front, "A", "front");
    platform::Canvas& back = MakeCanvas("Back");
    Label(back, "B", "back");
    EXPECT_EQ((std::vector<std::string>{"DrawText:back", "DrawText:front"}), Paint());
}

TEST_F(CanvasPaintTest, TextAndImagesReachThePainterWithTheirValues) {
    platform::Canvas& hud = MakeCanvas();
    Text& label = Label(hud, "Label", "PICKAXE POWER LVL.3");
    label.fontSize(40);
    label.alignment(platform::TextAnchor::MiddleRight);
    label.color(Color::yellow);
    label.transform().localScale(platform::Vector3(1.5f, 1.5f, 1));  // a pop animation
    auto& icon = MakeElement(hud, "Icon", {{0, 0}, {0, 0}, {0, 0}, {64, 64}, {10, 20}});
    icon.sceneObject().AddComponent<Image>().sprite(Sprite("ore/gold.png"));
    auto& clear = MakeElement(hud, "Clear", {});
    clear.sceneObject().AddComponent<Image>().color(Color::clear);  // hit by the pointer, never seen

    // The returned strings are not needed; the call fills painter_ for the checks below.
    Paint();
    // Three elements give two calls, as the fully clear image is left out. ASSERT also guards the
    // indexing below.
    ASSERT_EQ(2u, painter_.calls().size());
    const auto& text = painter_.calls()[0];
    EXPECT_EQ(Kind::DrawText, text.kind);
    // The scale goes into the font size: 40 times 1.5.
    EXPECT_FLOAT_EQ(60.0f, text.fontSize);
    EXPECT_EQ(platform::TextAnchor::MiddleRight, text.anchor);
    EXPECT_EQ(Color::yellow, text.color);
    // The scale also enlarges the rectangle about its centre (540, 960) on the 1080 by 1920
    // screen: 100 becomes 150, so it starts at 540 - 75 = 465 and 960 - 75 = 885.
    ExpectRect(Rect(465, 885, 150, 150), text.rect);
    const auto& sprite = painter_.calls()[1];
    EXPECT_EQ(Kind::DrawSprite, sprite.kind);
    EXPECT_EQ("ore/gold.png", sprite.sprite.file);
    ExpectRect(Rect(10, 20, 64, 64), sprite.rect);
}

// The clip must be pushed before the first child and popped before the next sibling, or After
// would be cut to the viewport as well. The viewport has no image, so it draws nothing itself.
TEST_F(CanvasPaintTest, AMaskClipsEverythingBelowIt) {
    platform::Canvas& hud = MakeCanvas();
    auto& viewport = MakeElement(hud, "Viewport", {{0, 0}, {0, 0}, {0, 0}, {300, 200}, {100, 100}});
    viewport.sceneObject().AddComponent<platform::RectMask2D>();
    Label(viewport, "Row", "row");
    Label(hud, "After", "after");
    EXPECT_EQ((std::vector<std::string>{"PushClipRect", "DrawText:row", "PopClipRect", "DrawText:after"}),
              Paint());
    ExpectRect(Rect(100, 100, 300, 200), painter_.calls()[0].rect);
}

// Shares run from left to right and from bottom to top, as screen positions do, so the upper edge
// is 1 and the lower edge 0.
TEST(TextAnchorTest, SharesPlaceTheTextInItsRectangle) {
    using platform::TextAnchor;
    EXPECT_EQ(0.0f, platform::HorizontalShare(TextAnchor::UpperLeft));
    EXPECT_EQ(1.0f, platform::VerticalShare(TextAnchor::UpperLeft));
    EXPECT_EQ(0.5f, platform::HorizontalShare(TextAnchor::MiddleCenter));
    EXPECT_EQ(0.5f, platform::VerticalShare(TextAnchor::MiddleCenter));
    EXPECT_EQ(1.0f, platform::HorizontalShare(TextAnchor::LowerRight));
    EXPECT_EQ(0.0f, platform::VerticalShare(TextAnchor::LowerRight));
}

}  // namespace
}  // namespace velm::test
