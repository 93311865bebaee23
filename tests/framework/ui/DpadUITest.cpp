/*
 * Tests focus navigation between on-screen elements, using fake screens and elements whose
 * rectangles, depths and visibility the tests set directly. Screens are announced in two stages,
 * shown then complete, and leave in two stages as well; a screen blocks from the first stage of
 * showing to the last stage of leaving, and focus is handed out on completion. Direction presses
 * then move the focus to the best target that blocking, visibility and the display limits allow.
 * Elements, screens and the change event write to one shared journal, so the tests can compare the
 * order of notifications across objects.
 */
#include "framework/ui/DpadUI.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Rect;
using platform::Vector2;
using VelmEngine::DpadUI;

struct FakeScreen;

// An element that journals its focus calls and counts its rectangle refreshes.
struct FakeElement : DpadUI::IElement {
    FakeElement(std::string n, Rect r, FakeScreen* s, std::string* j, int d = 0)
        : name(std::move(n)), rect(r), screen(s), journal(j), depth(d) {}
    DpadUI::IScreen* _pScreen() const override;
    Rect _pRect() const override { return rect; }
    int _pDepth() const override { return depth; }
    bool _pIsVisible() const override { return visible; }
    void RefreshRect() override { ++refreshes; }
    void OnGainedFocus() override { *journal += name + " gained;"; }
    void OnLostFocus() override { *journal += name + " lost;"; }

    std::string name;
    Rect rect;
    // Not owned, and null for an element that belongs to no screen.
    FakeScreen* screen;
    std::string* journal;
    int depth;
    // An invisible element can't take the focus, even as its screen's initial one.
    bool visible = true;
    int refreshes = 0;
};

// Owns its elements and reports whatever its public fields hold, so a test can change depth,
// blocking or scrolling between two calls on the navigation.
struct FakeScreen : DpadUI::IScreen {
    FakeScreen(std::string n, std::string* j, int d = 0) : name(std::move(n)), journal(j), depth(d) {}
    FakeElement& Add(const std::string& element, Rect r, int elementDepth = 0) {
        // Elements live on the heap, so the returned reference stays valid when a later Add makes
        // the vector grow.
        elements.push_back(std::make_unique<FakeElement>(element, r, this, journal, elementDepth));
        return *elements.back();
    }
    int _pElementCount() const override { return static_cast<int>(elements.size()); }
    // No range check: the index must be below _pElementCount().
    DpadUI::IElement* GetElement(int i) const override { return elements[static_cast<std::size_t>(i)].get(); }
    DpadUI::IElement* _pInitialFocusElement() const override { return initialFocus; }
    int _pDepth() const override { return depth; }
    bool _pIsBlocking() const override { return blocking; }
    bool _pIsScrollingHorizontal() const override { return scrollsHorizontally; }
    bool _pIsScrollingVertical() const override { return scrollsVertically; }
    bool GetBlockingElementDepth(int& d) const override {
        // Without a pop-up layer it returns false and leaves d untouched, so the caller must look
        // at the result first.
        if (!elementBlockDepth) return false;
        d = *elementBlockDepth;
        return true;
    }
    // The downcast here and in NameOf holds because the elements created by these tests are
    // FakeElement objects.
    void OnElementGainedFocus(DpadUI::IElement* e) override {
        *journal += name + " screen gained " + static_cast<FakeElement*>(e)->name + ";";
    }
    void OnElementLostFocus(DpadUI::IElement* e) override {
        *journal += name + " screen lost " + static_cast<FakeElement*>(e)->name + ";";
    }

    std::string name;
    std::string* journal;
    int depth;
    bool blocking = false;
    bool scrollsHorizontally = false;
    bool scrollsVertically = false;
    // Empty means no pop-up layer; otherwise elements of a lower depth on this screen are out of
    // reach.
    std::optional<int> elementBlockDepth;
    DpadUI::IElement* initialFocus = nullptr;
    std::vector<std::unique_ptr<FakeElement>> elements;
};

