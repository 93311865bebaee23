/*
 * Turns a press into an action or a move to another menu. The other constructors go through the
 * first one, which takes the id from the menu; DrawGui then asks the manager for the button's
 * place, handles the press and draws the caption in one call.
 */
#include "framework/debug/VelmDebugMenuButton.h"

#include "framework/debug/VelmDebugMenuManager.h"
#include "platform/gui/Gui.h"

VelmDebugMenuButton::VelmDebugMenuButton(VelmDebugMenu& parentMenu)
    : _parentMenu(&parentMenu), _buttonId(parentMenu.GenerateButtonId()) {}

VelmDebugMenuButton::VelmDebugMenuButton(VelmDebugMenu& parentMenu, std::string buttonText, Action onPress)
    : VelmDebugMenuButton(parentMenu) {
    _buttonText_ = std::move(buttonText);
    _onPress = std::move(onPress);
}

VelmDebugMenuButton::VelmDebugMenuButton(VelmDebugMenu& parentMenu,
                                         std::function<std::string()> getButtonText, Action onPress)
    : VelmDebugMenuButton(parentMenu) {
    _getButtonText = std::move(getButtonText);
    _onPress = std::move(onPress);
    // Fetched at once so the caption is not blank if it is read before the menu is first shown.
    RefreshButtonText();
}

VelmDebugMenuButton::VelmDebugMenuButton(VelmDebugMenu& parentMenu,
                                         const std::shared_ptr<VelmDebugMenu>& navigateToOnPress)
    : VelmDebugMenuButton(parentMenu) {
    _navigateToOnPress_ = navigateToOnPress;
    if (navigateToOnPress) _buttonText_ = navigateToOnPress->_debugMenuName();
}

void VelmDebugMenuButton::RefreshButtonText() {
    if (_getButtonText) _buttonText_ = _getButtonText();
}

std::string VelmDebugMenuButton::ToString() const {
    return _buttonId + " [VelmDebugMenuButton]";
}

void VelmDebugMenuButton::DrawGui(int buttonIndex) {
    if (!VelmDebugMenuManager::_pExists()) return;
    VelmDebugMenuManager& manager = *VelmDebugMenuManager::_pInstance();
    const platform::Rect rect = manager.GetButtonPosition(buttonIndex, *_parentMenu);
    if (platform::Gui::Button(rect, "")) {
        // An action takes precedence over a target menu. Locking the target keeps it alive while
        // it is being opened.
        if (_onPress)
            _onPress();
        else if (std::shared_ptr<VelmDebugMenu> target = _navigateToOnPress_.lock())
            manager.NavigateTo(target);
        // Read again before the label is drawn, so a toggle shows its new state in the same pass.
        RefreshButtonText();
    }
    platform::Gui::Label(rect, _buttonText_, manager._buttonTextStyle);
}
