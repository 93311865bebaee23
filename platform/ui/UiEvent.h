#pragma once
// What a button's click or a slider's change calls: persistent calls set in data (a target object,
// the component type on it, a data-callable method and an optional argument), then the listeners
// code added. Copies of an element take its persistent calls (remapped into the copy), not its
// code listeners.
//
// In data, a list of calls:
//   "onClick": [ { "target": {"ref": "HUD"}, "component": "UIController",
//                  "method": "OnThrowTntClicked", "argument": 3 } ]
// "component" may be left out: the target itself when it is a component, else the first
// component of the target object that has the method. "argument" may be left out: no argument
// (a slider then passes its value).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"

namespace platform {

struct PersistentCall {
    Ref<Object> target;
    std::string component;
    std::string method;
    nlohmann::json argument;  // null: none

    // Calls the method, passing `argument`, or `dynamicArgument` when the call has none. A missing
    // target, type or method is logged and skipped.
    void Invoke(const nlohmann::json& dynamicArgument) const;
};

template <>
struct FieldTraits<PersistentCall> {
    static const char* TypeName() { return "PersistentCall"; }
    static void Read(PersistentCall& field, const nlohmann::json& value, FieldContext& context);
    static nlohmann::json Write(const PersistentCall& field, FieldContext& context);
    static void Copy(const PersistentCall& from, PersistentCall& to, FieldContext& context);
};

namespace detail {
template <class... A>
nlohmann::json DynamicArgument(const A&... args) {
    if constexpr (sizeof...(A) == 1)
        return nlohmann::json(args...);
    else
        return nullptr;
}
}  // namespace detail

template <class... A>
class UiEvent {
  public:
    using Listener = Delegate<void(A...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    void AddListener(Listener listener) { listeners_.Add(std::move(listener)); }
    void RemoveListener(const Listener& listener) { listeners_.Remove(listener); }
    void RemoveAllListeners() { listeners_.Clear(); }
    Event<A...>& listeners() { return listeners_; }

    std::vector<PersistentCall>& persistentCalls() { return persistentCalls_; }
    const std::vector<PersistentCall>& persistentCalls() const { return persistentCalls_; }
    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls_.size()); }

    // Persistent calls first, in order, then the listeners; a call may change the list (the change
    // applies from the next invocation).
    void Invoke(A... args) const {
        std::vector<PersistentCall> calls = persistentCalls_;
        nlohmann::json dynamicArgument = detail::DynamicArgument(args...);
        for (const PersistentCall& call : calls)
            call.Invoke(dynamicArgument);
        listeners_.Raise(args...);
    }

  private:
    std::vector<PersistentCall> persistentCalls_;
    Event<A...> listeners_;
};

// An event field reads and writes its persistent calls.
template <class... A>
struct FieldTraits<UiEvent<A...>> {
    static std::string TypeName() { return "list of PersistentCall"; }
    static void Read(UiEvent<A...>& field, const nlohmann::json& value, FieldContext& context) {
        FieldTraits<std::vector<PersistentCall>>::Read(field.persistentCalls(), value, context);
    }
    static nlohmann::json Write(const UiEvent<A...>& field, FieldContext& context) {
        return FieldTraits<std::vector<PersistentCall>>::Write(field.persistentCalls(), context);
    }
    static void Copy(const UiEvent<A...>& from, UiEvent<A...>& to, FieldContext& context) {
        FieldTraits<std::vector<PersistentCall>>::Copy(from.persistentCalls(), to.persistentCalls(), context);
    }
};

}  // namespace platform