// Defined after FakeScreen because converting the pointer to its base needs the complete type.
DpadUI::IScreen* FakeElement::_pScreen() const {
    return screen;
}

std::string NameOf(DpadUI::IElement* e) {
    return e ? static_cast<FakeElement*>(e)->name : "none";
}

class DpadUITest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Fixes the display at 1000 x 1000, the limits that the rectangles in the tests are
        // measured against.
        platform::Screen::SetSize(1000, 1000);
        // Only the fixture's own ui_ reports here. The separate DpadUI objects in the table tests
        // write no "changed" entries.
        ui_._pOnFocusElementChanged() += [this](DpadUI::IElement* o, DpadUI::IElement* n) {
            journal_ += "changed " + NameOf(o) + "->" + NameOf(n) + ";";
        };
    }
    // Held by pointer because elements and navigation keep the screen's address, which therefore
    // must not change.
    std::unique_ptr<FakeScreen> MakeScreen(const std::string& name, int depth = 0) {
        return std::make_unique<FakeScreen>(name, &journal_, depth);
    }
    // Runs both stages at once. The focus is set in the second; tests that look at the state in
    // between call the stages themselves.
    void Show(FakeScreen& screen) {
        ui_.OnShowScreen(&screen);
        ui_.OnShowScreenComplete(&screen);
    }
    std::string Focus() const { return NameOf(ui_._pFocusElement()); }

    // Declared before ui_, so it is built first and destroyed last; the handler registered on ui_
    // writes to it.
    std::string journal_;
    DpadUI ui_{"menu"};
};

TEST_F(DpadUITest, SideBySideButtonsAndDirectionsThatFindNothing) {
    auto screen = MakeScreen("main");
    screen->Add("left", Rect(100, 100, 100, 50));
    screen->Add("right", Rect(300, 100, 100, 50));
    Show(*screen);
    EXPECT_EQ(Focus(), "left");
    // Nothing lies above, and the zero vector on the next press has no direction, so both leave
    // the focus alone.
    ui_.ChangeFocus(Vector2(0, 1));
    EXPECT_EQ(Focus(), "left");
    ui_.ChangeFocus(Vector2(0, 0));
    EXPECT_EQ(Focus(), "left");
    journal_.clear();
    // A length of 5 checks that only the direction of the press counts.
    ui_.ChangeFocus(Vector2(5, 0));
    EXPECT_EQ(Focus(), "right");
    // Old loses, its screen hears, new gains, its screen hears, then the event.
    EXPECT_EQ(journal_,
              "left lost;main screen lost left;right gained;main screen gained right;changed left->right;");
}

TEST_F(DpadUITest, CloseCandidatesBeatAllowedOnesThenTheNearestGapThenTheEarliest) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Rect>> others;  // activated in this order
        std::string expected;
    };
    // From a 10x10 box at the origin, pressing right. A box whose gap vector is (dx, dy) sits at
    // (10 + dx, 10 + dy) when dy > 0: tan 30° ≈ 0.577 and tan 5° ≈ 0.087.
    const std::vector<Case> cases = {
        {"5° far beats 30° near",
         {{"near30", Rect(20, 15.77f, 10, 10)}, {"far5", Rect(110, 18.7f, 10, 10)}},
         "far5"},
        {"both close: smaller gap", {{"far", Rect(200, 0, 10, 10)}, {"near", Rect(50, 0, 10, 10)}}, "near"},
        {"equal gaps: earlier",
         {{"first", Rect(50, 0, 10, 10)}, {"second", Rect(50, 0.5f, 10, 10)}},
         "first"},
        {"beyond 60°: nothing", {{"steep", Rect(11, 100, 10, 10)}}, "from"},
        {"overlap on the right side wins",
         {{"gap", Rect(20, 0, 10, 10)}, {"overlap", Rect(5, 0, 10, 10)}},
         "overlap"},
        {"same centre never links", {{"twin", Rect(-5, -5, 20, 20)}}, "from"},
    };
    // Near30 has the gap (10, 5.77), about 11.5 long at 30°; far5 has (100, 8.7), about 100 long
    // at 5°, and its small angle wins. First and second both have a gap of 40, so the earlier one
    // is kept. Steep has (1, 90), about 89° off the press. Overlap has distance 0 and its centre 5
    // to the right, while twin shares the centre (5, 5) and so has no direction.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh navigation for each row, so no screen from an earlier row remains in play.
        DpadUI ui("angles");
        auto screen = MakeScreen("s");
        screen->Add("from", Rect(0, 0, 10, 10));
        for (const auto& [name, rect] : c.others)
            screen->Add(name, rect);
        // Scrolling both ways keeps the display limits out of a test that is about angles.
        screen->scrollsHorizontally = screen->scrollsVertically = true;
        ui.OnShowScreen(screen.get());
        ui.OnShowScreenComplete(screen.get());
        // "from" is added first and so gets the focus. Without it the press would be measured from
        // another box and the row would mean nothing.
        ASSERT_EQ(NameOf(ui._pFocusElement()), "from");
        ui.ChangeFocus(Vector2(1, 0));
        EXPECT_EQ(NameOf(ui._pFocusElement()), c.expected);
    }
}

