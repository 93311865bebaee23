#pragma once
// A static slot per facade type holding its registered implementation. `T` is a component
// type or an interface that a component implements; the slot reads as none once it dies.

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"
#include "platform/core/TypeName.h"

template <class T>
class Facades {
  public:
    // Stores `instance`, replacing (with a warning) one already registered; null clears the slot.
    static void Register(T* instance) {
        (void)_resetRegistered;
        if (instance != nullptr && _instance)
            platform::Log::Warning(std::string("Overwritten pre-existing singleton reference for ") +
                                   platform::FullNameOf<T>());
        _instance = platform::Ref<T>(instance);
    }

    static T* Instance() { return _instance.get(); }

  private:
    static inline platform::Ref<T> _instance;
    static inline const bool _resetRegistered = platform::StaticReset::Register([] { _instance.Reset(); });
};
