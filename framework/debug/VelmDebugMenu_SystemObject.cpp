/*
 * Inspects a value by walking through its fields or list elements, keeping the way back on three
 * stacks for path, type and value. The stacks are pushed, popped and cleared together, so equal
 * positions describe one step. Each change ends in OnTargetChanged, which rebuilds the name,
 * buttons, text and sizes. A pressed field or element button calls SetTarget, which pushes the
 * next step.
 */
#include "framework/debug/VelmDebugMenu_SystemObject.h"

#include "framework/debug/VelmDebugMenuButton.h"
#include "platform/core/Object.h"

namespace {

using platform::Value;
using platform::ValueKind;

bool IsPrimitive(const platform::ValueType* type) {
    // An unknown type counts as not primitive, so RefreshButtons still tries to list fields for
    // it.
    if (type == nullptr) return false;
    switch (type->kind) {
        case ValueKind::Bool:
        case ValueKind::Integer:
        case ValueKind::Float:
        case ValueKind::String:
        case ValueKind::Enum:
            return true;
        default:
            return false;
    }
}

// The engine object a value refers to, null for plain values and destroyed objects.
platform::Object* ObjectOf(const Value& value) {
    return const_cast<platform::Object*>(value.object());
}

}  // namespace

std::string VelmDebugMenu_SystemObject::InspectedType::Name() const {
    if (objectType != nullptr) return objectType->simpleName();
    return valueType != nullptr ? valueType->name() : std::string();
}

VelmDebugMenu_SystemObject::InspectedType VelmDebugMenu_SystemObject::InspectedType::Of(
    const platform::ValueType* valueType) {
    InspectedType type;
    type.valueType = valueType;
    // Only object values can name an engine type here; for others AddFieldButtons falls back to
    // the object's own type.
    if (valueType != nullptr && valueType->kind == ValueKind::Object && valueType->objectType)
        type.objectType = valueType->objectType();
    return type;
}

VelmDebugMenu_SystemObject::InspectedType VelmDebugMenu_SystemObject::InspectedType::Of(
    const platform::TypeInfo& objectType) {
    InspectedType type;
    type.objectType = &objectType;
    return type;
}

VelmDebugMenu_SystemObject::VelmDebugMenu_SystemObject() : VelmDebugMenu(MENU_NAME) {
    AddInfoTextFunction([this] { return GetInfoText(); });
}

std::string VelmDebugMenu_SystemObject::_pCurrentPath() const {
    return _pathStack.empty() ? std::string() : _pathStack.back();
}

const VelmDebugMenu_SystemObject::InspectedType* VelmDebugMenu_SystemObject::_pCurrentType() const {
    // Points into the stack, so the next push, pop or clear can leave it dangling; code that goes
    // on to change the target needs a copy.
    return _typeStack.empty() ? nullptr : &_typeStack.back();
}

Value VelmDebugMenu_SystemObject::_pCurrentTarget() const {
    if (_targetStack.empty()) return Value();
    const Value& top = _targetStack.back();
    // An object reference that is null or whose object was destroyed reads as an empty value, so
    // the page then shows no field or element buttons.
    if (top.type() != nullptr && top.type()->kind == ValueKind::Object && top.object() == nullptr)
        return Value();
    return top;
}

void VelmDebugMenu_SystemObject::SetTarget(const std::string& path, const InspectedType& type,
                                           const Value& target) {
    // Only the path is compared, not the value. An empty stack has an empty path, so a target
    // given an empty path is ignored there too.
    if (path == _pCurrentPath()) return;
    _pathStack.push_back(path);
    _typeStack.push_back(type);
    _targetStack.push_back(target);
    OnTargetChanged();
}

void VelmDebugMenu_SystemObject::SetTargetPrevious() {
    if (_pathStack.empty()) return;
    _pathStack.pop_back();
    _typeStack.pop_back();
    _targetStack.pop_back();
    OnTargetChanged();
}

void VelmDebugMenu_SystemObject::Reset() {
    _pathStack.clear();
    _typeStack.clear();
    _targetStack.clear();
    OnTargetChanged();
}

