#pragma once
// The on-screen debug menu over the running game: a title strip, a grid of buttons and an
// information panel, each placed as fractions of the display, with fonts and scroll bars scaled
// to the display height (sizes are as set for 768 rows). It keeps the stack of open menus (the
// last one shows) and a process-wide list of root menus that any system may register; they
// become buttons of the main menu the next time the menu opens.
//
// F12 or a three-finger touch opens the menu; pressing F12 while it is open closes it, and the
// "..." button goes back one level (closing it from the main menu).

#include <memory>
#include <string>
#include <vector>

#include "framework/core/VelmMonoSingleton.h"
#include "framework/debug/VelmDebugMenu.h"
#include "platform/core/Delegate.h"
#include "platform/gui/GuiSkin.h"
#include "platform/gui/GuiStyle.h"
#include "platform/math/Rect.h"
#include "platform/scene/Texture2D.h"

class VelmDebugMenuManager : public VelmMonoSingleton<VelmDebugMenuManager> {
    VELM_OBJECT(VelmDebugMenuManager, VelmMonoSingleton<VelmDebugMenuManager>)

  public:
    static constexpr const char* LOG_TAG = "[VelmDebugMenuManager] ";
    static constexpr const char* DEBUG_MENU_VERSION = "1.0";
    static constexpr float HOLD_TIME_TO_SHOW_MENU = 0.0003f;
    static constexpr float TEXT_AREA_PADDING = 5.0f;
    static constexpr const char* DPADUI_BUTTON_NAME_DEFAULT = "Submit";
    static constexpr const char* DPADUI_BUTTON_NAME = "Submit";
    static constexpr const char* MONOSPACE_FONT_NAME = "Droid Sans Mono";
    static constexpr const char* MAIN_MENU_NAME = "Debug Menu";
    // Grid size when there is no manager.
    static constexpr int BUTTON_COLUMNS_DEFAULT = 6;
    static constexpr int BUTTON_ROWS_DEFAULT = 4;

    // Scene configuration: fractions of the display, pixels at 768 rows.
    platform::Rect _titleArea;
    platform::Rect _infoDisplayArea;
    platform::Rect _buttonArea;
    int _buttonColoumns = BUTTON_COLUMNS_DEFAULT;
    int _buttonRows = BUTTON_ROWS_DEFAULT;
    // Build the menus every title gets (main, system and build information, scene hierarchy,
    // scene loader, asset report).
    bool _addBuiltInMenus = true;
    float _buttonSpacing = 5;
    float _scrollBarWidth = 20;
    platform::GuiStyle _titleTextStyle;
    platform::GuiStyle _infoTextStyle;
    platform::GuiStyle _buttonTextStyle;
    platform::GuiSkin _debugMenuSkin = platform::GuiSkin::Default();
    // Behind the title, the information panel and the button grid, so they read over the game.
    platform::Color _backgroundColour = platform::Color(0, 0, 0, 0.7f);

    static void RegisterRootDebugMenu(const std::shared_ptr<VelmDebugMenu>& newRootMenu);
    static void UnregisterRootDebugMenu(const std::string& menuName);
    static void UnregisterRootDebugMenu(const VelmDebugMenu* rootMenu);
    static bool HasRootDebugMenu(const std::string& menuName);
    static const std::vector<std::shared_ptr<VelmDebugMenu>>& _rootMenus();
    static void NavigateBack();

    void NavigateTo(const std::shared_ptr<VelmDebugMenu>& newDebugMenu);
    // Hides the visible menu and shows the one below; with one menu open this closes the debug
    // menu, and with none it does nothing.
    void NavigateToPrevious();
    void ShowMenu(VelmDebugMenu& menu, bool isNavigateBack);
    void HideMenu(VelmDebugMenu& menu, bool isNavigateBack);
    // Opens the debug menu at the main menu, rebuilt with the root menus.
    void OnShow();
    // Closes every open menu.
    void CloseAll();
    bool _pIsOpen() const { return !_navigationStack.empty(); }

    float GetButtonWidth(const VelmDebugMenu& menu) const;
    float GetButtonHeight(const VelmDebugMenu& menu) const;
    platform::Rect GetButtonPosition(int position, const VelmDebugMenu& menu) const;
    static platform::Rect DecimaltoScreenRect(const platform::Rect& decimalRect);
    void RecalculateMenuSizes();

    bool IsMenuLaunchInputHeld_Keyboard() const;
    bool IsMenuLaunchInputHeld_TouchScreen() const;
    bool IsMenuLaunchInputHeld_AppleTV() const;
    bool IsDpadUIButtonPressed(VelmDebugMenu::IDpadUIButton*) const { return false; }
    void OnRenderDpadUIButton(VelmDebugMenu::IDpadUIButton*, const platform::Rect&) {}
    void OnDpadUIButtonsChanged(VelmDebugMenu*) {}

    int _pButtonColumnCountDefault() const { return _buttonColoumns; }
    int _pButtonRowCountDefault() const { return _buttonRows; }
    const platform::Rect& _menuTitleArea() const { return _menuTitleArea_; }
    const platform::Rect& _menuInfoDisplayArea() const { return _menuInfoDisplayArea_; }
    const platform::Rect& _menuButtonArea() const { return _menuButtonArea_; }
    const platform::Rect& _infoTextDisplayArea() const { return _infoTextDisplayArea_; }
    const std::shared_ptr<VelmDebugMenu>& _mainMenu() const { return _mainMenu_; }
    const std::vector<std::shared_ptr<VelmDebugMenu>>& _navigationStack_() const { return _navigationStack; }
    const platform::Texture2D* _blackPixel() const { return _blackPixel_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  protected:
    void OnInitialise() override;

  private:
    void OnGui();
    void RebuildMainMenu();
    void AddBuiltInMenus();

    std::string _monoSpaceFont;
    platform::Rect _infoTextDisplayArea_;
    platform::Rect _menuTitleArea_;
    platform::Rect _menuInfoDisplayArea_;
    platform::Rect _menuButtonArea_;
    float _menuTimer = 0;
    bool _launchHandled = false;
    std::shared_ptr<VelmDebugMenu> _mainMenu_;
    std::vector<std::shared_ptr<VelmDebugMenu>> _navigationStack;
    std::unique_ptr<platform::Texture2D> _blackPixel_;
    float _titleTextFontHeight = -1, _infoTextFontHeight = -1, _buttonTextFont = -1;
    float _lastScreenWidth = -1, _lastScreenHeight = -1;
    platform::Delegate<void()> _onGui;
};
