/*
 * Runs one page of a debug menu: a scrolling grid of buttons beside a scrolling information panel,
 * both placed by the manager's rectangles and styles. Show resets the scroll positions, refreshes
 * text and sizes and then notifies buttons and listeners; DrawGui works from those cached values.
 * Changes to the button list refresh the grid's rectangle at once. Without a manager, layout and
 * drawing are skipped while the list, text and shown state still change. The two-column variant
 * has its own preparation, refresh and panel drawing.
 */
#include "framework/debug/VelmDebugMenu.h"

#include <algorithm>

#include "framework/debug/VelmDebugMenuButton.h"
#include "framework/debug/VelmDebugMenuManager.h"
#include "platform/gui/Gui.h"

namespace {
// Callers must handle null: a menu can be built and filled before there is a manager.
VelmDebugMenuManager* Manager() {
    return VelmDebugMenuManager::_pExists() ? VelmDebugMenuManager::_pInstance() : nullptr;
}
}  // namespace

VelmDebugMenu::VelmDebugMenu(std::string menuName) : _debugMenuName_(std::move(menuName)) {
    AddBackButton();
}

VelmDebugMenu::~VelmDebugMenu() = default;

void VelmDebugMenu::AddBackButton() {
    AddButton(
        std::make_shared<VelmDebugMenuButton>(*this, "...", [] { VelmDebugMenuManager::NavigateBack(); }));
}

// Null and a button already in the list are ignored, so a button has one position. One added while
// the menu is showing gets its OnShow here, because Show has already run.
void VelmDebugMenu::AddButton(std::shared_ptr<VelmDebugMenuButton> newButton) {
    if (!newButton) return;
    if (std::find(_debugMenuButtons_.begin(), _debugMenuButtons_.end(), newButton) !=
        _debugMenuButtons_.end())
        return;
    _debugMenuButtons_.push_back(newButton);
    RefreshButtonRect();
    if (_isShowing) newButton->OnShow();
}

// `button` may refer to an element of the list itself, as it does from RemoveAllButtons, so it
// must not be read after the erase.
void VelmDebugMenu::RemoveButton(const std::shared_ptr<VelmDebugMenuButton>& button) {
    auto it = std::find(_debugMenuButtons_.begin(), _debugMenuButtons_.end(), button);
    if (it == _debugMenuButtons_.end()) return;
    _debugMenuButtons_.erase(it);
    RefreshButtonRect();
}

void VelmDebugMenu::RemoveAllButtons() {
    while (!_debugMenuButtons_.empty())
        RemoveButton(_debugMenuButtons_.back());
    // Put back at position 0, so that an emptied menu can still be left.
    AddBackButton();
}

// Compares addresses and returns the first match in list order.
std::shared_ptr<VelmDebugMenuButton> VelmDebugMenu::FindButtonByNavigateTo(
    const VelmDebugMenu* navigateToMenu) const {
    for (const auto& button : _debugMenuButtons_)
        if (button->_navigateToOnPress().get() == navigateToMenu) return button;
    return nullptr;
}

void VelmDebugMenu::AddInfoTextFunction(TextFunction textAreaFunction, bool addTextRefreshButton) {
    _refreshTextAreaFunction = std::move(textAreaFunction);
    // The lambda holds a plain `this`, so the button must not be pressed once the menu is gone.
    if (addTextRefreshButton)
        AddButton(std::make_shared<VelmDebugMenuButton>(*this, "Refresh Info", [this] { RefreshText(); }));
}

void VelmDebugMenu::AddInfoAreaFunction(DDrawInfoAreaGUI drawInfoAreaGUI) {
    _drawInfoAreaGUI = std::move(drawInfoAreaGUI);
}

// Calls the function afresh instead of reading the cached text; having no function gives nullopt,
// which differs from an empty text.
std::optional<std::string> VelmDebugMenu::_pInfoText() const {
    if (!_refreshTextAreaFunction) return std::nullopt;
    return _refreshTextAreaFunction();
}

// Lends RefreshText a function that returns the fixed value, so the text is stored and measured in
// the usual way, then puts the old function back. If there was one, the next refresh replaces this
// value.
void VelmDebugMenu::_pInfoText(const std::string& value) {
    TextFunction previous = std::move(_refreshTextAreaFunction);
    _refreshTextAreaFunction = [value] { return value; };
    RefreshText();
    _refreshTextAreaFunction = std::move(previous);
}

void VelmDebugMenu::Show(int menuDepth) {
    // Must come before RecalculateSizes: the two-column menu sets here the halves that its
    // RefreshText measures against.
    OnPreShow();
    _isShowing = true;
    RecalculateSizes();
    // A caption function may change the list; the buttons of this moment are shown.
    const auto buttons = _debugMenuButtons_;
    for (const auto& button : buttons)
        button->OnShow();
    _menuDepth = menuDepth;
    OnShown();
    _onShownEvent.Raise(this);
}

