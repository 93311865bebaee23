#pragma once
// "SCENE HIERARCHY": a browser of the live scene objects. Without a current object it lists the
// root objects of the loaded scenes by name; with one it shows its active switch, "^" to the
// parent, its children and its components, which open the inspector. Objects are held by weak
// reference: browsing keeps nothing alive, a destroyed current object gives the root list on the
// next refresh, and a button pressed for an object destroyed meanwhile does nothing.

#include <memory>
#include <string>
#include <vector>

#include "framework/debug/VelmDebugMenu.h"
#include "framework/debug/VelmDebugMenu_SystemObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

class VelmDebugMenu_SceneHierarchy : public VelmDebugMenu {
  public:
    static constexpr const char* LOG_TAG = "[VelmDebugMenu_SceneHierarchy] ";
    static constexpr const char* MENU_NAME = "SCENE HIERARCHY";
    static constexpr const char* PARENT_BUTTON_LABEL = "^";
    static constexpr const char* BUTTON_LABEL_ON = "[ON]";
    static constexpr const char* BUTTON_LABEL_OFF = "[OFF]";

    VelmDebugMenu_SceneHierarchy();

    platform::Transform* _pCurrObj() const;
    void _pCurrObj(platform::Transform* value) { SetCurrentObject(value); }

    void OnPreShow() override;
    // Every live scene object of a loaded scene without a parent, unless hidden from tools
    // (not editable, or hidden and not saved), sorted by name ignoring case.
    static void RefreshRootObjects();
    static const std::vector<platform::Ref<platform::SceneObject>>& _rootObjects();
    void RefreshButtons();
    void SetCurrentObject(platform::Transform* obj);
    void ViewComponent(platform::Component& component);

    // The names from the root down, joined by "/".
    static std::string FullPath(const platform::SceneObject& object);
    const std::shared_ptr<VelmDebugMenu_SystemObject>& _pComponentMenu() const { return _componentMenu; }

  private:
    void RefreshMenuName();
    void AddOwnButton(std::shared_ptr<VelmDebugMenuButton> button);

    std::string _menuName;
    platform::Ref<platform::Transform> _currObj;
    std::vector<std::shared_ptr<VelmDebugMenuButton>> _myButtons;
    std::shared_ptr<VelmDebugMenu_SystemObject> _componentMenu;
};