void VelmDebugMenu_SystemObject::OnTargetChanged() {
    RefreshMenuName();
    RefreshButtons();
    RefreshText();
    RecalculateSizes();
}

void VelmDebugMenu_SystemObject::RefreshMenuName() {
    const std::string path = _pCurrentPath();
    if (path.empty()) {
        _debugMenuName_.clear();
        return;
    }
    _debugMenuName_ = path;
    // With path World/Player and type Health the title reads World/Player (Health); an unnamed
    // type adds no brackets.
    if (const InspectedType* type = _pCurrentType(); type != nullptr && !type->Name().empty())
        _debugMenuName_ += " (" + type->Name() + ")";
}

void VelmDebugMenu_SystemObject::AddOwnButton(std::shared_ptr<VelmDebugMenuButton> button) {
    _myButtons.push_back(button);
    AddButton(std::move(button));
}

void VelmDebugMenu_SystemObject::RefreshButtons() {
    for (const auto& button : _myButtons)
        RemoveButton(button);
    _myButtons.clear();
    // The first entry has nothing before it. The button is added ahead of the target check, so a
    // destroyed target still leaves a way back.
    if (_pathStack.size() > 1)
        AddOwnButton(
            std::make_shared<VelmDebugMenuButton>(*this, BACK_BUTTON_LABEL, [this] { SetTargetPrevious(); }));
    const Value target = _pCurrentTarget();
    if (target.IsNone()) return;
    const std::string path = _pCurrentPath();
    const InspectedType type = *_pCurrentType();

    if (target.type()->IsList()) {
        const platform::ValueType& list = *target.type();
        // The declared element type wins; the value's own list type serves when the declaration is
        // unknown or not a list.
        const platform::ValueType* declared =
            type.valueType != nullptr && type.valueType->IsList() ? type.valueType->element : list.element;
        const std::size_t count = list.size(target.storage());
        for (std::size_t i = 0; i < count; ++i) {
            // The element is copied when pressed, from the list copy this view holds.
            AddOwnButton(std::make_shared<VelmDebugMenuButton>(
                *this, "Element " + std::to_string(i), [this, target, declared, path, i] {
                    SetTarget(path + "[" + std::to_string(i) + "]", InspectedType::Of(declared),
                              target.type()->get(target.storage(), i));
                }));
        }
    } else if (!IsPrimitive(type.valueType)) {
        AddFieldButtons(target, type);
    }

    // Objects implementing ITarget can append buttons after the standard ones; these pass through
    // AddOwnButton, so the next refresh removes them as well.
    if (auto* custom = dynamic_cast<ITarget*>(ObjectOf(target)); custom != nullptr)
        custom->OnRefreshButtons(
            [this](std::shared_ptr<VelmDebugMenuButton> button) { AddOwnButton(button); }, *this);
}

void VelmDebugMenu_SystemObject::AddFieldButtons(const Value& target, const InspectedType& type) {
    const platform::Object* object = target.object();
    if (object == nullptr) return;  // plain values (structs) have no registered fields to walk
    // An interface or an unregistered declared type: the object's own type.
    const platform::TypeInfo* declared = type.objectType != nullptr ? type.objectType : &object->GetType();
    const std::string path = _pCurrentPath();
    for (const platform::FieldInfo* field : declared->AllFields()) {
        if (!field->get) continue;  // a field that reflection cannot box
        // The object is looked up and the field read at the press, not when the button is made. A
        // field hp of World/Player opens as World/Player.hp.
        AddOwnButton(std::make_shared<VelmDebugMenuButton>(*this, field->name, [this, target, field, path] {
            const platform::Object* owner = target.object();
            if (owner == nullptr) return;  // destroyed since the buttons were made
            SetTarget(path + "." + field->name, InspectedType::Of(field->valueType), field->get(*owner));
        }));
    }
}

std::string VelmDebugMenu_SystemObject::GetInfoText() const {
    // The buffer is a member that outlives the call, so old text must be cleared before the new is
    // added.
    _infoTextBuilder.clear();
    _infoTextBuilder += _pCurrentTarget().ToString();
    return _infoTextBuilder;
}
