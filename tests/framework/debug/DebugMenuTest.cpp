// The debug menu drawn through the recording GUI: buttons and ids, the grid with its filler
// cells, scaling to the display, navigation and depths, root menus and information texts.

#include <gtest/gtest.h>

#include "framework/debug/VelmDebugMenu.h"
#include "framework/debug/VelmDebugMenuButton.h"
#include "framework/debug/VelmDebugMenuManager.h"
#include "platform/device/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::RecordingGuiBackend;
using platform::Rect;
using Kind = RecordingGuiBackend::Kind;

// Exercises the menu framework with small menus: building button lists, laying out the grid,
// moving along the navigation stack and reacting to input. MenuWith supplies a menu whose "..."
// button sits at index 0, followed by buttons that do nothing. A test creates the manager, puts a
// menu on top with NavigateTo or OnShow, and sets up a click with ClickAt; the following Pass
// draws the menu and carries out the click. Recorded calls and menu state are then compared.
// Clicks through Cell need the 1024 x 768 layout.
std::shared_ptr<VelmDebugMenu> MenuWith(const std::string& name, int extraButtons) {
    auto menu = std::make_shared<VelmDebugMenu>(name);
    for (int i = 0; i < extraButtons; ++i)
        menu->AddButton(std::make_shared<VelmDebugMenuButton>(*menu, "B" + std::to_string(i), [] {}));
    return menu;
}

// recorder_ is optional so that SetUp and TearDown decide exactly when the GUI back end exists,
// instead of the fixture's constructor.
class DebugMenuTest : public velm::test::WorldFixture {
  protected:
    // Installed after the statics are reset (which uninstalls any GUI back end).
    void SetUp() override {
        WorldFixture::SetUp();
        recorder_.emplace();
    }
    void TearDown() override {
        // Reverse order of SetUp: the back end goes before the world beneath it is taken down.
        recorder_.reset();
        WorldFixture::TearDown();
    }
    // 1024 x 768 is the layout's own scale: the button area is (0, 384, 1024, 384), so with
    // 6 x 4 cells and 5 px spacing a button is (1024 - 35) / 6 = 164.83 by (384 - 25) / 4 = 89.75.
    VelmDebugMenuManager& CreateManager(int width = 1024, int height = 768) {
        // Set before the object becomes active, because areas and font sizes are worked out from
        // the screen size.
        platform::Screen::SetSize(width, height);
        auto& object = platform::SceneObject::Create("Debug Menu");
        // Inactive while the fields are filled in, so that the manager starts on activation with
        // these areas and fonts rather than with its defaults.
        object.SetActive(false);
        auto& manager = object.AddComponent<VelmDebugMenuManager>();
        // Areas are fractions of the screen, so 0.5 of 768 rows puts the buttons at y = 384.
        manager._titleArea = Rect(0, 0, 1, 0.1f);
        manager._infoDisplayArea = Rect(0, 0.1f, 1, 0.4f);
        manager._buttonArea = Rect(0, 0.5f, 1, 0.5f);
        // Font sizes are meant for 768 rows and grow with the height of the display.
        manager._titleTextStyle.fontSize = 20;
        manager._infoTextStyle.fontSize = 14;
        manager._buttonTextStyle.fontSize = 16;
        object.SetActive(true);
        return manager;
    }
    // The screen point at the centre of grid cell `p` (no scrolling).
    static platform::Vector2 Cell(int p) {
        // Cell 7 is column 1 of row 1: x = 5 + 169.83 + 82.42 = 257.25 and y = 384 + 5 + 94.75 +
        // 44.88 = 528.63.
        const float w = (1024.0f - 35) / 6, h = (384.0f - 25) / 4;
        return platform::Vector2(5 + (w + 5) * static_cast<float>(p % 6) + w / 2,
                                 384 + 5 + (h + 5) * static_cast<float>(p / 6) + h / 2);
    }
    void Pass() { platform::Gui::RunPass(); }
    // Filler cells are drawn as disabled buttons, so the enabled flag tells them from the menu's
    // own.
    std::vector<const RecordingGuiBackend::Call*> Buttons(bool enabled) const {
        std::vector<const RecordingGuiBackend::Call*> out;
        for (const auto* call : gui().CallsOf(Kind::Button))
            if (call->enabled == enabled) out.push_back(call);
        return out;
    }
    RecordingGuiBackend& gui() { return *recorder_; }
    const RecordingGuiBackend& gui() const { return *recorder_; }
    std::optional<RecordingGuiBackend> recorder_;
};

