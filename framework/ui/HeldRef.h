#pragma once
// Holds an interface pointer to something another part of the UI owns. When the implementor is an
// engine object, its death is noticed (the pointer reads as none afterwards); a plain object must
// outlive its stay.

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace VelmEngine {

template <class T>
class HeldRef {
  public:
    HeldRef() = default;
    explicit HeldRef(T* target) : _target(target), _life(dynamic_cast<platform::Object*>(target)) {}

    T* get() const { return (_life.HasIdentity() && !_life) ? nullptr : _target; }
    // The pointer it was made with, alive or not, for identity tests.
    T* raw() const { return _target; }
    bool operator==(const T* other) const { return _target == other; }

  private:
    T* _target = nullptr;
    platform::Ref<platform::Object> _life;
};

}  // namespace VelmEngine