TEST_F(DpadUITest, LinkVectorIsTheGapOrTheCentreOffset) {
    Vector2 dir;
    float dist = 0;
    // The gap runs from 10 to 13 in x and from 10 to 14 in y: (3, 4), length 5, direction (3/5,
    // 4/5).
    DpadUI::GetLinkVector(Rect(0, 0, 10, 10), Rect(13, 14, 10, 10), dir, dist);
    EXPECT_FLOAT_EQ(dist, 5);
    EXPECT_FLOAT_EQ(dir.x, 0.6f);
    EXPECT_FLOAT_EQ(dir.y, 0.8f);
    DpadUI::GetLinkVector(Rect(0, 0, 10, 10), Rect(-30, 10, 10, 10), dir, dist);  // touching in y
    // The other box ends at x = -20, which leaves 20 up to 0. Touching in y adds nothing, so the
    // direction is purely left.
    EXPECT_FLOAT_EQ(dist, 20);
    EXPECT_EQ(dir, Vector2(-1, 0));
    // Boxes overlapping on both axes have no gap. The distance is 0 and the direction is the
    // offset between the centres, (9, 7) - (5, 5) = (4, 2), left unnormalised.
    DpadUI::GetLinkVector(Rect(0, 0, 10, 10), Rect(4, 2, 10, 10), dir, dist);
    EXPECT_EQ(dist, 0);
    EXPECT_EQ(dir, Vector2(4, 2));
}

TEST_F(DpadUITest, BlockingScreenTakesTheFocusAwayThenGivesItsOwn) {
    auto lower = MakeScreen("lower", 1);
    lower->Add("a", Rect(100, 100, 50, 50));
    Show(*lower);
    auto dialog = MakeScreen("dialog", 2);
    dialog->blocking = true;
    dialog->Add("ok", Rect(100, 300, 50, 50));
    FakeElement& cancel = dialog->Add("cancel", Rect(300, 300, 50, 50));
    // Cancel is the second element, so its getting the focus shows that the screen's own choice
    // comes before the first in the list.
    dialog->initialFocus = &cancel;
    // The dialog at depth 2 blocks as soon as it starts to show, so "a" at depth 1 loses the
    // focus, yet the dialog's own elements have to wait for completion.
    ui_.OnShowScreen(dialog.get());
    EXPECT_EQ(Focus(), "none");
    ui_.OnShowScreenComplete(dialog.get());
    EXPECT_EQ(Focus(), "cancel");
    ui_.ChangeFocus(Vector2(0, -1));  // "a" lies below but is blocked
    EXPECT_EQ(Focus(), "cancel");

    ui_.OnExitScreen(dialog.get());
    EXPECT_EQ(Focus(), "none");  // the dialog still blocks while it leaves
    // Only now does the block end, and the focus returns to the screen that remains.
    ui_.OnExitScreenComplete(dialog.get());
    EXPECT_EQ(Focus(), "a");
    EXPECT_EQ(ui_._pActiveScreenCount(), 1);
}

