/*
 * Browses live scene objects by rebuilding the page's buttons around one current transform.
 * OnPreShow refreshes the root list and then the buttons made from it; a pressed button leads
 * through SetCurrentObject, which renames the page and builds the next set, or through
 * ViewComponent, which hands a component to the inspector menu. The root list is one static vector
 * shared by all instances and filled only by RefreshRootObjects, so it may hold objects destroyed
 * since; weak references let the button code skip those.
 */
#include "framework/debug/VelmDebugMenu_SceneHierarchy.h"

#include <algorithm>
#include <cctype>

#include "framework/debug/VelmDebugMenuButton.h"
#include "framework/debug/VelmDebugMenuManager.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Scene.h"

namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Transform;

std::vector<Ref<SceneObject>>& Roots() {
    static std::vector<Ref<SceneObject>> roots;
    return roots;
}
// Nothing reads this constant; its initialiser runs at start-up to register the clearing of the
// roots. Keeping the list inside Roots() makes it usable whatever order static objects are built
// in.
[[maybe_unused]] const bool rootsResetRegistered = platform::StaticReset::Register([] { Roots().clear(); });

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for most negative values, which a plain char can hold for bytes
        // above 127, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

bool ShownInTools(const SceneObject& object) {
    const platform::HideFlags flags = object.hideFlags();
    // Compares the whole flag value, so an object with any other setting is still listed.
    return flags != platform::HideFlags::NotEditable && flags != platform::HideFlags::HideAndDontSave;
}

}  // namespace

VelmDebugMenu_SceneHierarchy::VelmDebugMenu_SceneHierarchy()
    : VelmDebugMenu(MENU_NAME), _menuName(MENU_NAME) {
    _componentMenu = std::make_shared<VelmDebugMenu_SystemObject>();
}

Transform* VelmDebugMenu_SceneHierarchy::_pCurrObj() const {
    return _currObj.get();
}

const std::vector<Ref<SceneObject>>& VelmDebugMenu_SceneHierarchy::_rootObjects() {
    return Roots();
}

void VelmDebugMenu_SceneHierarchy::OnPreShow() {
    RefreshRootObjects();
    RefreshButtons();
}

void VelmDebugMenu_SceneHierarchy::RefreshRootObjects() {
    std::vector<Ref<SceneObject>>& roots = Roots();
    roots.clear();
    for (const platform::Object* object : platform::Object::AllObjects()) {
        const auto* sceneObject = dynamic_cast<const SceneObject*>(object);
        if (sceneObject == nullptr || !sceneObject->IsAlive() || !ShownInTools(*sceneObject)) continue;
        const platform::Scene* scene = sceneObject->scene();
        if (scene == nullptr || !scene->isLoaded() || sceneObject->parent() != nullptr) continue;
        roots.emplace_back(const_cast<SceneObject*>(sceneObject));
    }
    // Names equal apart from case, such as Light and light, keep the order in which AllObjects
    // gave them.
    std::stable_sort(roots.begin(), roots.end(), [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
        return LessIgnoringCase(a->name(), b->name());
    });
}

std::string VelmDebugMenu_SceneHierarchy::FullPath(const SceneObject& object) {
    std::string path = object.name();
    // Each step puts the parent's name in front: Gun, then Player/Gun, then World/Player/Gun.
    for (const SceneObject* up = object.parent(); up != nullptr; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

void VelmDebugMenu_SceneHierarchy::AddOwnButton(std::shared_ptr<VelmDebugMenuButton> button) {
    // The copy must be stored before the move empties the pointer. This list lets RefreshButtons
    // remove just the buttons added here and leave others on the page.
    _myButtons.push_back(button);
    AddButton(std::move(button));
}

void VelmDebugMenu_SceneHierarchy::RefreshButtons() {
    for (const auto& button : _myButtons)
        RemoveButton(button);
    _myButtons.clear();
    if (_currObj.HasIdentity() && !_currObj) {
        // The object went away while browsed: back to the roots.
        _currObj.Reset();
        RefreshMenuName();
    }

    Transform* current = _currObj.get();
    if (current == nullptr) {
        for (const Ref<SceneObject>& root : Roots()) {
            if (!root) continue;
            AddOwnButton(std::make_shared<VelmDebugMenuButton>(*this, root->name(), [this, root] {
                if (root) SetCurrentObject(&root->transform());
            }));
        }
        return;
    }

    const Ref<SceneObject> object(&current->sceneObject());
    auto active = std::make_shared<VelmDebugMenuButton>(
        *this, [object] { return object && object->activeSelf() ? BUTTON_LABEL_ON : BUTTON_LABEL_OFF; },
        [object, this] {
            if (!object) return;
            object->SetActive(!object->activeSelf());
            for (const auto& button : _myButtons)
                button->RefreshButtonText();
        });
    AddOwnButton(active);

    const Ref<Transform> self(current);
    AddOwnButton(std::make_shared<VelmDebugMenuButton>(*this, PARENT_BUTTON_LABEL, [this, self] {
        // A root object has no parent, so this passes null and brings back the root list.
        if (self) SetCurrentObject(self->parent());
    }));
    for (const auto& child : object->children()) {
        const Ref<Transform> childTransform(&child->transform());
        AddOwnButton(std::make_shared<VelmDebugMenuButton>(*this, child->name(), [this, childTransform] {
            if (childTransform) SetCurrentObject(childTransform.get());
        }));
    }
    for (const auto& component : object->components()) {
        if (!component->IsAlive()) continue;
        const Ref<platform::Component> target(component.get());
        AddOwnButton(std::make_shared<VelmDebugMenuButton>(*this, "# " + component->GetType().simpleName(),
                                                           [this, target] {
                                                               if (target) ViewComponent(*target);
                                                           }));
    }
}

void VelmDebugMenu_SceneHierarchy::RefreshMenuName() {
    const Transform* current = _currObj.get();
    _debugMenuName_ = current == nullptr ? _menuName : _menuName + ": " + FullPath(current->sceneObject());
}

void VelmDebugMenu_SceneHierarchy::SetCurrentObject(Transform* obj) {
    // Null alone does not mean that the root list is showing: get() is also null for a destroyed
    // current object. HasIdentity tells the two apart, so going to the roots from a destroyed
    // object still rebuilds the name and buttons.
    if (obj == _currObj.get() && (obj != nullptr || !_currObj.HasIdentity())) return;
    _currObj = obj;
    RefreshMenuName();
    RefreshButtons();
    RecalculateSizes();
}

void VelmDebugMenu_SceneHierarchy::ViewComponent(platform::Component& component) {
    // Emptying the history first makes the component its starting entry, without a back button,
    // and keeps SetTarget from ignoring a component whose path equals the one on top.
    _componentMenu->Reset();
    _componentMenu->SetTarget(FullPath(component.sceneObject()) + "/" + component.GetType().simpleName(),
                              VelmDebugMenu_SystemObject::InspectedType::Of(component.GetType()),
                              platform::Value(&component));
    if (VelmDebugMenuManager::_pExists()) VelmDebugMenuManager::_pInstance()->NavigateTo(_componentMenu);
}
