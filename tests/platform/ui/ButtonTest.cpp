/*
 * Drives buttons with simulated pointer input and checks which clicks come out. A test moves or
 * presses the pointer through input_, runs frames so that the UI handles it, then reads click
 * counters, the calls recorded by ClickTarget or the logged errors. Input has no effect on the
 * counters until a frame has run. The later tests cover what a click sets off: calls listed as
 * data, listeners added in code, and handlers that fail or throw.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/ClickTarget.h"
#include "tests/platform/ui/UiFixture.h"

namespace velm::test {
namespace {

using platform::Button;
using platform::Vector2;

// What the game's own pointer code sees in its per-frame call.
class PointerReader : public platform::Component {
  public:
    // The counts add up over frames, so a press reported in two frames would show as 2.
    int downs = 0;
    int ups = 0;
    void OnUpdate() override {
        downs += platform::Input::GetPointerDown() ? 1 : 0;
        ups += platform::Input::GetPointerUp() ? 1 : 0;
    }
};

// Gives each test a canvas with one button and a counter for its clicks. GoogleTest builds a new
// fixture object for each test, so the counter starts at zero.
class ButtonTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas("HUD");
        // Sits on the canvas's own object, which is why the expected log lines speak of HUD and
        // not of the button.
        target_ = &canvas_->sceneObject().AddComponent<ClickTarget>();
        // x 100..300, y 100..180
        button_ = &MakeButton("Continue", {{0, 0}, {0, 0}, {0, 0}, {200, 80}, {100, 100}});
        button_->onClick().AddListener([this] { ++clicks_; });
    }
    // The layout lists the two anchors, the pivot, the size and the position. The Image is what
    // the pointer hits; the Button reacts to that hit.
    Button& MakeButton(const std::string& name, const Layout& layout) {
        auto& rect = MakeElement(*canvas_, name, layout);
        rect.sceneObject().AddComponent<platform::Image>();
        return rect.sceneObject().AddComponent<Button>();
    }
    // Set in SetUp and never deleted here.
    platform::Canvas* canvas_ = nullptr;
    ClickTarget* target_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ButtonTest, ClicksOnlyOnReleaseOverTheButtonItWasPressedOn) {
    struct Case {
        const char* what;
        Vector2 press, release;
        int clicks;
    };
    // The button spans x 100 to 300, so 250 is inside and 400 outside. A press at exactly 300
    // already misses.
    const Case cases[] = {
        {"press and release inside", {150, 120}, {250, 170}, 1},
        {"released outside", {150, 120}, {400, 120}, 0},
        {"pressed outside, released inside", {400, 120}, {150, 120}, 0},
        {"on the max edge (exclusive)", {300, 120}, {300, 120}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one button, so the count has to start again for each.
        clicks_ = 0;
        input_.Press(c.press);
        Frames(1);
        EXPECT_EQ(0, clicks_) << "no click while held";
        // The move and the release reach the UI in the same frame, so the click must be judged by
        // where the pointer is let go, not by where the last frame saw it.
        input_.MoveTo(c.release);
        input_.Release();
        Frames(1);
        EXPECT_EQ(c.clicks, clicks_);
    }
    clicks_ = 0;
    input_.Tap(Vector2(200, 150));  // down and up between two frames
    Frames(1);
    EXPECT_EQ(1, clicks_);
}

// Sliding from one button onto its neighbour and letting go clicks neither: a click needs the
// release over the very button that was pressed.
TEST_F(ButtonTest, AReleaseOverTheNeighbouringButtonClicksNeither) {
    Button& next = MakeButton("Next", {{0, 0}, {0, 0}, {0, 0}, {200, 80}, {300, 100}});  // x 300..500
    int nextClicks = 0;
    // Captures the local counter by reference, which is fine while the frames run inside this
    // test.
    next.onClick().AddListener([&] { ++nextClicks; });
    struct Case {
        const char* what;
        Vector2 press, release;
        int clicks, nextClicks;
    };
    // The last row proves that the second button can be clicked at all; without it the zeros above
    // could come from a dead button.
    const Case cases[] = {
        {"from the first onto the second", {250, 140}, {350, 140}, 0, 0},
        {"from the second onto the first", {350, 140}, {250, 140}, 0, 0},
        {"the second alone", {350, 140}, {450, 140}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks_ = nextClicks = 0;
        input_.Press(c.press);
        Frames(1);
        input_.MoveTo(c.release);
        // Unlike in the test above, a frame runs between the move and the release, so the UI sees
        // the held pointer over the neighbour first.
        Frames(1);
        input_.Release();
        Frames(1);
        EXPECT_EQ(c.clicks, clicks_);
        EXPECT_EQ(c.nextClicks, nextClicks);
    }
}

TEST_F(ButtonTest, TheGameStillSeesThePress) {
    // An object outside the canvas, reading the pointer itself: a press used by a button must
    // still reach it exactly once.
    auto& reader = platform::SceneObject::Create("Miner").AddComponent<PointerReader>();
    PressAndRelease(Vector2(150, 120), Vector2(150, 120));
    EXPECT_EQ(1, clicks_);
    EXPECT_EQ(1, reader.downs);
    EXPECT_EQ(1, reader.ups);
}

// The counter is not reset between the steps, so the expected numbers are running totals.
TEST_F(ButtonTest, OnlyInteractableActiveButtonsClickAndTheTopmostTakesThePress) {
    button_->interactable(false);
    PressAndRelease(Vector2(150, 120), Vector2(150, 120));
    EXPECT_EQ(0, clicks_);
    button_->interactable(true);

    button_->sceneObject().SetActive(false);
    PressAndRelease(Vector2(150, 120), Vector2(150, 120));
    EXPECT_EQ(0, clicks_);
    button_->sceneObject().SetActive(true);

    // A later sibling is drawn on top: it takes the press, and a plain image on top blocks both.
    int overClicks = 0;
    // Covers x 150 to 250 of the first button. The press at 200 lies on both, the one at 120 on
    // the first alone.
    Button& over = MakeButton("Over", {{0, 0}, {0, 0}, {0, 0}, {100, 80}, {150, 100}});
    over.onClick().AddListener([&] { ++overClicks; });
    PressAndRelease(Vector2(200, 120), Vector2(200, 120));
    EXPECT_EQ(0, clicks_);
    EXPECT_EQ(1, overClicks);
    PressAndRelease(Vector2(120, 120), Vector2(120, 120));
    EXPECT_EQ(1, clicks_);

    // Anchors from 0 to 1 with no extra size stretch this over the whole canvas, so it lies above
    // both buttons.
    auto& cover = MakeElement(*canvas_, "Cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& shade = cover.sceneObject().AddComponent<platform::Image>();
    PressAndRelease(Vector2(120, 120), Vector2(120, 120));
    EXPECT_EQ(1, clicks_);
    shade.raycastTarget(false);  // lets the pointer through
    PressAndRelease(Vector2(120, 120), Vector2(120, 120));
    EXPECT_EQ(2, clicks_);
}

// The caption fills the button and its image is hit first. Having no Button of its own, it must
// leave the click to its parent.
TEST_F(ButtonTest, ALabelOnTheButtonPassesThePressToIt) {
    auto& caption = MakeElement(*button_, "Caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    caption.sceneObject().AddComponent<platform::Image>();
    PressAndRelease(Vector2(150, 120), Vector2(160, 130));
    EXPECT_EQ(1, clicks_);
}

TEST_F(ButtonTest, PersistentCallsRunTheirDataMethodsBeforeCodeListeners) {
    std::vector<std::string> order;
    // Removes the counting listener from SetUp, so clicks_ stays at zero in this test.
    button_->onClick().RemoveAllListeners();
    // An entry holds the target, a type name, the method name and an argument; the 3 must arrive
    // as the int that Throw takes.
    button_->onClick().persistentCalls().push_back({target_, "ClickTarget", "Throw", 3});
    // Targets the scene object instead of the component; Continue must still be found on the
    // ClickTarget there.
    button_->onClick().persistentCalls().push_back({&target_->sceneObject(), "", "Continue", nullptr});
    button_->onClick().AddListener([&] { order.push_back("listener"); });
    PressAndRelease(Vector2(150, 120), Vector2(150, 120));
    EXPECT_EQ((std::vector<std::string>{"Throw 3", "Continue"}), target_->calls);
    EXPECT_EQ((std::vector<std::string>{"listener"}), order);
}

// The good call comes last, so it is reached just when each of the three broken ones was logged
// and passed over.
TEST_F(ButtonTest, BrokenCallsAreLoggedAndTheOthersStillRun) {
    button_->onClick().persistentCalls().push_back({target_, "", "Missing", nullptr});
    button_->onClick().persistentCalls().push_back({target_, "NoSuchType", "Continue", nullptr});
    button_->onClick().persistentCalls().push_back({nullptr, "", "Continue", nullptr});
    button_->onClick().persistentCalls().push_back({target_, "", "Continue", nullptr});
    PressAndRelease(Vector2(150, 120), Vector2(150, 120));
    EXPECT_EQ((std::vector<std::string>{"Continue"}), target_->calls);
    EXPECT_EQ(1, clicks_);
    // The errors are expected in the order of the entries.
    EXPECT_EQ((std::vector<std::string>{
                  "[UiEvent] No method Missing callable from data on HUD (Velm.Tests.ClickTarget)",
                  "[UiEvent] Unknown component type \"NoSuchType\" in the call to Continue on HUD "
                  "(Velm.Tests.ClickTarget)",
                  "[UiEvent] The call to Continue has no live target"}),
              log_.Errors());
}

TEST_F(ButtonTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    button_->onClick().persistentCalls().push_back({target_, "", "Fail", nullptr});
    PressAndRelease(Vector2(150, 120), Vector2(150, 120));
    // Fail throws a runtime_error with the text boom, which must end up in the log line.
    EXPECT_EQ(
        (std::vector<std::string>{"[UiSystem] Exception in onClick of Continue (Velm.UI.Button): boom"}),
        log_.Errors());
    Frames(1);
    log_.Clear();
    button_->onClick().persistentCalls().clear();
    PressAndRelease(Vector2(150, 120), Vector2(150, 120));
    // The total is 1 after two presses: the exception ended the first click before the counting
    // listener ran.
    EXPECT_EQ(1, clicks_);
}

TEST_F(ButtonTest, AButtonDestroyedWhileHeldIsNotClicked) {
    input_.Press(Vector2(150, 120));
    Frames(1);
    // button_ must not be used after this. The frame that follows runs with the pointer still
    // held, so the release comes when the pressed button is gone.
    platform::Destroy(button_->sceneObject());
    Frames(1);
    input_.Release();
    Frames(1);
    EXPECT_EQ(0, clicks_);
    EXPECT_TRUE(log_.Errors().empty());
}

}  // namespace
}  // namespace velm::test