TEST_F(DebugMenuTest, ANewMenuHasOnlyItsBackButtonAndIdsContinueAfterRemovingAll) {
    auto menu = std::make_shared<VelmDebugMenu>("M");
    ASSERT_EQ(menu->_debugMenuButtons().size(), 1u);
    EXPECT_EQ(menu->_debugMenuButtons()[0]->_buttonText(), "...");
    EXPECT_EQ(menu->_debugMenuButtons()[0]->_pButtonId(), "M_Button_0");
    EXPECT_EQ(menu->_debugMenuButtons()[0]->ToString(), "M_Button_0 [VelmDebugMenuButton]");
    auto a = std::make_shared<VelmDebugMenuButton>(*menu, "A", [] {});
    menu->AddButton(a);
    menu->AddButton(a);  // once only
    menu->AddButton(std::make_shared<VelmDebugMenuButton>(*menu, "B", [] {}));
    EXPECT_EQ(menu->_debugMenuButtons().size(), 3u);
    // Only A leaves; "..." and B remain.
    menu->RemoveButton(a);
    EXPECT_EQ(menu->_debugMenuButtons().size(), 2u);
    menu->RemoveAllButtons();
    ASSERT_EQ(menu->_debugMenuButtons().size(), 1u);
    // A and B had taken ids 1 and 2. The counter goes on after clearing, so the new "..." button
    // gets 3 and no id is used twice within a menu.
    EXPECT_EQ(menu->_debugMenuButtons()[0]->_pButtonId(), "M_Button_3");
    EXPECT_EQ(menu->_debugMenuButtons()[0]->_buttonText(), "...");
}

TEST_F(DebugMenuTest, GridCountsWithoutAManagerAndClampedToOne) {
    auto menu = std::make_shared<VelmDebugMenu>("M");
    // Without a manager the menu falls back to 6 columns and 4 rows.
    EXPECT_EQ(menu->_pColumnCount(), 6);
    EXPECT_EQ(menu->_pRowCount(), 4);
    menu->RefreshButtonRect();  // nothing to measure against: no crash, no change
    EXPECT_EQ(menu->_buttonRect(), Rect());
    VelmDebugMenuManager& manager = CreateManager();
    // The counts are plain fields that accept any number; 0 and -2 are both read back as 1, which
    // keeps later divisions by the column count valid.
    manager._buttonColoumns = 0;
    manager._buttonRows = -2;
    EXPECT_EQ(menu->_pColumnCount(), 1);
    EXPECT_EQ(menu->_pRowCount(), 1);
    menu->_pIsSingleColumn(true);
    // Back to 6 columns, so the 1 that follows comes from the single column setting and not from
    // clamping.
    manager._buttonColoumns = 6;
    EXPECT_EQ(menu->_pColumnCount(), 1);
}

