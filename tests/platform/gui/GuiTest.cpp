/*
 * Exercises the immediate-mode GUI against a back end that records drawing calls and answers
 * controls from a script. A test queues clicks or values on the back end, runs a handler through
 * the fixture's Pass, then checks what the handler got back, which calls were recorded, which
 * input matched nothing and what was logged. The GUI's state is global, so the fixture resets it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/StaticReset.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiTextMetrics.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "tests/support/LogCapture.h"

namespace velm::test {
namespace {

using platform::Color;
using platform::Gui;
using platform::GuiLayout;
using platform::RecordingGuiBackend;
using platform::Rect;
using platform::Vector2;
using Kind = RecordingGuiBackend::Kind;

class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes before the back end is built, so it cannot undo the registration that
        // makes Gui draw on this back end.
        platform::StaticReset::ResetAll();
        backend_ = std::make_unique<RecordingGuiBackend>();
    }
    void TearDown() override {
        // The back end goes first, while the static state it registered with still stands.
        backend_.reset();
        platform::StaticReset::ResetAll();
    }
    // Runs one pass that draws with `draw`.
    template <class F>
    void Pass(F draw) {
        // The same delegate object is added and removed. Left subscribed, a handler would run
        // again in the next Pass, after the locals its lambda captured may be gone. RunPass logs a
        // handler's exception instead of letting it out, so the removal is reached even when
        // `draw` throws.
        platform::Delegate<void()> handler(draw);
        Gui::onGui() += handler;
        Gui::RunPass();
        Gui::onGui() -= handler;
    }
    // Covers the latest pass only, since the recorded calls start afresh with each pass. Tests
    // that run two passes rely on this.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& call : backend_->calls())
            kinds.push_back(ToString(call.kind));
        return kinds;
    }

    std::unique_ptr<RecordingGuiBackend> backend_;
    LogCapture log_;
};

TEST_F(GuiTest, CallsOutsideAPassDoNothingAndWarnOnce) {
    // Outside a pass Button answers false and Toggle hands back the value it was given, so a
    // caller's state does not change. Three ignored calls give a single warning.
    EXPECT_FALSE(Gui::Button(Rect(0, 0, 10, 10), "Go"));
    EXPECT_TRUE(Gui::Toggle(Rect(0, 0, 10, 10), true, "On"));
    Gui::Label(Rect(0, 0, 10, 10), "text");
    EXPECT_EQ((std::vector<std::string>{"[Gui] GUI calls outside a GUI pass are ignored"}), log_.Warnings());
    EXPECT_TRUE(backend_->calls().empty());
}

// A menu in the way the debug menu draws one: a grid of uncaptioned buttons in a scroll view with
// captions drawn over them, then greyed filler cells.
TEST_F(GuiTest, PlacedControlsAreRecordedWithTheirScreenRectanglesAndState) {
    bool pressed[3] = {false, false, false};
    auto drawMenu = [&] {
        Gui::Label(Rect(0, 0, 600, 40), "MAIN DEBUG MENU");
        Vector2 scroll = Gui::BeginScrollView(Rect(0, 40, 600, 200), Vector2(0, 50), Rect(0, 0, 580, 400));
        EXPECT_EQ(Vector2(0, 50), scroll);
        for (int i = 0; i < 3; ++i) {
            // The cells start at x 5, 105 and 205 and are 95 wide. The filler below continues the
            // row at 305.
            Rect cell(5.0f + 100.0f * static_cast<float>(i), 5, 95, 90);
            pressed[i] = Gui::Button(cell, "");
            Gui::Label(cell, "Button " + std::to_string(i));
        }
        // Enabled state and colour hold for the controls that follow, so both are put back before
        // the scroll view ends.
        Gui::enabled(false);
        Color tint = Gui::color();
        tint.a = 0.5f;
        Gui::color(tint);
        EXPECT_FALSE(Gui::Button(Rect(305, 5, 95, 90), ""));
        Gui::color(Color::white);
        Gui::enabled(true);
        Gui::EndScrollView();
    };
    backend_->ClickAt(Vector2(150, 60));  // second cell: screen y 40 + 5 - 50 = -5 .. 85
    backend_->ClickAt(Vector2(350, 60));  // the disabled filler
    Pass(drawMenu);

    EXPECT_FALSE(pressed[0]);
    EXPECT_TRUE(pressed[1]);
    EXPECT_FALSE(pressed[2]);
    // Calls are in drawing order: three cells, then the filler at index 3. The recorded rectangle
    // is the whole cell after scrolling, not cut to the view, which is why its y can be -5
    // although the view starts at 40.
    auto buttons = backend_->CallsOf(Kind::Button);
    ASSERT_EQ(4u, buttons.size());
    EXPECT_EQ(Rect(105, -5, 95, 90), *buttons[1]->screenRect);
    EXPECT_FALSE(buttons[3]->enabled);
    EXPECT_FLOAT_EQ(0.5f, buttons[3]->color.a);
    EXPECT_EQ((std::vector<std::string>{"MAIN DEBUG MENU", "Button 0", "Button 1", "Button 2"}),
              backend_->Texts(Kind::Label));
    // The point lies inside the filler, x 305 to 400, but a disabled button takes no click, so it
    // is reported as unmatched.
    EXPECT_EQ((std::vector<std::string>{"click at (350, 60)"}), backend_->unmatched());

    // A click outside the scroll view's visible part reaches no button, even one laid out there.
    backend_->ClickAt(Vector2(50, 20));
    Pass(drawMenu);
    // The first cell's screen rectangle, x 5 to 100 and y -5 to 85, does contain (50, 20), but the
    // view shows nothing above y 40.
    EXPECT_FALSE(pressed[0]);
    // One entry, not two: the unmatched click of the earlier pass is no longer listed.
    EXPECT_EQ(1u, backend_->unmatched().size());
}

TEST_F(GuiTest, TheScriptAnswersLaidOutControlsForOnePass) {
    struct Seen {
        bool clicked = false;
        bool toggle = false;
        float slider = 0.0f;
        std::string field;
        Vector2 scroll;
    } seen;
    // The handler passes the same starting values in each pass, so a different result can only
    // come from the script.
    auto draw = [&] {
        Gui::BeginWindow("Profiler", Rect(10, 10, 300, 400));
        GuiLayout::BeginHorizontal();
        seen.clicked = GuiLayout::Button("Refresh Info");
        seen.toggle = GuiLayout::Toggle(false, "Accumulated");
        GuiLayout::EndHorizontal();
        seen.scroll = GuiLayout::BeginScrollView(Vector2::zero);
        seen.slider = GuiLayout::HorizontalSlider(0.5f, 0, 1);
        seen.field = GuiLayout::TextField("abc");
        GuiLayout::EndScrollView();
        Gui::EndWindow();
    };
    // Buttons and toggles are found by caption; sliders, text fields and scroll views by their
    // index, counted from 0 for each kind.
    backend_->ClickButton("Refresh Info");
    backend_->SetToggle("Accumulated", true);
    backend_->SetSlider(0, 7.0f);  // out of range: the GUI keeps it within
    backend_->SetTextField(0, "abcd");
    backend_->SetScroll(0, Vector2(0, 30));
    Pass(draw);
    EXPECT_TRUE(seen.clicked);
    EXPECT_TRUE(seen.toggle);
    EXPECT_EQ(1.0f, seen.slider);
    EXPECT_EQ("abcd", seen.field);
    EXPECT_EQ(Vector2(0, 30), seen.scroll);
    EXPECT_TRUE(backend_->unmatched().empty());
    // EndHorizontal is recorded as EndGroup, the same kind that closes a vertical group.
    EXPECT_EQ(
        (std::vector<std::string>{"BeginWindow", "BeginHorizontal", "Button", "Toggle", "EndGroup",
                                  "BeginScrollView", "Slider", "TextField", "EndScrollView", "EndWindow"}),
        Kinds());

    Pass(draw);  // the next frame has no input
    EXPECT_FALSE(seen.clicked);
    EXPECT_FALSE(seen.toggle);
    EXPECT_EQ(0.5f, seen.slider);
    EXPECT_EQ("abc", seen.field);

    backend_->ClickButton("Missing");
    Pass(draw);
    EXPECT_EQ((std::vector<std::string>{"click \"Missing\""}), backend_->unmatched());
}

TEST_F(GuiTest, UnbalancedContainersAreClosedAndThrowingHandlersLogged) {
    Pass([] {
        Gui::EndArea();  // nothing open
        Gui::BeginArea(Rect(0, 0, 100, 100));
        GuiLayout::BeginVertical();
        Gui::EndWindow();  // not the innermost
    });
    // The two ignored End calls leave no record. What is still open when the handler returns is
    // closed innermost first: the vertical group, then the area.
    EXPECT_EQ((std::vector<std::string>{"BeginArea", "BeginVertical", "EndGroup", "EndArea"}), Kinds());
    EXPECT_EQ((std::vector<std::string>{"[Gui] EndArea without a matching Begin is ignored",
                                        "[Gui] EndWindow without a matching Begin is ignored",
                                        "[Gui] A layout group was left open by a GUI handler",
                                        "[Gui] An area was left open by a GUI handler"}),
              log_.Errors());

    log_.Clear();
    Pass([] {
        Gui::BeginWindow("W", Rect(0, 0, 10, 10));
        throw std::runtime_error("broken");
    });
    // The exception is logged before the clean-up, and the window it left open is still closed, so
    // Begin and End stay paired in the record.
    EXPECT_EQ((std::vector<std::string>{"[Gui] Exception in a GUI handler: broken",
                                        "[Gui] A window was left open by a GUI handler"}),
              log_.Errors());
    EXPECT_EQ((std::vector<std::string>{"BeginWindow", "EndWindow"}), Kinds());
    EXPECT_FALSE(Gui::inPass());
}

TEST_F(GuiTest, StateResetsEachPassAndABackEndLeavesWhenDestroyed) {
    // The handler leaves the GUI disabled on purpose; the next pass must start enabled again.
    Pass([] { Gui::enabled(false); });
    Pass([] { EXPECT_TRUE(Gui::enabled()); });
    EXPECT_EQ(2, backend_->passes());

    backend_.reset();
    EXPECT_EQ(nullptr, Gui::backend());
    Gui::RunPass();  // nothing to draw on: nothing happens
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(GuiTest, TextIsMeasuredWithOrWithoutABackEnd) {
    platform::GuiStyle style;
    style.fontSize = 20;  // 10 pixels per code point, 25 per line
    struct Case {
        const char* text;
        Vector2 size;
    };
    // An empty text still takes one line. A tab counts as one code point, so the second case is 11
    // wide. In the third, the carriage returns add no width and the last break opens a third line:
    // 3 * 25 = 75.
    const Case cases[] = {
        {"", {0, 25}},
        {"Level:\tHigh", {110, 25}},
        {"FPS\n\r60.5\n\r", {40, 75}},    // the menus' line break is "\n\r"
        {"\xC3\xA9t\xC3\xA9", {30, 25}},  // three code points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.size, Gui::CalcSize(style, c.text));
    }
    style.wordWrap = true;
    // 25 digits at 10 pixels each fill a width of 100 as lines of 10, 10 and 5, so the height is 3
    // * 25 = 75. Without wrapping the width is ignored.
    EXPECT_EQ(75.0f, Gui::CalcHeight(style, "0123456789012345678901234", 100));  // 10 a line
    style.wordWrap = false;
    EXPECT_EQ(25.0f, Gui::CalcHeight(style, "0123456789012345678901234", 100));

    backend_.reset();
    EXPECT_EQ(Vector2(40, 75), Gui::CalcSize(style, "FPS\n\r60.5\n\r"));
    // A style with no size set falls back to the default font size, with the same line height of
    // 1.25 times the size.
    platform::GuiStyle unsized;
    EXPECT_FLOAT_EQ(platform::GuiTextMetrics::DEFAULT_FONT_SIZE * 1.25f, Gui::CalcSize(unsized, "x").y);
}

}  // namespace
}  // namespace velm::test
