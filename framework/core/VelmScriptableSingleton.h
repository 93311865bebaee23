#pragma once
// Base of data assets of which one instance is used: looked up in the resources under the
// type's simple name, then in the VelmScriptableObjectReference list, and created empty as a
// last resort.
//
//   class GameData : public VelmScriptableSingleton<GameData> {
//       VELM_OBJECT(GameData, VelmScriptableSingleton<GameData>)
//   };

#include <string>

#include "framework/core/VelmScriptableObjectReference.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticReset.h"
#include "platform/core/TypeName.h"
#include "platform/data/Resources.h"
#include "platform/scene/Asset.h"

template <class T>
class VelmScriptableSingleton : public platform::Asset {
    VELM_OBJECT_TEMPLATE(VelmScriptableSingleton, platform::Asset, "VelmScriptableSingleton",
                         "VelmScriptableSingleton")

  public:
    // Resolves the instance when there is none (or it was destroyed), then calls Initialise().
    static T* _pInstance();
    static bool _pExists() { return static_cast<bool>(_instance); }

    // Runs each time the instance is resolved from nothing.
    virtual void Initialise() {}

  protected:
    VelmScriptableSingleton() { (void)_resetRegistered; }

    static inline platform::Ref<T> _instance;

  private:
    static inline const bool _resetRegistered = platform::StaticReset::Register([] { _instance.Reset(); });
};

template <class T>
T* VelmScriptableSingleton<T>::_pInstance() {
    (void)_resetRegistered;
    if (_instance) return _instance.get();
    T* found = platform::Resources::Load<T>(T::StaticType().simpleName());
    if (found == nullptr) found = VelmScriptableObjectReference::GetScriptableObject<T>();
    if (found == nullptr) {
        platform::Log::Warning(
            "VelmScriptableSingleton instance of type [" + platform::FullNameOf<T>() +
            "] couldn't be found. Does it exist? Is it in a Resources folder, or has it been added "
            "to the VelmScriptableObjectReference?");
        found = &platform::Asset::CreateInstance<T>();
    }
    _instance = platform::Ref<T>(found);
    static_cast<VelmScriptableSingleton&>(*found).Initialise();
    return found;
}