TEST_F(DebugMenuTest, SevenButtonsDrawSeventeenFillerCellsAndThirtyScrollWithout) {
    VelmDebugMenuManager& manager = CreateManager();
    // Six extra buttons and "..." make seven.
    auto seven = MenuWith("Seven", 6);
    manager.NavigateTo(seven);
    Pass();
    EXPECT_EQ(Buttons(true).size(), 7u);
    const auto fillers = Buttons(false);
    // The visible grid has 6 * 4 = 24 cells, and 24 - 7 = 17 stay free.
    ASSERT_EQ(fillers.size(), 17u);
    EXPECT_EQ(fillers[0]->color.a, 0.5f);
    EXPECT_EQ(fillers[0]->text, "");
    // Buttons take cells 0 to 6, so filling starts at cell 7.
    EXPECT_EQ(*fillers[0]->rect, manager.GetButtonPosition(7, *seven));
    // Captions are labels over the uncaptioned buttons; the title comes first.
    const auto labels = gui().Texts(Kind::Label);
    EXPECT_EQ(labels.front(), "Seven");
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 1, labels.begin() + 3),
              (std::vector<std::string>{"...", "B0"}));
    // Bounds of the buttons: rows 0 and 1, narrowed by the scroll bar and its padding.
    const float w = (1024.0f - 35) / 6, h = (384.0f - 25) / 4;
    // In numbers this is 989 wide, as 6w + 25 - 25 = 989, and 184.5 high for two rows of 89.75
    // with one gap of 5.
    EXPECT_EQ(seven->_buttonRect(), Rect(5, 5, 5 * (w + 5) + w - 25, h + 5 + h));

    // Thirty buttons fill five whole rows of six, one more than fits, so no cell is left to fill.
    auto thirty = MenuWith("Thirty", 29);
    manager.NavigateTo(thirty);
    Pass();
    EXPECT_EQ(Buttons(true).size(), 30u);
    EXPECT_TRUE(Buttons(false).empty());
    const auto views = gui().CallsOf(Kind::BeginScrollView);
    ASSERT_FALSE(views.empty());
    // Five rows at 94.75 each need about 474 px against the 384 of the area.
    EXPECT_GT(views[0]->viewRect->height,
              manager._menuButtonArea().height);  // taller than its view: it scrolls
}

TEST_F(DebugMenuTest, OnADisplay1536RowsHighFontsAndScrollBarsDouble) {
    VelmDebugMenuManager& manager = CreateManager(2048, 1536);
    // The factor is 1536 / 768 = 2, applied to the sizes 20, 14 and 16 given in CreateManager.
    EXPECT_EQ(manager._titleTextStyle.fontSize, 40);
    EXPECT_EQ(manager._infoTextStyle.fontSize, 28);
    EXPECT_EQ(manager._buttonTextStyle.fontSize, 32);
    EXPECT_EQ(manager._infoTextStyle.font, "Droid Sans Mono");
    const platform::GuiSkin& skin = manager._debugMenuSkin;
    EXPECT_EQ(skin.verticalScrollbar.fixedWidth, 40);
    EXPECT_EQ(skin.verticalScrollbarThumb.fixedWidth, 40);
    EXPECT_EQ(skin.horizontalScrollbar.fixedHeight, 40);
    EXPECT_EQ(skin.horizontalScrollbarThumb.fixedHeight, 40);
    EXPECT_EQ(skin.verticalSlider.fixedWidth, 36);
    EXPECT_EQ(skin.verticalSliderThumb.fixedWidth, 36);
    EXPECT_EQ(skin.horizontalSlider.fixedHeight, 36);
    EXPECT_EQ(skin.horizontalSliderThumb.fixedHeight, 36);
    // The area starts at 0.1 * 1536 = 153.6 and is 0.4 * 1536 = 614.4 high. The margin of 5 px on
    // each side is not scaled.
    EXPECT_EQ(manager._infoTextDisplayArea(), Rect(5, 153.6f + 5, 2048 - 10, 614.4f - 10));
    // A resized display is laid out again before the next drawing.
    manager.OnShow();
    platform::Screen::SetSize(1024, 768);
    Pass();
    // Scaling starts from the original size each time; working from the already doubled 40 would
    // not lead back to 20.
    EXPECT_EQ(manager._titleTextStyle.fontSize, 20);
    EXPECT_EQ(manager._menuButtonArea(), Rect(0, 384, 1024, 384));
    EXPECT_EQ(platform::Gui::skin().verticalScrollbar.fixedWidth,
              platform::GuiSkin::Default().verticalScrollbar.fixedWidth);
}

