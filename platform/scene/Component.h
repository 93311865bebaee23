#pragma once
// A behaviour or piece of data attached to a scene object. The engine calls its hooks;
// see World for the order of one frame.

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/scene/FieldTraitsScene.h"

namespace platform {

class SceneObject;
class Transform;
class Collider;
class Collision;
class Routine;
class RoutineHandle;
class Component;

namespace detail {
// The hooks the loop calls on a component, worked out on first use (World.cpp).
const HookFlags& HooksOf(Component& component);
}  // namespace detail

class Component : public Object {
    VELM_OBJECT(Component, Object)

  public:
    Component();
    ~Component() override;
    VELM_POOLED_MEMORY(Components)

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;

    // The component's own registration when its class registers itself (VELM_OBJECT); null for
    // a class that reports a base's. Known once the component is on an object.
    const TypeInfo* registeredType() const { return registeredType_; }

    // Only enabled components get per-frame calls; the flag is kept while the object is inactive.
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;

    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // "<object name> (<full type name>)", the engine's text form of a component.
    std::string ToString() const override;

    // Starts a routine owned by this component: it runs up to its first wait now, and stops
    // when the component is destroyed or its object becomes inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle hooks, called by the engine.
    virtual void OnAwake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnApplicationPause(bool) {}
    // The application gained (true) or lost (false) the input focus.
    virtual void OnApplicationFocus(bool) {}
    // The application is about to quit; sent once, before the world is torn down.
    virtual void OnApplicationQuit() {}
    virtual void OnDestroyed() {}

    // Which per-frame hooks a type overrides, so the loop calls only those. A type that does
    // not register itself reports the base's flags, so the base claims every hook.
    template <class T>
    static HookFlags DetectHooks() {
        HookFlags flags;
        if constexpr (std::is_same_v<T, Component>) return flags;
        flags.update = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
        flags.fixedUpdate = !std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>;
        flags.lateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
        flags.awake = !std::is_same_v<decltype(&T::OnAwake), void (Component::*)()>;
        flags.enable = !std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>;
        flags.disable = !std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>;
        flags.start = !std::is_same_v<decltype(&T::OnStart), void (Component::*)()>;
        flags.destroyed = !std::is_same_v<decltype(&T::OnDestroyed), void (Component::*)()>;
        return flags;
    }

  private:
    // The loop's bookkeeping: World and SceneObject keep it; other engine modules read it
    // through SceneAccess.
    friend class World;
    friend class SceneObject;
    friend class SceneAccess;
    friend const HookFlags& detail::HooksOf(Component& component);
    struct State {
        // What the per-frame loop reads first.
        bool started = false;
        bool awoken = false;
        bool enabledCalled = false;  // OnEnable ran and OnDisable has not
        bool destroying = false;
        bool startQueued = false;
        int updateSlot = -1;
        int fixedUpdateSlot = -1;
        int lateUpdateSlot = -1;
    };
    State& engineState() { return state_; }
    void AttachTo(SceneObject& owner);

    // Hot fields first, right after the object's own: per-frame calls read the transform and
    // the state, lookups by type the registered type.
    // The owner's transform, so per-frame code reaches it without a stop at the owner.
    Transform* transform_ = nullptr;
    const TypeInfo* registeredType_ = nullptr;
    State state_;
    bool enabled_ = true;
    SceneObject* owner_ = nullptr;
};

namespace detail {
// Whether components of the registered type `type` (of which `sample` is one) are T: worked out
// once per pair by a dynamic cast, then read from a table indexed by the type.
template <class T>
bool RegisteredTypeIs(const TypeInfo& type, Component& sample) {
    static std::vector<signed char> answers;
    const std::size_t index = type.index();
    if (index >= answers.size()) answers.resize(index + 1, -1);
    signed char& answer = answers[index];
    if (answer < 0) answer = dynamic_cast<T*>(&sample) != nullptr ? 1 : 0;
    return answer == 1;
}
// True when T registers itself rather than reporting a base's registration.
template <class T>
bool RegistersItself() {
    static const bool itself = std::type_index(typeid(T)) == T::StaticType().cppType();
    return itself;
}
// T's own registration when T registers itself, else null; kept here, so that a lookup's loop
// over components compares addresses instead of calling StaticType() for each.
template <class T>
const TypeInfo* OwnRegistration() {
    static const TypeInfo* const own = RegistersItself<T>() ? &T::StaticType() : nullptr;
    return own;
}
}  // namespace detail

// `component` as a T (a component type or an interface), or null: the same answer as a
// dynamic_cast, found by the engine's registered type instead.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (component == nullptr) return nullptr;
        const TypeInfo* type = component->registeredType();
        if (type == nullptr) return dynamic_cast<T*>(component);
        if constexpr (std::is_base_of_v<Component, T>) {
            if constexpr (std::is_final_v<T>) {
                if (const TypeInfo* own = detail::OwnRegistration<T>())
                    return type == own ? static_cast<T*>(component) : nullptr;
            }
            return detail::RegisteredTypeIs<T>(*type, *component) ? static_cast<T*>(component) : nullptr;
        } else {
            return detail::RegisteredTypeIs<T>(*type, *component) ? dynamic_cast<T*>(component) : nullptr;
        }
    }
}

}  // namespace platform

#include "platform/scene/SceneObject.h"

namespace platform {

inline Transform& Component::transform() const {
    return *transform_;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace platform
