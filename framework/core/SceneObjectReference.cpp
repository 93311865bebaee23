/*
 * Keeps a static table from names to references, through which code reaches scene objects. Waking
 * works out the type and then claims the name; destruction gives the name up. The table's handles
 * are weak, so looking up a name whose holder has died gives null. While a holder lives, another
 * reference asking for the same name is refused with an error.
 */
#include "framework/core/SceneObjectReference.h"

#include "platform/core/Log.h"

void SceneObjectReference::Reflect(platform::TypeBuilder<SceneObjectReference>& type) {
    type.Field("_nameOverride", &SceneObjectReference::_nameOverride)
        .Field("_component", &SceneObjectReference::_component);
}
VELM_DEFINE_TYPE(SceneObjectReference, "SceneObjectReference")

std::string SceneObjectReference::_pName() const {
    return _nameOverride.empty() ? sceneObject().name() : _nameOverride;
}

void SceneObjectReference::Initialize() {
    platform::Component* component = _component.get();
    _type = component != nullptr ? &component->GetType() : &platform::SceneObject::StaticType();
}

void SceneObjectReference::OnAwake() {
    Initialize();
    RegisterReference(*this);
}

void SceneObjectReference::OnDestroyed() {
    UnregisterReference(*this);
}

void SceneObjectReference::RegisterReference(SceneObjectReference& ref) {
    const std::string name = ref._pName();
    auto it = _sReferencesDict.find(name);
    // A name held only by a destroyed object is free again.
    if (it != _sReferencesDict.end() && it->second) {
        platform::Log::Error(LOG_TAG, "Already registered reference named '" + name + "'", &ref);
        return;
    }
    // Overwrites the entry of a dead holder, which a plain insert would leave in place.
    _sReferencesDict.insert_or_assign(name, platform::Ref<SceneObjectReference>(&ref));
    ref._registeredName = name;
}

void SceneObjectReference::UnregisterReference(SceneObjectReference& ref) {
    // The entry is found by the name it was registered under: the object (or the override) may
    // have been renamed since.
    const std::string name = ref._registeredName.value_or(ref._pName());
    // A reference refused at registration has no stored name, so its current name is used, which
    // may lead to another's entry.
    auto it = _sReferencesDict.find(name);
    if (it == _sReferencesDict.end()) {
        platform::Log::Warning(LOG_TAG, "Reference named '" + name + "' not registered", &ref);
        return;
    }
    // A duplicate that was refused at registration leaves the original's entry alone.
    if (it->second == platform::Ref<SceneObjectReference>(&ref)) _sReferencesDict.erase(it);
    ref._registeredName.reset();
}

SceneObjectReference* SceneObjectReference::Lookup(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = _sReferencesDict.find(name);
    return it != _sReferencesDict.end() ? it->second.get() : nullptr;
}

// Gives the object this reference sits on, even if `_component` belongs to a different one.
platform::SceneObject* SceneObjectReference::FindGameObject(const std::string& name) {
    SceneObjectReference* ref = Lookup(name);
    return ref != nullptr ? &ref->sceneObject() : nullptr;
}

bool SceneObjectReference::DoesReferenceMatchType(const SceneObjectReference& ref,
                                                  const platform::TypeInfo& type) {
    // The type is null until Initialize has run, so a reference that hasn't woken matches nothing.
    return ref._type != nullptr && ref._type->IsA(type);
}

bool SceneObjectReference::DoesReferenceExactlyMatchType(const SceneObjectReference& ref,
                                                         const platform::TypeInfo& type) {
    // Compares addresses, so a base type does not match here.
    return ref._type == &type;
}