TEST_F(DebugMenuTest, NavigationPushesPopsAndGivesEachMenuItsDepth) {
    VelmDebugMenuManager& manager = CreateManager();
    auto tools = MenuWith("Tools", 0);
    // Registered before OnShow, which builds the main menu's list from the root menus.
    VelmDebugMenuManager::RegisterRootDebugMenu(tools);
    manager.OnShow();
    std::shared_ptr<VelmDebugMenu> main = manager._mainMenu();
    ASSERT_EQ(manager._navigationStack_().size(), 1u);
    EXPECT_EQ(main->_pDepth(), 0);
    ASSERT_EQ(main->_debugMenuButtons().size(), 2u);
    EXPECT_EQ(main->_debugMenuButtons()[1]->_buttonText(), "Tools");
    // Looks the button up by the menu it opens, not by its caption.
    EXPECT_EQ(main->FindButtonByNavigateTo(tools.get()), main->_debugMenuButtons()[1]);

    // Tools opens the main menu again: it is pushed once more, with the depth of the lower entry.
    tools->AddButton(std::make_shared<VelmDebugMenuButton>(*tools, main));
    gui().ClickAt(Cell(1));
    Pass();
    EXPECT_EQ(manager._navigationStack_().back(), tools);
    EXPECT_EQ(tools->_pDepth(), 1);
    EXPECT_TRUE(main->_pIsShowing());  // the menu below stays marked as showing
    gui().ClickAt(Cell(1));
    Pass();
    ASSERT_EQ(manager._navigationStack_().size(), 3u);
    // The main menu now sits at positions 0 and 2 of the stack, and the lower position counts.
    EXPECT_EQ(main->_pDepth(), 0);

    std::vector<std::string> events;
    auto onShown = platform::Delegate<void(VelmDebugMenu*)>(
        [&](VelmDebugMenu* m) { events.push_back("shown " + m->_debugMenuName()); });
    auto onHidden = platform::Delegate<void(VelmDebugMenu*)>(
        [&](VelmDebugMenu* m) { events.push_back("hidden " + m->_debugMenuName()); });
    tools->_onShown() += onShown;
    main->_onHidden() += onHidden;
    gui().ClickAt(Cell(0));  // "..."
    Pass();
    // The menu that leaves is told before the one below it is shown. "Debug Menu" is the main
    // menu's own name.
    EXPECT_EQ(events, (std::vector<std::string>{"hidden Debug Menu", "shown Tools"}));
    EXPECT_EQ(tools->_pDepth(), 1);
    VelmDebugMenuManager::NavigateBack();
    EXPECT_EQ(main->_pDepth(), 0);
    // Two entries of the main menu have been reduced to one, and that one keeps it showing.
    EXPECT_TRUE(main->_pIsShowing());
    VelmDebugMenuManager::NavigateBack();
    EXPECT_FALSE(manager._pIsOpen());
    EXPECT_FALSE(main->_pIsShowing());
    // A menu that is not on the stack has depth -1.
    EXPECT_EQ(main->_pDepth(), -1);
    VelmDebugMenuManager::NavigateBack();  // an empty stack: nothing happens
    EXPECT_FALSE(manager._pIsOpen());
    Pass();
    // The recording covers the latest pass only, and a closed menu draws nothing in it.
    EXPECT_TRUE(gui().calls().empty());
}

TEST_F(DebugMenuTest, RootMenusAreListedOnceAndUnregisteredFirstByName) {
    auto a = MenuWith("Same", 0), b = MenuWith("Same", 0), c = MenuWith("Other", 0);
    EXPECT_FALSE(VelmDebugMenuManager::HasRootDebugMenu("Same"));
    VelmDebugMenuManager::RegisterRootDebugMenu(a);
    // The same menu again is ignored, while b below is listed despite its equal name: identity
    // decides, not the name.
    VelmDebugMenuManager::RegisterRootDebugMenu(a);
    VelmDebugMenuManager::RegisterRootDebugMenu(b);
    VelmDebugMenuManager::RegisterRootDebugMenu(c);
    EXPECT_EQ(VelmDebugMenuManager::_rootMenus(), (std::vector<std::shared_ptr<VelmDebugMenu>>{a, b, c}));
    // Removes the first match only. Of the two menus called "Same", a goes and b stays, so the
    // name is still found afterwards.
    VelmDebugMenuManager::UnregisterRootDebugMenu("Same");
    EXPECT_EQ(VelmDebugMenuManager::_rootMenus(), (std::vector<std::shared_ptr<VelmDebugMenu>>{b, c}));
    EXPECT_TRUE(VelmDebugMenuManager::HasRootDebugMenu("Same"));
    VelmDebugMenuManager::UnregisterRootDebugMenu(c.get());
    // An unknown name changes nothing.
    VelmDebugMenuManager::UnregisterRootDebugMenu("Missing");
    EXPECT_EQ(VelmDebugMenuManager::_rootMenus(), (std::vector<std::shared_ptr<VelmDebugMenu>>{b}));
}