void VelmDebugMenu::Hide() {
    _isShowing = false;
    _menuDepth = -1;
    OnHidden();
    _onHiddenEvent.Raise(this);
}

int VelmDebugMenu::_pColumnCount() const {
    if (_isSingleColumn) return 1;
    const VelmDebugMenuManager* manager = Manager();
    const int columns =
        manager != nullptr ? manager->_buttonColoumns : VelmDebugMenuManager::BUTTON_COLUMNS_DEFAULT;
    // A setting of 0 or less still leaves one column.
    return std::max(columns, 1);
}

int VelmDebugMenu::_pRowCount() const {
    const VelmDebugMenuManager* manager = Manager();
    const int rows = manager != nullptr ? manager->_buttonRows : VelmDebugMenuManager::BUTTON_ROWS_DEFAULT;
    return std::max(rows, 1);
}

std::string VelmDebugMenu::GenerateButtonId() {
    return _debugMenuName_ + "_Button_" + std::to_string(_buttonIdGenerator._pNew());
}

void VelmDebugMenu::RefreshButtonRect() {
    const VelmDebugMenuManager* manager = Manager();
    if (manager == nullptr) return;
    // Starts from position 0, even for an empty list, and grows to enclose each button: cells
    // spanning x 0 to 100 and 110 to 210 give 0 to 210.
    _buttonRect_ = manager->GetButtonPosition(0, *this);
    for (int p = 1; p < static_cast<int>(_debugMenuButtons_.size()); ++p) {
        const platform::Rect r = manager->GetButtonPosition(p, *this);
        _buttonRect_ = platform::Rect::MinMaxRect(
            std::min(_buttonRect_.xMin(), r.xMin()), std::min(_buttonRect_.yMin(), r.yMin()),
            std::max(_buttonRect_.xMax(), r.xMax()), std::max(_buttonRect_.yMax(), r.yMax()));
    }
    // Leaves room for the vertical scroll bar.
    _buttonRect_.width -= manager->_scrollBarWidth + VelmDebugMenuManager::TEXT_AREA_PADDING;
}

void VelmDebugMenu::RecalculateSizes() {
    _infoScrollPosition = platform::Vector2::zero;
    _buttonScrollPosition = platform::Vector2::zero;
    RefreshText();
    RefreshButtonRect();
}

void VelmDebugMenu::RefreshText() {
    // Once set, `_hasTextDefined_` gives text precedence over the drawing callback in
    // DrawInfoText. The text is stored before the manager is looked up, so it is kept even when it
    // cannot be measured yet.
    if (_refreshTextAreaFunction) {
        _debugText_ = _refreshTextAreaFunction();
        _hasTextDefined_ = true;
    }
    const VelmDebugMenuManager* manager = Manager();
    if (manager == nullptr) return;
    _textContentRect_ = manager->_infoTextDisplayArea();
    _textContentRect_.width -= manager->_scrollBarWidth + VelmDebugMenuManager::TEXT_AREA_PADDING;
    if (_hasTextDefined_) {
        const platform::Vector2 size = platform::Gui::CalcSize(manager->_infoTextStyle, _debugText_);
        // The measured size replaces the panel's, so text larger than the panel is reached by
        // scrolling.
        _textContentRect_.width = size.x + 1;
        _textContentRect_.height = size.y;
    }
}

void VelmDebugMenu::DrawGui() {
    const VelmDebugMenuManager* manager = Manager();
    if (manager == nullptr) return;
    platform::Gui::Label(manager->_menuTitleArea(), _debugMenuName_, manager->_titleTextStyle);
    DrawButtons();
    DrawInfoText();
}

void VelmDebugMenu::DrawButtons() {
    const VelmDebugMenuManager* manager = Manager();
    if (manager == nullptr) return;
    _buttonScrollPosition =
        platform::Gui::BeginScrollView(manager->_menuButtonArea(), _buttonScrollPosition, _buttonRect_);
    platform::Gui::enabled(true);
    // A press may change the list (or this menu's place on the stack): the buttons of this
    // moment are drawn, and kept alive, to the end.
    const auto buttons = _debugMenuButtons_;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->DrawGui(static_cast<int>(i));
    // Unused cells are drawn as faded, disabled buttons: 5 buttons in a grid of 3 by 4 leave 7
    // fillers, at positions 5 to 11. A list that fills the grid or exceeds it gets none.
    platform::Gui::enabled(false);
    const platform::Color colour = platform::Gui::color();
    platform::Color faded = colour;
    faded.a = 0.5f;
    platform::Gui::color(faded);
    const int cells = _pColumnCount() * _pRowCount();
    for (int p = static_cast<int>(buttons.size()); p < cells; ++p)
        platform::Gui::Button(manager->GetButtonPosition(p, *this), "");
    // Colour and the enabled flag are shared GUI state, so controls drawn later would inherit the
    // faded look.
    platform::Gui::color(colour);
    platform::Gui::enabled(true);
    platform::Gui::EndScrollView();
}

