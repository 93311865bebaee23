/*
 * Runs the debug menu from launch input to drawing. OnUpdate watches the input and opens or closes
 * the menu; opening rebuilds the main menu from the process-wide root list and pushes it, buttons
 * push further menus, and going back pops them. OnGui draws only the top of that stack. Layout
 * turns configured fractions into pixels and scales fonts from the sizes OnInitialise recorded, so
 * initialisation has to come before any layout.
 */
#include "framework/debug/VelmDebugMenuManager.h"

#include <algorithm>
#include <cmath>

#include "framework/debug/BuiltInDebugMenus.h"
#include "framework/debug/VelmDebugMenuButton.h"
#include "platform/device/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/scene/Time.h"

// Each name is given as a string beside its member, so renaming a member leaves the published name
// as it was.
void VelmDebugMenuManager::Reflect(platform::TypeBuilder<VelmDebugMenuManager>& type) {
    type.Field("_titleArea", &VelmDebugMenuManager::_titleArea)
        .Field("_infoDisplayArea", &VelmDebugMenuManager::_infoDisplayArea)
        .Field("_buttonArea", &VelmDebugMenuManager::_buttonArea)
        .Field("_buttonColoumns", &VelmDebugMenuManager::_buttonColoumns)
        .Field("_buttonRows", &VelmDebugMenuManager::_buttonRows)
        .Field("_addBuiltInMenus", &VelmDebugMenuManager::_addBuiltInMenus)
        .Field("_buttonSpacing", &VelmDebugMenuManager::_buttonSpacing)
        .Field("_scrollBarWidth", &VelmDebugMenuManager::_scrollBarWidth)
        .Field("_titleTextStyle", &VelmDebugMenuManager::_titleTextStyle)
        .Field("_infoTextStyle", &VelmDebugMenuManager::_infoTextStyle)
        .Field("_buttonTextStyle", &VelmDebugMenuManager::_buttonTextStyle)
        .Field("_debugMenuSkin", &VelmDebugMenuManager::_debugMenuSkin)
        .Field("_backgroundColour", &VelmDebugMenuManager::_backgroundColour);
}
VELM_DEFINE_TYPE(VelmDebugMenuManager, "VelmDebugMenuManager")

namespace {
// A function-local static is built on first use, so another system's static initialiser can
// register a menu whatever order the source files are initialised in.
std::vector<std::shared_ptr<VelmDebugMenu>>& RootMenus() {
    static std::vector<std::shared_ptr<VelmDebugMenu>> menus;
    return menus;
}
// Clears the list in place, so references returned by _rootMenus() stay valid while iterators into
// it do not.
const bool rootMenusResetRegistered = platform::StaticReset::Register([] { RootMenus().clear(); });
}  // namespace

// --- root menus ---

const std::vector<std::shared_ptr<VelmDebugMenu>>& VelmDebugMenuManager::_rootMenus() {
    (void)rootMenusResetRegistered;
    return RootMenus();
}

// Null is refused because the name searches below dereference each entry. Duplicates are judged by
// object, not name: the same menu registered twice is listed once, but two menus with one name are
// both kept.
void VelmDebugMenuManager::RegisterRootDebugMenu(const std::shared_ptr<VelmDebugMenu>& newRootMenu) {
    if (!newRootMenu) return;
    auto& menus = RootMenus();
    if (std::find(menus.begin(), menus.end(), newRootMenu) == menus.end()) menus.push_back(newRootMenu);
}

// Removes only the first menu of that name; an unknown name changes nothing.
void VelmDebugMenuManager::UnregisterRootDebugMenu(const std::string& menuName) {
    auto& menus = RootMenus();
    auto it = std::find_if(menus.begin(), menus.end(),
                           [&](const auto& m) { return m->_debugMenuName() == menuName; });
    if (it != menus.end()) menus.erase(it);
}

// The pointer is only compared, not dereferenced. Erasing drops the list's share, so a menu that
// is open at the time lives on through the navigation stack.
void VelmDebugMenuManager::UnregisterRootDebugMenu(const VelmDebugMenu* rootMenu) {
    auto& menus = RootMenus();
    auto it = std::find_if(menus.begin(), menus.end(), [&](const auto& m) { return m.get() == rootMenu; });
    if (it != menus.end()) menus.erase(it);
}

