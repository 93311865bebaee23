#pragma once
// A callable with identity, so that it can be removed from an event again.
// Two delegates are equal when bound to the same object and member function (like a method
// group) or when they are copies of one stored callable. A delegate bound to an engine object
// that has died is skipped.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Ref.h"

namespace platform {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
  public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Any callable (lambda, free function, std::function); equal only to its own copies.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& function)
        : impl_(std::make_shared<FunctionImpl<std::decay_t<F>>>(std::forward<F>(function))) {}

    // A member function of an object; an engine object is held weakly.
    template <class T, class M>
    static Delegate Bind(T* target, M method) {
        Delegate d;
        d.impl_ = std::make_shared<MemberImpl<T, M>>(target, method);
        return d;
    }

    explicit operator bool() const { return impl_ != nullptr; }

    // False when bound to an engine object that has died.
    bool IsCallable() const { return impl_ && (impl_->alwaysAlive || impl_->IsTargetAlive()); }

    // Calls the target; a dead target is skipped (a non-void result is then value-initialised).
    R operator()(A... args) const {
        if (!IsCallable()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return impl_->Invoke(std::forward<A>(args)...);
    }

    // Calls a plain callable (a lambda, a function, never an engine object's member) straight
    // through, without the liveness test: for a caller that makes many calls in a row, such as
    // an evaluator asking for each variable. False, calling nothing, for any other delegate;
    // call through operator() then.
    template <class Use>
    bool WithPlainCallable(Use&& use) const {
        if (!impl_ || !impl_->alwaysAlive) return false;
        Impl& impl = *impl_;
        use([&impl](A... args) -> R { return impl.Invoke(std::forward<A>(args)...); });
        return true;
    }

    bool operator==(const Delegate& other) const {
        if (impl_ == other.impl_) return true;
        return impl_ && other.impl_ && impl_->Equals(*other.impl_);
    }
    bool operator==(std::nullptr_t) const { return impl_ == nullptr; }

  private:
    struct Impl {
        explicit Impl(bool alive) : alwaysAlive(alive) {}
        virtual ~Impl() = default;
        virtual R Invoke(A... args) = 0;
        virtual bool Equals(const Impl& other) const = 0;
        virtual bool IsTargetAlive() const = 0;
        // Plain callables never die: a call then needs no liveness test.
        const bool alwaysAlive;
    };

    template <class F>
    struct FunctionImpl final : Impl {
        explicit FunctionImpl(F f) : Impl(true), function(std::move(f)) {}
        R Invoke(A... args) override { return function(std::forward<A>(args)...); }
        bool Equals(const Impl& other) const override { return this == &other; }
        bool IsTargetAlive() const override { return true; }
        F function;
    };

    template <class T, class M>
    struct MemberImpl final : Impl {
        static constexpr bool kEngineObject = std::is_base_of_v<Object, T>;
        using Target = std::conditional_t<kEngineObject, Ref<T>, T*>;

        MemberImpl(T* t, M m) : Impl(false), target(t), method(m) {}
        T* Get() const {
            if constexpr (kEngineObject) {
                return target.get();
            } else {
                return target;
            }
        }
        R Invoke(A... args) override { return (Get()->*method)(std::forward<A>(args)...); }
        bool Equals(const Impl& other) const override {
            auto* o = dynamic_cast<const MemberImpl*>(&other);
            return o != nullptr && o->target == target && o->method == method;
        }
        bool IsTargetAlive() const override { return Get() != nullptr; }
        Target target;
        M method;
    };

    std::shared_ptr<Impl> impl_;
};

// Binds a member function, deducing the delegate's type from it, so that adding and removing
// a handler need not spell the signature out: `event.Remove(Bind(this, &Miner::OnRock))`.
template <class T, class C, class R, class... A>
requires std::is_base_of_v<C, T> Delegate<R(A...)> Bind(T* target, R (C::*method)(A...)) {
    return Delegate<R(A...)>::Bind(target, method);
}
template <class T, class C, class R, class... A>
requires std::is_base_of_v<C, T> Delegate<R(A...)> Bind(T* target, R (C::*method)(A...) const) {
    return Delegate<R(A...)>::Bind(target, method);
}

}  // namespace platform
