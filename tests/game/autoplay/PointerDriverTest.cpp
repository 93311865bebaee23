// The scripted player's hand: drags and clicks through the real input and UI systems, and the
// buttons it finds by the action they are bound to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mining_game/autoplay/PointerDriver.h"
#include "app/mining_game/autoplay/ScreenButtons.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

namespace velm::app {
namespace {

using platform::Button;
using platform::Vector2;

// What a button bound in data calls, and what the game's pointer code sees each frame.
class HudProbe : public platform::Component {
    // Gives the probe a runtime type, which a button's persistent call needs to find the method by
    // name. Reflect registers the method, and VELM_DEFINE_TYPE gives the type its full name.
    VELM_OBJECT(HudProbe, platform::Component)

  public:
    // Two separate logs: `calls` shows what the UI system did with a click, `pointer` what game
    // code polling the input saw.
    std::vector<std::string> calls;
    std::vector<std::string> pointer;
    void PurchaseNewUpgrade() { calls.push_back("PurchaseNewUpgrade"); }
    void OnUpdate() override {
        const Vector2 at = platform::Input::pointerPosition();
        // The casts drop fractions, so the logged positions can be compared as exact text.
        const std::string where =
            "(" + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + ")";
        if (platform::Input::GetPointerDown()) pointer.push_back("down " + where);
        if (platform::Input::GetPointerUp()) pointer.push_back("up " + where);
    }
};
void HudProbe::Reflect(platform::TypeBuilder<HudProbe>& type) {
    // The string has to match the method name in the persistent calls below, since the button
    // finds its action by it.
    type.Method("PurchaseNewUpgrade", &HudProbe::PurchaseNewUpgrade);
}
VELM_DEFINE_TYPE(HudProbe, "Velm.Test.HudProbe")

class PointerDriverTest : public test::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Round numbers to calculate with: the smaller side is 1000, so a drag of 12 % is 120
        // pixels.
        platform::Screen::SetSize(1000, 2000);
        canvas_ = &MakeCanvas("HUD");
        probe_ = &canvas_->sceneObject().AddComponent<HudProbe>();
        // x 400..600, y 100..200
        upgrade_ = &MakeButton("Upgrade", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {400, 100}});
        upgrade_->onClick().persistentCalls().push_back({probe_, "HudProbe", "PurchaseNewUpgrade", nullptr});
    }
    Button& MakeButton(const std::string& name, const Layout& layout) {
        auto& rect = MakeElement(*canvas_, name, layout);
        rect.sceneObject().AddComponent<platform::Image>();
        return rect.sceneObject().AddComponent<Button>();
    }
    // Each call is one frame's doing, then the frame.
    template <class F>
    void Frame(F&& doing) {
        // The driver acts before the frame runs, so that frame already sees the new pointer state.
        doing();
        Frames(1);
    }

    platform::Canvas* canvas_ = nullptr;
    HudProbe* probe_ = nullptr;
    Button* upgrade_ = nullptr;
    // Writes into the fixture's scripted input. `input_` belongs to the base class, so it exists
    // before this member is built.
    PointerDriver driver_{input_};
};

TEST_F(PointerDriverTest, AClickIsAPressAndAReleaseOnTheButtonAndCallsItsAction) {
    Frame([&] { driver_.Click(Vector2(500, 150)); });
    EXPECT_TRUE(driver_.clicking());
    EXPECT_TRUE(probe_->calls.empty()) << "nothing before the release";
    // The release asked for here and the one the click needs fall together, so the click ends
    // after two frames.
    Frame([&] { driver_.Release(); });  // finishes the click, whatever is asked
    EXPECT_FALSE(driver_.clicking());
    EXPECT_EQ((std::vector<std::string>{"PurchaseNewUpgrade"}), probe_->calls);
    EXPECT_EQ((std::vector<std::string>{"down (500,150)", "up (500,150)"}), probe_->pointer);
}

TEST_F(PointerDriverTest, ADragPressesOnFreeScreenThenHoldsTheFingerAwayInTheDirection) {
    // The first frame of a drag only presses. The direction takes effect from the second frame, so
    // the game can take the press point as the drag's origin.
    Frame([&] { driver_.Drag(Vector2(0, 1)); });
    const Vector2 press = driver_.pressPoint();
    EXPECT_EQ(Vector2(500, 600), press) << "the screen's lower middle";
    EXPECT_TRUE(platform::Input::GetPointerDown());
    EXPECT_EQ(press, platform::Input::pointerPosition()) << "the drag is measured from here";
    // The length of the direction does not matter: (3, 0) moves the finger 120 pixels from x 500
    // to x 620, not three times as far.
    Frame([&] { driver_.Drag(Vector2(3, 0)); });
    // 12 % of the smaller side (1000) to the right.
    EXPECT_EQ(Vector2(620, 600), platform::Input::pointerPosition());
    EXPECT_TRUE(platform::Input::GetPointer());
    // A zero vector has no direction to follow, so the finger stays down where it is.
    Frame([&] { driver_.Drag(Vector2::zero); });
    EXPECT_EQ(Vector2(620, 600), platform::Input::pointerPosition()) << "no direction keeps the finger";
    Frame([&] { driver_.Release(); });
    EXPECT_TRUE(platform::Input::GetPointerUp());
    EXPECT_TRUE(probe_->calls.empty());
}