TEST_F(DpadUITest, InitialFocusThatCannotBeReachedFallsBackToTheFirstReachable) {
    auto screen = MakeScreen("s");
    FakeElement& hidden = screen->Add("hidden", Rect(0, 0, 10, 10));
    // The hidden element is both the initial focus and the first in the list, so it has to be
    // passed over twice.
    hidden.visible = false;
    screen->Add("shown", Rect(20, 0, 10, 10));
    screen->initialFocus = &hidden;
    Show(*screen);
    EXPECT_EQ(Focus(), "shown");
}

TEST_F(DpadUITest, BlockingDepthsDoNotDependOnScreenOrder) {
    struct Case {
        const char* name;
        std::vector<int> order;  // indices into the screens below
        std::optional<int> screenDepth;
        std::optional<int> elementDepth;
    };
    // 0: blocking depth 2; 1: pop-up layer 5 at depth 2; 2: pop-up layer 3 at depth 2; 3: pop-up at depth 1.
    const Case cases[] = {
        {"blocking first", {0, 1, 2, 3}, 2, 5},  {"pop-ups first", {3, 2, 1, 0}, 2, 5},
        {"mixed", {2, 0, 3, 1}, 2, 5},           {"lower pop-up only", {3}, 1, 7},
        {"blocking only", {0}, 2, std::nullopt},
    };
    // The blocking screen depth is the highest one, 2. The element depth is then the highest
    // pop-up layer among screens at that depth: 5 beats 3, and 7 doesn't count because its screen
    // is at depth 1. Alone, that pop-up screen sets both, giving 1 and 7, although it isn't marked
    // as blocking.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<FakeScreen>> screens;
        screens.push_back(MakeScreen("block", 2));
        screens.back()->blocking = true;
        screens.push_back(MakeScreen("pop5", 2));
        screens.back()->elementBlockDepth = 5;
        screens.push_back(MakeScreen("pop3", 2));
        screens.back()->elementBlockDepth = 3;
        screens.push_back(MakeScreen("low", 1));
        screens.back()->elementBlockDepth = 7;
        DpadUI ui("depths");
        // Only the first stage is run, since depths are settled before any focus is given.
        for (int i : c.order)
            ui.OnShowScreen(screens[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(ui._pBlockingScreenDepth(), c.screenDepth);
        EXPECT_EQ(ui._pBlockingElementDepth(), c.elementDepth);
    }
}

TEST_F(DpadUITest, PopUpLayerBlocksLowerElementsOfItsScreen) {
    auto screen = MakeScreen("s", 3);
    screen->elementBlockDepth = 5;
    std::vector<FakeElement*> elements;
    // The rectangles are identical, so depth alone decides. The layer at 5 lets its own depth
    // through: 0 and 4 are blocked, 5 and 6 are not, and d5 is the first that can be reached.
    for (int depth : {0, 4, 5, 6})
        elements.push_back(&screen->Add("d" + std::to_string(depth), Rect(0, 0, 10, 10), depth));
    Show(*screen);
    std::string reachable;
    for (FakeElement* e : elements)
        reachable += ui_.IsElementTargetable(e) ? "1" : "0";
    EXPECT_EQ(reachable, "0011");
    EXPECT_EQ(Focus(), "d5");
}

TEST_F(DpadUITest, ElementsOffTheDisplayNeedAScrollingScreen) {
    struct Case {
        const char* name;
        Rect rect;
        bool hasScreen, horizontal, vertical, expected;
    };
    // Touching an edge still counts as on display: a box at -10 with width 10 ends at 0, while one
    // at -11 ends at -1 and is off. Scrolling helps only along its own axis, and an element
    // without a screen has no scrolling to rely on.
    const Case cases[] = {
        {"on display", Rect(10, 10, 10, 10), true, false, false, true},
        {"touching the left edge", Rect(-10, 10, 10, 10), true, false, false, true},
        {"touching the right edge", Rect(1000, 10, 10, 10), true, false, false, true},
        {"left of the display", Rect(-11, 10, 10, 10), true, false, false, false},
        {"left, scrolls horizontally", Rect(-11, 10, 10, 10), true, true, false, true},
        {"left, scrolls vertically only", Rect(-11, 10, 10, 10), true, false, true, false},
        {"below the display", Rect(10, -20, 10, 10), true, false, false, false},
        {"below, scrolls vertically", Rect(10, -20, 10, 10), true, false, true, true},
        {"above, scrolls vertically", Rect(10, 1001, 10, 10), true, false, true, true},
        {"no screen, on display", Rect(10, 10, 10, 10), false, false, false, true},
        {"no screen, off display", Rect(-50, 10, 10, 10), false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = MakeScreen("s");
        screen->scrollsHorizontally = c.horizontal;
        screen->scrollsVertically = c.vertical;
        // Built directly and not through Add, so that its screen can be null. The screen is never
        // shown either: the check asks the element for it.
        FakeElement element("e", c.rect, c.hasScreen ? screen.get() : nullptr, &journal_);
        EXPECT_EQ(ui_.IsElementTargetable(&element), c.expected);
        EXPECT_EQ(ui_.IsElementTargetable(&element, Rect(10, 10, 1, 1)), true);  // a given rect wins
    }
}

TEST_F(DpadUITest, SettingTheFocusDirectly) {
    auto screen = MakeScreen("s");
    FakeElement& a = screen->Add("a", Rect(0, 0, 10, 10));
    Show(*screen);
    journal_.clear();
    // Setting the element that already has the focus must raise no events.
    ui_._pFocusElement(&a);
    EXPECT_EQ(journal_, "");
    // Null clears the focus: the losing side is told and the event fires, but there is no gaining
    // side. Clearing it a second time is silent.
    ui_._pFocusElement(nullptr);
    EXPECT_EQ(journal_, "a lost;s screen lost a;changed a->none;");
    journal_.clear();
    ui_._pFocusElement(nullptr);
    EXPECT_EQ(journal_, "");
    // Without a focused element there is no place to measure from, so the press only logs a
    // warning.
    ui_.ChangeFocus(Vector2(1, 0));
    EXPECT_EQ(log_.Warnings(),
              std::vector<std::string>{"[DpadUI:menu] Cannot change focus because no current focus"});
}

TEST_F(DpadUITest, LayoutChangesRefreshRectsAndRevalidateTheFocus) {
    auto screen = MakeScreen("s");
    FakeElement& a = screen->Add("a", Rect(0, 0, 10, 10));
    FakeElement& b = screen->Add("b", Rect(20, 0, 10, 10));
    Show(*screen);
    // Showing runs through two stages but refreshes each rectangle once.
    EXPECT_EQ(a.refreshes, 1);
    a.rect = Rect(-100, 0, 10, 10);  // moved off the display
    // Refreshes both rectangles, then drops the focus from a, since this screen does not scroll,
    // and moves it to b, which can still be reached.
    ui_.OnScreenLayoutChanged(screen.get());
    EXPECT_EQ(a.refreshes, 2);
    EXPECT_EQ(b.refreshes, 2);
    EXPECT_EQ(Focus(), "b");

    // New elements given: they join, the others stay.
    FakeElement& c = screen->Add("c", Rect(40, 0, 10, 10));
    std::vector<DpadUI::IElement*> added{&c};
    // With a list given, only its elements are added; c has to be known before the next press can
    // move from b to it.
    ui_.OnScreenLayoutChanged(screen.get(), true, &added);
    ui_.ChangeFocus(Vector2(1, 0));
    EXPECT_EQ(Focus(), "c");

    // Content changed without a list: the screen's elements are read again.
    // b leaves the screen (kept alive: the UI that owns it outlives this call).
    const std::unique_ptr<FakeElement> removed = std::move(screen->elements[1]);
    // Moving the pointer out leaves an empty slot. It is erased so that the screen does not hand
    // out null for index 1 when its elements are read again.
    screen->elements.erase(screen->elements.begin() + 1);
    ui_.OnScreenLayoutChanged(screen.get(), true);
    ui_.ChangeFocus(Vector2(-1, 0));
    EXPECT_EQ(Focus(), "c");  // a is still off the display and b is gone
}

TEST_F(DpadUITest, NoneScreenIsRefusedWithAnError) {
    ui_.OnShowScreen(nullptr);
    ui_.OnShowScreenComplete(nullptr);
    ui_.OnScreenLayoutChanged(nullptr, true);
    ui_.OnExitScreen(nullptr);
    ui_.OnExitScreenComplete(nullptr);
    EXPECT_EQ(ui_._pActiveScreenCount(), 0);
    // Each call logs an error under its own name, and the whole list is compared, so a missing or
    // doubled message fails.
    EXPECT_EQ(log_.Errors(), (std::vector<std::string>{
                                 "[DpadUI:menu] OnShowScreen: null screen",
                                 "[DpadUI:menu] OnShowScreenComplete: null screen",
                                 "[DpadUI:menu] OnScreenLayoutChanged: null screen",
                                 "[DpadUI:menu] OnExitScreen: null screen",
                                 "[DpadUI:menu] OnExitScreenComplete: null screen",
                             }));
}

TEST_F(DpadUITest, ShowingTwiceOrExitingUnknownScreensChangesNothingElse) {
    auto screen = MakeScreen("s");
    screen->Add("a", Rect(0, 0, 10, 10));
    Show(*screen);
    // Showing the same screen again must not enter it twice in the list.
    Show(*screen);
    EXPECT_EQ(ui_._pActiveScreenCount(), 1);
    auto stranger = MakeScreen("stranger");
    // Never shown, so both stages of leaving are ignored without a log entry and the focus stays.
    ui_.OnExitScreen(stranger.get());
    ui_.OnExitScreenComplete(stranger.get());
    EXPECT_EQ(Focus(), "a");
    EXPECT_TRUE(log_.messages().empty());
}

// A screen that is a component, so the navigation notices when it is destroyed.
class ScreenComponent : public platform::Component, public DpadUI::IScreen {
  public:
    int _pElementCount() const override { return 0; }
    DpadUI::IElement* GetElement(int) const override { return nullptr; }
    DpadUI::IElement* _pInitialFocusElement() const override { return nullptr; }
    // Deeper than the plain screens of depth 0, so while it counts as blocking it keeps their
    // elements out of reach.
    int _pDepth() const override { return 9; }
    bool _pIsBlocking() const override { return true; }
    bool _pIsScrollingHorizontal() const override { return false; }
    bool _pIsScrollingVertical() const override { return false; }
    bool GetBlockingElementDepth(int&) const override { return false; }
    void OnElementGainedFocus(DpadUI::IElement*) override {}
    void OnElementLostFocus(DpadUI::IElement*) override {}
};

TEST_F(DpadUITest, DestroyedScreenIsReportedAndSkipped) {
    auto& dying = platform::SceneObject::Create("Dialog").AddComponent<ScreenComponent>();
    ui_.OnShowScreen(&dying);
    EXPECT_EQ(ui_._pBlockingScreenDepth(), 9);
    // Destroyed without an exit call, so the navigation still has an entry for it and must notice
    // that the component is gone when the next screen is shown.
    platform::DestroyImmediate(dying);
    auto screen = MakeScreen("s");
    screen->Add("a", Rect(0, 0, 10, 10));
    Show(*screen);
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"[DpadUI:menu] Expected screen to have IScreen"});
    EXPECT_EQ(ui_._pBlockingScreenDepth(), std::nullopt);  // the dead screen blocks nothing
    EXPECT_EQ(ui_._pActiveScreenCount(), 2);               // and stays in the list
    EXPECT_EQ(Focus(), "a");
}

}  // namespace
}  // namespace velm::test
