#pragma once
// Base of components of which one instance lives at a time. The instance registers itself when
// it wakes; `_pInstance` finds it in the loaded scenes, loads it from a resource template named
// after the type, or creates it, and initialises it once.
//
//   class GlobalDownloadQueue : public VelmMonoSingleton<GlobalDownloadQueue> {
//       VELM_OBJECT(GlobalDownloadQueue, VelmMonoSingleton<GlobalDownloadQueue>)
//   protected:
//       void OnInitialise() override;
//   };
//
// Derived types that override OnAwake or OnDestroyed call the base version first.

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticReset.h"
#include "platform/core/TypeName.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

template <class T>
class VelmMonoSingleton : public platform::Component {
    VELM_OBJECT_TEMPLATE(VelmMonoSingleton, platform::Component, "VelmMonoSingleton", "VelmMonoSingleton")

  public:
    // Marks the scene object to survive scene loads when the component wakes.
    bool _dontDestroyOnLoad = true;
    // The instance initialises itself when it registers or is first resolved.
    bool _isAutoInitialise = true;
    // When false, destroying the registered instance ends the type's singleton for the run.
    bool _allowBeingDestroyed = false;

    static void Reflect(platform::TypeBuilder<VelmMonoSingleton>& type) {
        type.Field("_dontDestroyOnLoad", &VelmMonoSingleton::_dontDestroyOnLoad)
            .Field("_isAutoInitialise", &VelmMonoSingleton::_isAutoInitialise)
            .Field("_allowBeingDestroyed", &VelmMonoSingleton::_allowBeingDestroyed);
    }

    // The registered instance, found, loaded or created on demand; none after the final destroy.
    static T* _pInstance();
    static bool _pExists() { return static_cast<bool>(_instance); }
    static bool _pIsInitialised() { return _pExists() && _hasBeenInitialised; }

    // Runs the one-time set-up. Callers of an instance that does not initialise itself call it.
    void Initialise() {
        OnInitialise();
        _hasBeenInitialised = true;
    }

    void OnAwake() override;
    void OnDestroyed() override;

  protected:
    VelmMonoSingleton() { (void)_staticsResetRegistered; }

    virtual void OnInitialise() {}
    // A second instance woke while this one is registered. Return true when this instance dealt
    // with the newcomer; false has the newcomer's scene object destroyed.
    virtual bool OnResolveSingletonConflict(T& /*newInstance*/) { return false; }

    static inline platform::Ref<T> _instance;
    static inline bool _hasBeenInitialised = false;
    static inline bool _hasBeenFinalDestroyed = false;

  private:
    static std::string FullName() { return platform::FullNameOf<T>(); }

    static inline const bool _staticsResetRegistered = platform::StaticReset::Register([] {
        _instance.Reset();
        _hasBeenInitialised = false;
        _hasBeenFinalDestroyed = false;
    });
};

template <class T>
void VelmMonoSingleton<T>::OnAwake() {
    (void)_staticsResetRegistered;
    T& self = static_cast<T&>(*this);
    if (_dontDestroyOnLoad) platform::DontDestroyOnLoad(sceneObject());
    if (!_instance) {
        // A type whose instance was finally destroyed gives no instance any more; a latecomer
        // is left alone rather than registered.
        if (_hasBeenFinalDestroyed) return;
        _instance = platform::Ref<T>(&self);
        if (_isAutoInitialise && !_hasBeenInitialised) Initialise();
        return;
    }
    if (_instance.get() == &self) return;
    VelmMonoSingleton& registered = *_instance;
    if (!registered.OnResolveSingletonConflict(self)) platform::Destroy(sceneObject());
}

template <class T>
void VelmMonoSingleton<T>::OnDestroyed() {
    if (!(_instance == platform::Ref<T>(&static_cast<T&>(*this)))) return;
    _instance.Reset();
    _hasBeenFinalDestroyed = !_allowBeingDestroyed;
    _hasBeenInitialised = false;
}

template <class T>
T* VelmMonoSingleton<T>::_pInstance() {
    (void)_staticsResetRegistered;
    if (_hasBeenFinalDestroyed) return nullptr;
    if (_instance) return _instance.get();

    _instance = platform::Ref<T>(platform::World::Get().FindObjectOfType<T>(false));
    if (!_instance) {
        if (platform::SceneObject* prefab = platform::Resources::LoadTemplate(T::StaticType().simpleName())) {
            platform::SceneObject& copy = platform::Instantiate(*prefab);
            _instance = platform::Ref<T>(copy.GetComponent<T>());
        }
    }
    if (!_instance) {
        platform::SceneObject& made = platform::SceneObject::Create(FullName());
        _instance = platform::Ref<T>(&made.AddComponent<T>());
    }
    T* instance = _instance.get();
    if (instance == nullptr) return nullptr;
    if (!_hasBeenInitialised) {
        VelmMonoSingleton& singleton = *instance;
        if (!singleton._isAutoInitialise) {
            platform::Log::Error(FullName() + " was not initialised before it's instance was accessed!",
                                 instance);
            return instance;
        }
        singleton.Initialise();
    }
    return instance;
}
