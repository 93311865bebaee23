/*
 * Models one page of the debug menu and a variant that carries a second text. The manager calls
 * Show with the page's place on its stack, then DrawGui on the top page in each GUI pass, and Hide
 * when the page is left by going back. Buttons are held through shared pointers and refer back to
 * the page by raw pointer, so the page has to outlive any use of them. Derived pages change
 * behaviour through the virtual functions and the protected state.
 */
#pragma once
// One page of the on-screen debug menu: a title, a grid of buttons (the first, "...", goes back
// one level) and an information area showing text produced on demand by a function, or drawn
// by a callback. Menus are plain objects shared between whoever builds them, the manager's
// navigation stack and the buttons that open them.
//
// Menu texts break lines with NEW_LINE ("\n\r").
//
// It answers d-pad navigation as a screen with fixed answers; nothing navigates it with a d-pad.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/SimpleIntegerIdGenerator.h"
#include "framework/ui/DpadUI.h"
#include "platform/core/Event.h"
#include "platform/gui/GuiStyle.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

// Only declared here because the button's header includes this one: the button derives from
// IDpadUIButton, which is nested in the menu class.
class VelmDebugMenuButton;

class VelmDebugMenu : public VelmEngine::DpadUI::IScreen {
  public:
    static inline const std::string NEW_LINE = "\n\r";
    static inline const std::string TAB = "\t";
    static inline const std::string DOUBLE_TAB = "\t\t";

    using DDrawInfoAreaGUI =
        std::function<void(const platform::Rect& infoAreaRect, const platform::GuiStyle& guiStyle)>;
    using TextFunction = std::function<std::string()>;

    class IDpadUIButton : public VelmEngine::DpadUI::IElement {
      public:
        virtual VelmDebugMenu* _pMenu() const = 0;
        virtual const std::string& _pButtonId() const = 0;
        virtual void SetRect(const platform::Rect& rect) = 0;
    };

    explicit VelmDebugMenu(std::string menuName);
    ~VelmDebugMenu() override;
    // Buttons keep a raw pointer to the menu they were made for, so a copied menu would share
    // buttons that still lay themselves out against the original. Deleting the copy also rules out
    // moving.
    VelmDebugMenu(const VelmDebugMenu&) = delete;
    VelmDebugMenu& operator=(const VelmDebugMenu&) = delete;

    void AddButton(std::shared_ptr<VelmDebugMenuButton> newButton);
    void RemoveButton(const std::shared_ptr<VelmDebugMenuButton>& button);
    void RemoveAllButtons();
    std::shared_ptr<VelmDebugMenuButton> FindButtonByNavigateTo(const VelmDebugMenu* navigateToMenu) const;
    void AddInfoTextFunction(TextFunction textAreaFunction, bool addTextRefreshButton = true);
    void AddInfoAreaFunction(DDrawInfoAreaGUI drawInfoAreaGUI);

    // The text function's result now, or none without a function.
    std::optional<std::string> _pInfoText() const;
    // Shows `value` until the next refresh that has a function.
    void _pInfoText(const std::string& value);

    // The manager passes the menu's index in its stack: 0 for the first menu opened, 1 for one
    // opened from there, and -1 for a menu that is not on the stack.
    void Show(int menuDepth);
    void Hide();

    // The manager divides by the column and row counts to size a button, and takes the button
    // index modulo the columns, so neither may be 0.
    int _pColumnCount() const;
    int _pRowCount() const;
    bool _pIsShowing() const { return _isShowing; }
    bool _pIsSingleColumn() const { return _isSingleColumn; }
    void _pIsSingleColumn(bool value) { _isSingleColumn = value; }

    // Called from the button's constructor, so a button takes an id when it is made, even if it is
    // not added afterwards.
    std::string GenerateButtonId();
    void RefreshButtonRect();

    virtual void DrawGui();
    // The manager calls this on each open menu, not just the visible one, after it has updated its
    // own areas and font sizes.
    virtual void RecalculateSizes();
    virtual void OnPreShow() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void RefreshText();
    virtual void DrawButtons();
    virtual void DrawInfoText();

    void OnRenderDpadUIButton(IDpadUIButton*, const platform::Rect&) {}
    void OnRemoveDpadUIButton(IDpadUIButton*) {}