bool VelmDebugMenuManager::HasRootDebugMenu(const std::string& menuName) {
    const auto& menus = RootMenus();
    return std::any_of(menus.begin(), menus.end(),
                       [&](const auto& m) { return m->_debugMenuName() == menuName; });
}

// --- navigation ---

void VelmDebugMenuManager::NavigateBack() {
    if (_pExists()) _pInstance()->NavigateToPrevious();
}

// The push has to come first: ShowMenu finds the depth by searching the stack and would pass -1
// for a menu not yet on it. The menu underneath gets no Hide call.
void VelmDebugMenuManager::NavigateTo(const std::shared_ptr<VelmDebugMenu>& newDebugMenu) {
    if (!newDebugMenu) return;
    _navigationStack.push_back(newDebugMenu);
    ShowMenu(*newDebugMenu, false);
}

// The local copy of the pointer keeps the menu alive past the pop. Hide runs while the menu is
// still on the stack, so _pIsOpen() is still true during it, even for the last menu.
void VelmDebugMenuManager::NavigateToPrevious() {
    if (_navigationStack.empty()) return;
    const std::shared_ptr<VelmDebugMenu> top = _navigationStack.back();
    top->Hide();
    _navigationStack.pop_back();
    if (!_navigationStack.empty()) ShowMenu(*_navigationStack.back(), true);
}

void VelmDebugMenuManager::ShowMenu(VelmDebugMenu& menu, bool) {
    auto it = std::find_if(_navigationStack.begin(), _navigationStack.end(),
                           [&](const auto& m) { return m.get() == &menu; });
    menu.Show(it == _navigationStack.end() ? -1 : static_cast<int>(it - _navigationStack.begin()));
}

void VelmDebugMenuManager::HideMenu(VelmDebugMenu& menu, bool isNavigateBack) {
    if (isNavigateBack) menu.Hide();
}

void VelmDebugMenuManager::OnShow() {
    RebuildMainMenu();
    NavigateTo(_mainMenu_);
}

// Unwinds one level at a time, so the menus in between are shown again on the way: closing three
// open menus makes three Hide calls and two Show calls.
void VelmDebugMenuManager::CloseAll() {
    while (!_navigationStack.empty())
        NavigateToPrevious();
}

void VelmDebugMenuManager::RebuildMainMenu() {
    if (!_mainMenu_) _mainMenu_ = std::make_shared<VelmDebugMenu>(MAIN_MENU_NAME);
    // The main menu object is reused between openings, so without this each opening would add the
    // same buttons again.
    _mainMenu_->RemoveAllButtons();
    // The profiler toggle belongs to the built-in main menu, so it is left out when
    // _addBuiltInMenus is off and the main menu is a plain one.
    if (dynamic_cast<VelmDebugMenu_MainMenu*>(_mainMenu_.get()) != nullptr)
        _mainMenu_->AddButton(std::make_shared<VelmDebugMenuButton>(
            *_mainMenu_, &VelmDebugMenu_MainMenu::ProfilerCaption, &VelmDebugMenu_MainMenu::ToggleProfiler));
    // Buttons follow registration order. They hold their menus weakly, so the root list or another
    // owner has to keep a menu alive for its button to work.
    for (const auto& root : RootMenus())
        _mainMenu_->AddButton(std::make_shared<VelmDebugMenuButton>(*_mainMenu_, root));
}

// --- layout ---

float VelmDebugMenuManager::GetButtonWidth(const VelmDebugMenu& menu) const {
    const auto columns = static_cast<float>(menu._pColumnCount());
    // There is a gap on both sides of each button, hence one more gap than columns: an area 635
    // wide with 6 columns and spacing 5 gives (635 - 35) / 6 = 100.
    return (_menuButtonArea_.width - _buttonSpacing * (columns + 1)) / columns;
}

float VelmDebugMenuManager::GetButtonHeight(const VelmDebugMenu& menu) const {
    const auto rows = static_cast<float>(menu._pRowCount());
    return (_menuButtonArea_.height - _buttonSpacing * (rows + 1)) / rows;
}

