#pragma once
// A static weak handle that goes back to none whenever the registered statics are reset
// (before each test), for the instance statics components find each other through:
// `static inline platform::StaticRef<Miner> instance;`. Reads and assigns like a Ref.

#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace platform {

template <class T>
class StaticRef : public Ref<T> {
  public:
    StaticRef() {
        StaticReset::Register([this] { this->Reset(); });
    }
    // One handle per static: a copy would not be reset.
    StaticRef(const StaticRef&) = delete;
    StaticRef& operator=(const StaticRef&) = delete;

    StaticRef& operator=(const Ref<T>& value) {
        Ref<T>::operator=(value);
        return *this;
    }
};

}  // namespace platform