    platform::Event<VelmDebugMenu*>& _onShown() { return _onShownEvent; }
    platform::Event<VelmDebugMenu*>& _onHidden() { return _onHiddenEvent; }

    // DpadUI::IScreen
    int _pElementCount() const override { return 0; }
    VelmEngine::DpadUI::IElement* GetElement(int) const override { return nullptr; }
    VelmEngine::DpadUI::IElement* _pInitialFocusElement() const override { return nullptr; }
    int _pDepth() const override { return _menuDepth; }
    bool _pIsBlocking() const override { return true; }
    bool _pIsScrollingHorizontal() const override { return false; }
    bool _pIsScrollingVertical() const override { return true; }
    // Sets the output to -1 as well as returning false, so a caller's variable is not left
    // uninitialised.
    bool GetBlockingElementDepth(int& blockingElementDepth) const override {
        blockingElementDepth = -1;
        return false;
    }
    void OnElementGainedFocus(VelmEngine::DpadUI::IElement*) override {}
    void OnElementLostFocus(VelmEngine::DpadUI::IElement*) override {}

    const std::string& _debugMenuName() const { return _debugMenuName_; }
    // A live reference, not a copy: adding or removing buttons can invalidate iterators into it,
    // so loop over a copy when the loop may run button actions.
    const std::vector<std::shared_ptr<VelmDebugMenuButton>>& _debugMenuButtons() const {
        return _debugMenuButtons_;
    }
    const std::string& _debugText() const { return _debugText_; }
    bool _hasTextDefined() const { return _hasTextDefined_; }
    const platform::Rect& _textContentRect() const { return _textContentRect_; }
    const platform::Rect& _buttonRect() const { return _buttonRect_; }
    int _menuDepth_() const { return _menuDepth; }

  protected:
    void AddBackButton();

    std::string _debugMenuName_;
    std::vector<std::shared_ptr<VelmDebugMenuButton>> _debugMenuButtons_;
    VelmEngine::SimpleIntegerIdGenerator _buttonIdGenerator;
    // Empty when the menu has no text function; calling an empty std::function throws, so test it
    // first.
    TextFunction _refreshTextAreaFunction;
    DDrawInfoAreaGUI _drawInfoAreaGUI;
    std::string _debugText_;
    bool _hasTextDefined_ = false;
    platform::Vector2 _infoScrollPosition;
    platform::Vector2 _buttonScrollPosition;
    platform::Rect _textContentRect_;
    platform::Rect _buttonRect_;
    bool _isShowing = false;
    platform::Event<VelmDebugMenu*> _onShownEvent;
    platform::Event<VelmDebugMenu*> _onHiddenEvent;
    bool _isSingleColumn = false;
    int _menuDepth = -1;
};

// A menu whose information area shows two texts side by side.
class VelmDebugMenu_TwoInfoColumns : public VelmDebugMenu {
  public:
    using VelmDebugMenu::AddInfoTextFunction;
    using VelmDebugMenu::VelmDebugMenu;

    // Overloads the base function of the same name, which the using-declaration above keeps
    // visible; without that, this declaration would hide the version with one text.
    void AddInfoTextFunction(TextFunction textAreaFunction, TextFunction secondTextAreaFunction,
                             bool addTextRefreshButton = true);

    void OnPreShow() override;
    void RefreshText() override;
    void DrawInfoText() override;

    const std::string& _secondColumnDebugInfo() const { return _secondColumnDebugInfo_; }
    const platform::Rect& _leftSide() const { return _leftSide_; }
    const platform::Rect& _rightSide() const { return _rightSide_; }
    const platform::Rect& _leftTextContentRect() const { return _leftTextContentRect_; }
    const platform::Rect& _rightTextContentRect() const { return _rightTextContentRect_; }

  private:
    TextFunction _secondColoumTextFunction;
    std::string _secondColumnDebugInfo_;
    bool _hasDefinedSecondColoumn = false;
    platform::Rect _leftSide_, _rightSide_;
    platform::Vector2 _leftScrollPosition;
    platform::Rect _leftTextContentRect_;
    platform::Vector2 _rightScrollPosition;
    platform::Rect _rightTextContentRect_;
};