platform::Rect VelmDebugMenuManager::GetButtonPosition(int position, const VelmDebugMenu& menu) const {
    const int columns = menu._pColumnCount();
    const float w = GetButtonWidth(menu), h = GetButtonHeight(menu);
    // Fills row by row, measured from the grid's own corner since the area's x and y are not
    // added. With 6 columns, spacing 5 and buttons of 100 by 50, index 8 is column 2 of row 1, at
    // x = 5 + 105 * 2 = 215 and y = 5 + 55 = 60. Indexes beyond the configured rows carry on below
    // the area.
    return platform::Rect(_buttonSpacing + (w + _buttonSpacing) * static_cast<float>(position % columns),
                          _buttonSpacing + (h + _buttonSpacing) * static_cast<float>(position / columns), w,
                          h);
}

platform::Rect VelmDebugMenuManager::DecimaltoScreenRect(const platform::Rect& decimalRect) {
    const auto w = static_cast<float>(platform::Screen::width());
    const auto h = static_cast<float>(platform::Screen::height());
    return platform::Rect(decimalRect.x * w, decimalRect.y * h, decimalRect.width * w,
                          decimalRect.height * h);
}

void VelmDebugMenuManager::RecalculateMenuSizes() {
    const auto W = static_cast<float>(platform::Screen::width());
    const auto H = static_cast<float>(platform::Screen::height());
    _menuTitleArea_ = DecimaltoScreenRect(_titleArea);
    _menuInfoDisplayArea_ = DecimaltoScreenRect(_infoDisplayArea);
    _menuButtonArea_ = DecimaltoScreenRect(_buttonArea);
    // The padding is in real pixels and is not scaled with the display; it comes off both sides,
    // so a panel 400 wide leaves 390 for text.
    _infoTextDisplayArea_ = platform::Rect(_menuInfoDisplayArea_.x + TEXT_AREA_PADDING,
                                           _menuInfoDisplayArea_.y + TEXT_AREA_PADDING,
                                           _menuInfoDisplayArea_.width - 2 * TEXT_AREA_PADDING,
                                           _menuInfoDisplayArea_.height - 2 * TEXT_AREA_PADDING);
    // Scales from the recorded sizes, not the current fontSize, which this function overwrites;
    // otherwise each resize would compound. A size of 20 on 1080 rows gives 20 * 1.40625 = 28.125,
    // floored to 28, and returns to 20 at 768 rows.
    const float scale = H / 768.0f;
    _titleTextStyle.fontSize = static_cast<int>(std::floor(scale * _titleTextFontHeight));
    _infoTextStyle.fontSize = static_cast<int>(std::floor(scale * _infoTextFontHeight));
    _buttonTextStyle.fontSize = static_cast<int>(std::floor(scale * _buttonTextFont));
    const float bar = std::floor(scale * _scrollBarWidth);
    _debugMenuSkin.verticalScrollbar.fixedWidth = bar;
    _debugMenuSkin.verticalScrollbarThumb.fixedWidth = bar;
    _debugMenuSkin.horizontalScrollbar.fixedHeight = bar;
    _debugMenuSkin.horizontalScrollbarThumb.fixedHeight = bar;
    const float slider = std::floor(scale * (_scrollBarWidth - 2));
    _debugMenuSkin.verticalSlider.fixedWidth = slider;
    _debugMenuSkin.verticalSliderThumb.fixedWidth = slider;
    _debugMenuSkin.horizontalSlider.fixedHeight = slider;
    _debugMenuSkin.horizontalSliderThumb.fixedHeight = slider;
    // Comes after the areas and styles so that menus can read the new values. Menus that are not
    // open get no call here.
    for (const auto& menu : _navigationStack)
        menu->RecalculateSizes();
    _lastScreenWidth = W;
    _lastScreenHeight = H;
}

// --- start-up, input and drawing ---

void VelmDebugMenuManager::OnInitialise() {
    _monoSpaceFont = MONOSPACE_FONT_NAME;
    _infoTextStyle.font = _monoSpaceFont;
    _mainMenu_ = std::make_shared<VelmDebugMenu>(MAIN_MENU_NAME);
    // Replaces the plain main menu made above, so take a pointer to the main menu only after this.
    if (_addBuiltInMenus) AddBuiltInMenus();
    _blackPixel_ = std::make_unique<platform::Texture2D>(1, 1);
    _blackPixel_->SetPixel(0, 0, platform::Color::black);
    _blackPixel_->Apply();
    // Records the configured sizes before RecalculateMenuSizes overwrites them; swapping the two
    // would scale from the initial -1.
    _titleTextFontHeight = static_cast<float>(_titleTextStyle.fontSize);
    _infoTextFontHeight = static_cast<float>(_infoTextStyle.fontSize);
    _buttonTextFont = static_cast<float>(_buttonTextStyle.fontSize);
    RecalculateMenuSizes();
}

