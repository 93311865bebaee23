#pragma once
// A button of a debug menu: it runs an action or opens another menu when pressed, under a fixed
// caption or one read from a function each time its menu is shown. Its id is its menu's name,
// "_Button_" and a number ("Main_Button_0" is the back button of "Main").
//
// A button lives on the menu it was made for; constructing one does not add it. It refers to the
// menu it opens without owning it (menus may open each other): whoever builds a menu keeps it,
// and pressing a button whose menu is gone does nothing.

#include <functional>
#include <memory>
#include <string>

#include "framework/debug/VelmDebugMenu.h"

class VelmDebugMenuButton : public VelmDebugMenu::IDpadUIButton {
  public:
    using Action = std::function<void()>;

    explicit VelmDebugMenuButton(VelmDebugMenu& parentMenu);
    VelmDebugMenuButton(VelmDebugMenu& parentMenu, std::string buttonText, Action onPress);
    VelmDebugMenuButton(VelmDebugMenu& parentMenu, std::function<std::string()> getButtonText,
                        Action onPress);
    VelmDebugMenuButton(VelmDebugMenu& parentMenu, const std::shared_ptr<VelmDebugMenu>& navigateToOnPress);

    virtual void OnShow() { RefreshButtonText(); }
    virtual void DrawGui(int buttonIndex);
    virtual std::string ToString() const;

    void RefreshButtonText();

    // IDpadUIButton
    VelmDebugMenu* _pMenu() const override { return _parentMenu; }
    const std::string& _pButtonId() const override { return _buttonId; }
    void SetRect(const platform::Rect& rect) override { _buttonRect = rect; }
    VelmEngine::DpadUI::IScreen* _pScreen() const override { return _parentMenu; }
    platform::Rect _pRect() const override { return _buttonRect; }
    int _pDepth() const override { return 0; }
    bool _pIsVisible() const override { return true; }
    void RefreshRect() override {}
    void OnGainedFocus() override {}
    void OnLostFocus() override {}

    const std::string& _buttonText() const { return _buttonText_; }
    std::shared_ptr<VelmDebugMenu> _navigateToOnPress() const { return _navigateToOnPress_.lock(); }

    // A sub-button of a button for d-pad navigation; nothing makes one here.
    class DpadUINestedButton : public VelmDebugMenu::IDpadUIButton {
      public:
        DpadUINestedButton(VelmDebugMenuButton& parentButton, const std::string& nestedId)
            : _parentButton(&parentButton), _buttonId(parentButton._pButtonId() + "_" + nestedId) {}
        VelmDebugMenu* _pMenu() const override { return _parentButton->_pMenu(); }
        const std::string& _pButtonId() const override { return _buttonId; }
        void SetRect(const platform::Rect& rect) override { _rect = rect; }
        VelmEngine::DpadUI::IScreen* _pScreen() const override { return _parentButton->_pMenu(); }
        platform::Rect _pRect() const override { return _rect; }
        int _pDepth() const override { return 0; }
        bool _pIsVisible() const override { return true; }
        void RefreshRect() override {}
        void OnGainedFocus() override {}
        void OnLostFocus() override {}

      private:
        VelmDebugMenuButton* _parentButton;
        std::string _buttonId;
        platform::Rect _rect;
    };

  private:
    // The menu owns the button and outlives it, except in the snapshot the menu draws from.
    VelmDebugMenu* _parentMenu;
    std::string _buttonId;
    std::string _buttonText_;
    std::function<std::string()> _getButtonText;
    Action _onPress;
    std::weak_ptr<VelmDebugMenu> _navigateToOnPress_;
    platform::Rect _buttonRect;
};
