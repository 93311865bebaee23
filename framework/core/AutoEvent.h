#pragma once
// An event with permanent subscribers and one-shot subscribers, which are dropped after the next
// raise (the one-shots run after the permanent ones). One template covers no to four arguments.

#include "platform/core/Event.h"

namespace VelmEngine {

template <class... TArgs>
class AutoEvent {
    static_assert(sizeof...(TArgs) <= 4, "AutoEvent takes at most four arguments");

  public:
    platform::Event<TArgs...>& _pOnEvent() { return _onEvent; }
    platform::Event<TArgs...>& _pOnNextEvent() { return _onNextEvent; }

    void OnEvent(TArgs... args) {
        _onEvent.Raise(args...);
        _onNextEvent.RaiseAndClear(args...);
    }

  private:
    platform::Event<TArgs...> _onEvent;
    platform::Event<TArgs...> _onNextEvent;
};

}  // namespace VelmEngine