void VelmDebugMenuManager::AddBuiltInMenus() {
    _mainMenu_ = std::make_shared<VelmDebugMenu_MainMenu>();
    RegisterRootDebugMenu(std::make_shared<VelmDebugMenu_SystemInfo>());
    RegisterRootDebugMenu(std::make_shared<VelmDebugMenu_BuildInfo>());
    RegisterRootDebugMenu(std::make_shared<VelmDebugMenu_SceneHierarchy>());
    RegisterRootDebugMenu(VelmDebugMenu_SceneLoader::Create());
    RegisterRootDebugMenu(std::make_shared<VelmDebugMenu_AssetReport>());
}

bool VelmDebugMenuManager::IsMenuLaunchInputHeld_Keyboard() const {
    return platform::Input::GetKey(platform::KeyCode::F12);
}

bool VelmDebugMenuManager::IsMenuLaunchInputHeld_TouchScreen() const {
    // Exactly three touches: a fourth finger ends the hold, which resets the timer and allows
    // another launch.
    return platform::Input::touchCount() == 3;
}

bool VelmDebugMenuManager::IsMenuLaunchInputHeld_AppleTV() const {
    return platform::Input::gyroEnabled() && platform::Input::gyroGravity().z > 0.866f;
}

void VelmDebugMenuManager::OnEnable() {
    // The bound delegate is kept so that OnDisable can remove the same one.
    _onGui = platform::Delegate<void()>::Bind(this, &VelmDebugMenuManager::OnGui);
    platform::Gui::onGui() += _onGui;
}

void VelmDebugMenuManager::OnDisable() {
    platform::Gui::onGui() -= _onGui;
}

void VelmDebugMenuManager::OnUpdate() {
    const bool held = IsMenuLaunchInputHeld_Keyboard() || IsMenuLaunchInputHeld_TouchScreen();
    if (!held) {
        _menuTimer = 0;
        _launchHandled = false;
        return;
    }
    // Unscaled time lets the menu open while the game's time scale is 0.
    _menuTimer += platform::Time::unscaledDeltaTime();
    // One open (or, with the key, close) per hold.
    if (_launchHandled || _menuTimer < HOLD_TIME_TO_SHOW_MENU) return;
    _launchHandled = true;
    // Touch can only open the menu. While it is open, a three-finger hold is marked as handled and
    // changes nothing; only the key closes it.
    if (!_pIsOpen())
        OnShow();
    else if (IsMenuLaunchInputHeld_Keyboard())
        CloseAll();
}

void VelmDebugMenuManager::OnGui() {
    if (_navigationStack.empty()) return;
    // Both sides are the same conversion from the display size, so exact float comparison works.
    // The stored values start at -1, which no real display size matches.
    if (static_cast<float>(platform::Screen::width()) != _lastScreenWidth ||
        static_cast<float>(platform::Screen::height()) != _lastScreenHeight)
        RecalculateMenuSizes();
    // The skin is global to the GUI, so it is saved here and put back after drawing to keep the
    // debug look out of other GUI code.
    const platform::GuiSkin skin = platform::Gui::skin();
    platform::Gui::skin(_debugMenuSkin);
    platform::GuiStyle panel;
    panel.background = _backgroundColour;
    for (const platform::Rect* area : {&_menuTitleArea_, &_menuInfoDisplayArea_, &_menuButtonArea_})
        platform::Gui::Box(*area, "", panel);
    // Kept alive while it draws, whatever its buttons do to the stack.
    const std::shared_ptr<VelmDebugMenu> menu = _navigationStack.back();
    // A button pressed in here may push or pop menus, but this pass finishes with the menu picked
    // above; the new top is drawn from the next pass.
    menu->DrawGui();
    platform::Gui::skin(skin);
}
