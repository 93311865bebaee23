#pragma once
// An event kept in a static of its owner's class that goes back to no listeners whenever the
// registered statics are reset (before each test), as StaticRef does for instance handles:
// `static inline platform::StaticEvent<int> moneyChanged_;`. The owner raises it and hands
// clients its Sink().

#include "platform/core/Event.h"
#include "platform/core/StaticReset.h"

namespace platform {

template <class... A>
class StaticEvent : public Event<A...> {
  public:
    StaticEvent() {
        StaticReset::Register([this] { this->Clear(); });
    }
};

}  // namespace platform
