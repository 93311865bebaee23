#pragma once
// A holder that can be filled only while empty and cleared only with the object it holds.
// Engine objects are held by weak reference, other objects shared. Emptiness is a plain
// reference test: a held engine object that has since died still fills the slot.

#include <memory>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

template <class T>
class Singleton {
  public:
    using Handle =
        std::conditional_t<std::is_base_of_v<platform::Object, T>, platform::Ref<T>, std::shared_ptr<T>>;

    const Handle& _pInstance() const { return _instance; }
    // An object is set only into an empty holder; none clears it (see Set and Unset).
    void _pInstance(const Handle& value) {
        if (IsNone(value))
            Unset(_instance, _instance);
        else
            Set(_instance, value);
    }
    bool _pExists() const { return !IsNone(_instance); }

    bool Set(const Handle& inst) { return Set(_instance, inst); }
    bool Unset(const Handle& inst) { return Unset(_instance, inst); }

    // False when `inst` is none or the slot is already filled.
    static bool Set(Handle& instanceRef, const Handle& inst) {
        if (IsNone(inst) || !IsNone(instanceRef)) return false;
        instanceRef = inst;
        return true;
    }
    // False when `inst` is none or is not the object in the slot.
    static bool Unset(Handle& instanceRef, const Handle& inst) {
        if (IsNone(inst) || !(instanceRef == inst)) return false;
        instanceRef = Handle();
        return true;
    }

  private:
    static bool IsNone(const Handle& h) {
        if constexpr (std::is_base_of_v<platform::Object, T>) {
            return !h.HasIdentity();
        } else {
            return h == nullptr;
        }
    }

    Handle _instance;
};
