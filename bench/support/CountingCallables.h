#pragma once
// Type-erased callables that count their calls, made in their own source file: a caller cannot
// see through them and inline them, just as a queue never sees the types of the actions it runs.

#include <vector>

#include "platform/core/Delegate.h"

namespace velm::bench {

std::vector<platform::Delegate<void()>> MakeCountingCallables(int count, int& counter);

}  // namespace velm::bench
