/*
 * Drives a ScrollRect with scripted presses and moves, one frame per step, and checks where its
 * content ends up and what can still be hit. The content's anchoredPosition is the scroll offset:
 * y 0 shows its top and y 600, the 1000 px content less the 400 px viewport, shows its bottom. The
 * button row counts its clicks in clicks_, which tells a drag from a click.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiFixture.h"

namespace velm::test {
namespace {

using platform::Vector2;

// A 300 x 400 viewport at (100, 100) over a 300 x 1000 content anchored at its top, with a
// button row near the top of the content.
class ScrollRectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::Canvas& canvas = MakeCanvas();
        auto& view = MakeElement(canvas, "ScrollRect", {{0, 0}, {0, 0}, {0, 0}, {300, 400}, {100, 100}});
        view.sceneObject().AddComponent<platform::RectMask2D>();
        content_ = &MakeElement(view, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}, {0, 0}});
        // Invisible, but it gives the content a graphic to press on where there is no row, as the
        // second drag below needs.
        content_->sceneObject().AddComponent<platform::Image>().color(platform::Color::clear);
        scroll_ = &view.sceneObject().AddComponent<platform::ScrollRect>();
        scroll_->content(content_);
        scroll_->horizontal(false);
        auto& row = MakeElement(*content_, "Row", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, -10}});
        row.sceneObject().AddComponent<platform::Image>();
        row.sceneObject().AddComponent<platform::Button>().onClick().AddListener([this] { ++clicks_; });
    }
    platform::RectTransform* content_ = nullptr;
    platform::ScrollRect* scroll_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBoundsAndClicksNothing) {
    input_.Press(Vector2(200, 450));  // on the row (y 390..490)
    Frames(1);
    input_.MoveTo(Vector2(205, 455));  // below the drag threshold
    Frames(1);
    EXPECT_EQ(Vector2(0, 0), content_->anchoredPosition());
    // Movement counts from this point and not from the press, so the next move to y 700 scrolls by
    // 700 - 480 = 220. The sideways part is dropped because horizontal is off.
    input_.MoveTo(Vector2(230, 480));  // the drag starts here
    Frames(1);
    input_.MoveTo(Vector2(260, 700));
    Frames(1);
    EXPECT_EQ(Vector2(0, 220), content_->anchoredPosition()) << "vertical only, from where the drag began";
    input_.MoveTo(Vector2(260, 2000));
    Frames(1);
    EXPECT_EQ(Vector2(0, 600), content_->anchoredPosition())
        << "the content's bottom stops at the viewport's";
    input_.Release();
    Frames(1);
    EXPECT_EQ(0, clicks_);

    // The content now spans y 100..1100 and the row is far above, so this press lands on the
    // content itself. Going from y 280 to -900 asks for 600 - 1180 = -580, which is held at 0.
    input_.Press(Vector2(200, 300));
    Frames(1);
    input_.MoveTo(Vector2(200, 280));
    Frames(1);
    input_.MoveTo(Vector2(200, -900));
    Frames(1);
    EXPECT_EQ(Vector2(0, 0), content_->anchoredPosition()) << "the content's top stops at the viewport's";
    input_.Release();
    Frames(1);
}

TEST_F(ScrollRectTest, ElementsScrolledOutOfTheViewportCannotBeHit) {
    PressAndRelease(Vector2(200, 450), Vector2(200, 450));
    EXPECT_EQ(1, clicks_);
    content_->anchoredPosition(Vector2(0, 150));  // the row is now at y 540..640, above the viewport
    PressAndRelease(Vector2(200, 560), Vector2(200, 560));
    EXPECT_EQ(1, clicks_);
    // The content's own image reaches up to y 650 here, so a null result means the mask shuts out
    // everything above y 500, not just the row.
    EXPECT_EQ(nullptr, platform::UiSystem::Raycast(Vector2(200, 560)));
}

}  // namespace
}  // namespace velm::test