TEST_F(DebugMenuTest, InformationTextComesFromItsFunctionOrStaysAsSet) {
    VelmDebugMenuManager& manager = CreateManager();
    auto plain = MenuWith("Plain", 0);
    // No text has been set and no function added, which is different from an empty text.
    EXPECT_EQ(plain->_pInfoText(), std::nullopt);
    plain->_pInfoText("set" + VelmDebugMenu::NEW_LINE + "twice");
    manager.NavigateTo(plain);
    EXPECT_EQ(plain->_debugText(), "set\n\rtwice");  // a show without a function keeps it
    Pass();
    EXPECT_EQ(gui().Texts(Kind::Label).back(), "set\n\rtwice");

    int calls = 0;
    auto live = MenuWith("Live", 0);
    live->AddInfoTextFunction([&] { return "call " + std::to_string(++calls); });
    // Adding the function also added a "Refresh Info" button behind "...".
    ASSERT_EQ(live->_debugMenuButtons().size(), 2u);
    EXPECT_EQ(live->_debugMenuButtons()[1]->_buttonText(), "Refresh Info");
    // A text set by hand lasts until the function is next asked.
    live->_pInfoText("for now");
    EXPECT_EQ(live->_debugText(), "for now");
    manager.NavigateTo(live);
    // Showing the menu asks the function once and replaces the text set by hand.
    EXPECT_EQ(live->_debugText(), "call 1");
    gui().ClickAt(Cell(1));
    Pass();
    EXPECT_EQ(live->_debugText(), "call 2");
    // Reading this property calls the function again, so each read counts; the stored text checked
    // just before does not change by being read.
    EXPECT_EQ(live->_pInfoText(), "call 3");
    // The content rectangle is the text's size, plus a pixel of width.
    const platform::Vector2 size = platform::Gui::CalcSize(manager._infoTextStyle, "call 2");
    EXPECT_EQ(live->_textContentRect().width, size.x + 1);
    EXPECT_EQ(live->_textContentRect().height, size.y);

    // A custom area is drawn when no text is defined.
    auto custom = MenuWith("Custom", 0);
    Rect given;
    custom->AddInfoAreaFunction([&](const Rect& r, const platform::GuiStyle&) { given = r; });
    manager.NavigateTo(custom);
    Pass();
    // The area handed to the function is 25 px narrower than the panel, the same allowance as for
    // the button list.
    EXPECT_EQ(given.width, manager._infoTextDisplayArea().width - 25);
}

TEST_F(DebugMenuTest, APressThatChangesTheButtonListWorksOnTheButtonsDrawn) {
    VelmDebugMenuManager& manager = CreateManager();
    auto menu = std::make_shared<VelmDebugMenu>("Changing");
    // A plain pointer for the lambda: a shared one would form a ring of menu, button and lambda
    // that keeps the menu alive for good.
    VelmDebugMenu* changing = menu.get();
    int count = 0;
    menu->AddButton(std::make_shared<VelmDebugMenuButton>(
        *menu, [&] { return "Count " + std::to_string(count); },
        [&] {
            ++count;
            // Removes the very button whose action is running, and the next statement takes the
            // menu off the stack, so the pass itself has to keep both alive until it ends.
            changing->RemoveAllButtons();
            VelmDebugMenuManager::NavigateBack();
        }));
    menu->AddButton(std::make_shared<VelmDebugMenuButton>(*menu, "After", [] {}));
    manager.NavigateTo(menu);
    gui().ClickAt(Cell(1));
    menu.reset();  // the stack holds the only reference now
    Pass();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(manager._pIsOpen());
    // The drawn list was the one of the pass: the pressed button's new caption and "After".
    const auto labels = gui().Texts(Kind::Label);
    // "After" is drawn although it was removed from the menu, and the pressed button shows 1
    // because its caption is read after its action has run.
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 1, labels.begin() + 4),
              (std::vector<std::string>{"...", "Count 1", "After"}));
}

