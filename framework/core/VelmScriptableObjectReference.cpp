/*
 * Hands the registered singleton's asset list to the static cache behind GetScriptableObject, and
 * drops that cache on destruction.
 */
#include "framework/core/VelmScriptableObjectReference.h"

void VelmScriptableObjectReference::Reflect(platform::TypeBuilder<VelmScriptableObjectReference>& type) {
    type.Field("_scriptableObjects", &VelmScriptableObjectReference::_scriptableObjects);
}
VELM_DEFINE_TYPE(VelmScriptableObjectReference, "VelmScriptableObjectReference")

std::vector<platform::Ref<platform::Asset>> VelmScriptableObjectReference::GetAllScriptableObjects() {
    VelmScriptableObjectReference* instance = _pInstance();
    // After the final destroy there is no instance, so the lookup searches an empty list.
    if (instance == nullptr) return {};
    std::vector<platform::Ref<platform::Asset>> list = std::move(instance->_scriptableObjects);
    // A moved-from vector's contents are unspecified.
    instance->_scriptableObjects.clear();
    return list;
}

void VelmScriptableObjectReference::OnDestroyed() {
    VelmMonoSingleton::OnDestroyed();
    _scriptableObjectsArray.reset();
}
