#pragma once
// A singleton holding a list of data assets, so that scriptable singletons that are not in the
// resources can still be found. The list is handed over to a static cache on first lookup.

#include <optional>
#include <vector>

#include "framework/core/VelmMonoSingleton.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Asset.h"

class VelmScriptableObjectReference : public VelmMonoSingleton<VelmScriptableObjectReference> {
    VELM_OBJECT(VelmScriptableObjectReference, VelmMonoSingleton<VelmScriptableObjectReference>)

  public:
    // Filled in the scene or template.
    std::vector<platform::Ref<platform::Asset>> _scriptableObjects;

    // The first asset of the list that is a T, or none.
    template <class T>
    static T* GetScriptableObject();
    // Hands over the singleton's list (resolving the singleton); an empty list without one.
    static std::vector<platform::Ref<platform::Asset>> GetAllScriptableObjects();

    void OnDestroyed() override;

  private:
    static inline std::optional<std::vector<platform::Ref<platform::Asset>>> _scriptableObjectsArray;
    static inline const bool _cacheResetRegistered =
        platform::StaticReset::Register([] { _scriptableObjectsArray.reset(); });
};

template <class T>
T* VelmScriptableObjectReference::GetScriptableObject() {
    (void)_cacheResetRegistered;
    if (!_scriptableObjectsArray) _scriptableObjectsArray = GetAllScriptableObjects();
    for (const auto& asset : *_scriptableObjectsArray)
        if (T* typed = dynamic_cast<T*>(asset.get())) return typed;
    return nullptr;
}
