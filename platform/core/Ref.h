#pragma once
// Weak handle to an engine object. Reads as none once the object is destroyed, but keeps
// its identity: two refs of the same object compare equal before and after its death.
//
// Comparing two refs compares identities: refs to two dead objects differ, and a dead ref never
// equals a ref that was never set (or was Reset). Comparing with nullptr asks whether the ref
// reads as none, which holds for dead and never-set refs alike.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

namespace detail {
[[noreturn]] inline void ThrowDeadRef() {
    throw std::logic_error("Ref: -> or * on a reference whose object is destroyed or was never set");
}
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T may be an interface implemented by an Object: the object itself gives the life.
    Ref(T* target) {
        if (target != nullptr) {
            const Object& object = AsObject(target);
            life_ = object.life();
            target_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_), target_(other.target_) {}

    // The target while it lives, else null.
    T* get() const { return (life_ && life_->alive) ? target_ : nullptr; }
    // Hazard: `->` and `*` on a ref whose target has died, or was never set, reach no object.
    // Test the ref (or take get()) first wherever the target may be gone: a destroy takes
    // effect at the end of the frame, so a ref kept across frames may be dead at any later
    // read. Debug builds stop there with a logic_error instead of undefined behaviour.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the ref was ever set, even if its target has died since.
    bool HasIdentity() const { return life_ != nullptr; }
    const void* Identity() const { return life_.get(); }
    void Reset() {
        life_.reset();
        target_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return life_ == other.life_;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    T* Checked() const {
        T* target = get();
#ifndef NDEBUG
        if (target == nullptr) detail::ThrowDeadRef();
#endif
        return target;
    }

    template <class U>
    friend class Ref;
    template <class To, class From>
    friend Ref<To> RefCast(const Ref<From>& from);

    static const Object& AsObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return *target;
        } else {
            return dynamic_cast<const Object&>(*target);
        }
    }

    detail::LifeHandle life_;
    T* target_ = nullptr;
};

// Checked conversion between related types (down-casts and casts to interfaces);
// gives none when the target is not a To. A dead target gives none too.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    Ref<To> result;
    if (From* p = from.get()) {
        if (To* cast = dynamic_cast<To*>(p)) {
            result.life_ = from.life_;
            result.target_ = cast;
        }
    }
    return result;
}

}  // namespace platform

template <class T>
struct std::hash<platform::Ref<T>> {
    std::size_t operator()(const platform::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.Identity());
    }
};