TEST_F(DebugMenuTest, AButtonWhoseMenuIsGoneDoesNothing) {
    VelmDebugMenuManager& manager = CreateManager();
    auto menu = MenuWith("Holder", 0);
    auto target = MenuWith("Gone", 0);
    menu->AddButton(std::make_shared<VelmDebugMenuButton>(*menu, target));
    // Without a caption of its own, the button takes the name of the menu it opens.
    EXPECT_EQ(menu->_debugMenuButtons()[1]->_buttonText(), "Gone");
    target.reset();  // buttons do not keep the menus they open
    manager.NavigateTo(menu);
    gui().ClickAt(Cell(1));
    Pass();
    // The press pushed nothing: "Holder" is still the only entry.
    EXPECT_EQ(manager._navigationStack_().size(), 1u);
}

TEST_F(DebugMenuTest, TwoColumnsSplitTheInformationPanel) {
    VelmDebugMenuManager& manager = CreateManager();
    auto menu = std::make_shared<VelmDebugMenu_TwoInfoColumns>("Two");
    menu->AddInfoTextFunction([] { return std::string("left"); }, [] { return std::string("right\n\rmore"); },
                              false);
    manager.NavigateTo(menu);
    const Rect info = manager._infoTextDisplayArea();
    // The panel is 1014 wide here, so each side gets 507: the left one starts at x = 5, the right
    // one at x = 512.
    EXPECT_EQ(menu->_leftSide(), Rect(info.x, info.y, info.width / 2, info.height));
    EXPECT_EQ(menu->_rightSide(), Rect(info.x + info.width / 2, info.y, info.width / 2, info.height));
    // 507 - 25 = 482 remain for the text.
    EXPECT_EQ(menu->_leftTextContentRect().width, info.width / 2 - 25);
    // Each side measures its own text, and two lines on the right are taller than one on the left.
    EXPECT_GT(menu->_rightTextContentRect().height, menu->_leftTextContentRect().height);
    Pass();
    const auto labels = gui().Texts(Kind::Label);
    EXPECT_EQ(std::vector<std::string>(labels.end() - 2, labels.end()),
              (std::vector<std::string>{"left", "right\n\rmore"}));
}

TEST_F(DebugMenuTest, F12OrThreeFingersOpenTheMenuAndF12ClosesIt) {
    VelmDebugMenuManager& manager = CreateManager();
    platform::InputSnapshot keys;
    keys.keys[static_cast<std::size_t>(platform::KeyCode::F12)] = true;
    platform::InputSnapshot threeFingers;
    threeFingers.touchCount = 3;
    const platform::InputSnapshot none;
    // Sets the input first and then runs a frame, so the manager sees exactly this snapshot during
    // its update.
    auto frame = [&](const platform::InputSnapshot& input) {
        platform::Input::Advance(input);
        Frames(1);
    };
    frame(keys);
    EXPECT_TRUE(manager._pIsOpen());
    frame(keys);  // still held: nothing more
    EXPECT_TRUE(manager._pIsOpen());
    // The key has to be released for a frame, because only the change from up to down counts as a
    // press.
    frame(none);
    frame(keys);
    EXPECT_FALSE(manager._pIsOpen());
    frame(none);
    frame(threeFingers);
    EXPECT_TRUE(manager._pIsOpen());
    frame(none);
    // Fingers were lifted in between, so this is a new touch and not a held one.
    frame(threeFingers);  // fingers open, never close
    EXPECT_TRUE(manager._pIsOpen());
    // The second touch did not push the main menu again either.
    EXPECT_EQ(manager._navigationStack_().size(), 1u);
}

}  // namespace