void VelmDebugMenu::DrawInfoText() {
    const VelmDebugMenuManager* manager = Manager();
    if (manager == nullptr) return;
    // The area and the scroll view must be closed in reverse order, whichever branch draws the
    // content.
    platform::Gui::BeginArea(manager->_infoTextDisplayArea());
    _infoScrollPosition = platform::GuiLayout::BeginScrollView(_infoScrollPosition);
    if (_hasTextDefined_) {
        platform::GuiLayout::Label(
            _debugText_, manager->_infoTextStyle,
            platform::GuiOptions::Size(_textContentRect_.width, _textContentRect_.height));
    } else if (_drawInfoAreaGUI) {
        _drawInfoAreaGUI(_textContentRect_, manager->_infoTextStyle);
    }
    platform::GuiLayout::EndScrollView();
    platform::Gui::EndArea();
}

// --- two columns ---

void VelmDebugMenu_TwoInfoColumns::AddInfoTextFunction(TextFunction textAreaFunction,
                                                       TextFunction secondTextAreaFunction,
                                                       bool addTextRefreshButton) {
    _secondColoumTextFunction = std::move(secondTextAreaFunction);
    VelmDebugMenu::AddInfoTextFunction(std::move(textAreaFunction), addTextRefreshButton);
}

// Splits the panel in two equal halves: an area at x 10 with width 400 gives sides at 10 and 210,
// each 200 wide.
void VelmDebugMenu_TwoInfoColumns::OnPreShow() {
    const VelmDebugMenuManager* manager = Manager();
    if (manager == nullptr) return;
    _leftSide_ = manager->_infoTextDisplayArea();
    _leftSide_.width /= 2;
    _rightSide_ = _leftSide_;
    _rightSide_.x += _leftSide_.width;
}

void VelmDebugMenu_TwoInfoColumns::RefreshText() {
    if (_secondColoumTextFunction) {
        _secondColumnDebugInfo_ = _secondColoumTextFunction();
        _hasDefinedSecondColoumn = true;
    }
    // Updates `_debugText_`, which is measured for the left column below, so it has to run first.
    VelmDebugMenu::RefreshText();
    const VelmDebugMenuManager* manager = Manager();
    if (manager == nullptr) return;
    // Both columns have a fixed width and take their height from the text measured at that width,
    // so longer text scrolls downwards.
    const float width =
        _leftSide_.width - (manager->_scrollBarWidth + VelmDebugMenuManager::TEXT_AREA_PADDING);
    _leftTextContentRect_ =
        platform::Rect(_leftSide_.x, _leftSide_.y, width,
                       platform::Gui::CalcHeight(manager->_infoTextStyle, _debugText_, width));
    // Shares the left side's position because DrawInfoText uses just the width and height, and
    // places the view by `_rightSide_`.
    _rightTextContentRect_ =
        platform::Rect(_leftSide_.x, _leftSide_.y, width,
                       platform::Gui::CalcHeight(manager->_infoTextStyle, _secondColumnDebugInfo_, width));
}

void VelmDebugMenu_TwoInfoColumns::DrawInfoText() {
    const VelmDebugMenuManager* manager = Manager();
    // Nothing is drawn until the first column has text, even if the second already has some.
    if (manager == nullptr || !_hasTextDefined_) return;
    // Content is placed from each view's own origin.
    auto local = [](const platform::Rect& r) { return platform::Rect(0, 0, r.width, r.height); };
    _leftScrollPosition =
        platform::Gui::BeginScrollView(_leftSide_, _leftScrollPosition, local(_leftTextContentRect_));
    platform::Gui::Label(local(_leftTextContentRect_), _debugText_, manager->_infoTextStyle);
    platform::Gui::EndScrollView();
    if (!_hasDefinedSecondColoumn) return;
    _rightScrollPosition =
        platform::Gui::BeginScrollView(_rightSide_, _rightScrollPosition, local(_rightTextContentRect_));
    platform::Gui::Label(local(_rightTextContentRect_), _secondColumnDebugInfo_, manager->_infoTextStyle);
    platform::Gui::EndScrollView();
}
