/*
 * Builds `count` delegates that each add one to the caller's counter, held by reference, so it
 * must outlive them.
 */
#include "bench/support/CountingCallables.h"

namespace velm::bench {

std::vector<platform::Delegate<void()>> MakeCountingCallables(int count, int& counter) {
    std::vector<platform::Delegate<void()>> callables;
    callables.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        callables.emplace_back([&counter] { ++counter; });
    return callables;
}

}  // namespace velm::bench