TEST_F(PointerDriverTest, AClickDuringADragLetsGoFirstSoTheButtonGetsAFreshPress) {
    Frame([&] { driver_.Drag(Vector2(0, 1)); });
    Frame([&] { driver_.Drag(Vector2(0, 1)); });
    // Frame three lifts the dragging finger at (500, 720), 120 pixels above the press. Frames four
    // and five then press and release on the button, although Drag is what they ask for.
    Frame([&] { driver_.Click(Vector2(500, 150)); });
    EXPECT_TRUE(platform::Input::GetPointerUp());
    Frame([&] { driver_.Drag(Vector2(0, 1)); });  // the click goes on regardless
    Frame([&] { driver_.Drag(Vector2(0, 1)); });
    EXPECT_EQ((std::vector<std::string>{"PurchaseNewUpgrade"}), probe_->calls);
    EXPECT_EQ((std::vector<std::string>{"down (500,600)", "up (500,720)", "down (500,150)", "up (500,150)"}),
              probe_->pointer);
}

TEST_F(PointerDriverTest, TheDragPressAvoidsButtonsAndItsReleaseClicksNothing) {
    // A button over the lower middle of the screen.
    Button& cover = MakeButton("Cover", {{0, 0}, {0, 0}, {0, 0}, {1000, 400}, {0, 400}});
    // Bound to the same action, so an unwanted click on the cover would show up in `calls`.
    cover.onClick().persistentCalls().push_back({probe_, "HudProbe", "PurchaseNewUpgrade", nullptr});
    // The cover spans y 400 to 800 and so hides the usual point at (500, 600). The point moves up
    // to y 900, clear of it.
    EXPECT_EQ(Vector2(500, 900), PointerDriver::ChooseDragPressPoint());
    // Dragging down takes the finger from y 900 to 780, which is over the cover. Letting go there
    // clicks nothing, because the press did not begin on it.
    Frame([&] { driver_.Drag(Vector2(0, -1)); });
    Frame([&] { driver_.Drag(Vector2(0, -1)); });
    Frame([&] { driver_.Release(); });
    EXPECT_TRUE(probe_->calls.empty());
}

TEST_F(PointerDriverTest, ButtonsAreFoundByTheirActionAndSeenClickableOnlyWhenAPressWouldReachThem) {
    ScreenButtons buttons;
    SeenButton seen = buttons.See("PurchaseNewUpgrade");
    EXPECT_TRUE(seen.clickable);
    EXPECT_EQ(Vector2(500, 150), seen.centre);
    EXPECT_FALSE(buttons.See("OnThrowTntClicked").clickable) << "no button has that action";

    struct Case {
        const char* what;
        // One function both applies the change and takes it back, so the cases can share a single
        // button.
        void (*change)(Button&, bool on);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b, bool on) { b.interactable(!on); }},
        {"hidden", [](Button& b, bool on) { b.sceneObject().SetActive(!on); }},
        {"off the screen",
         [](Button& b, bool on) {
             // x 2000 is beyond the screen's width of 1000.
             b.sceneObject().GetComponent<platform::RectTransform>()->anchoredPosition(
                 on ? Vector2(2000, 100) : Vector2(400, 100));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*upgrade_, true);
        EXPECT_FALSE(buttons.See("PurchaseNewUpgrade").clickable);
        // Undone and checked again, which shows that this change alone made the button unclickable
        // and leaves it ready for the next case.
        c.change(*upgrade_, false);
        EXPECT_TRUE(buttons.See("PurchaseNewUpgrade").clickable);
    }
    // Something drawn over it takes the press.
    auto& shade = MakeElement(*canvas_, "Shade", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The shade is stretched over the whole canvas and added after the button, so it is drawn on
    // top. The button itself is still active and interactable.
    shade.sceneObject().AddComponent<platform::Image>();
    EXPECT_FALSE(buttons.See("PurchaseNewUpgrade").clickable);
}

}  // namespace
}  // namespace velm::app
