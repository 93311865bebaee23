#pragma once
// List helpers shared by the framework.

#include <cstddef>
#include <utility>

#include "platform/random/Random.h"

namespace Extensions {

// Shuffles in place so that, with two or more elements, every element leaves its position: for i
// from the last index down to 1, swaps element i with a uniformly chosen j in 0 .. i-1.
template <class List>
void Shuffle(List& list) {
    using std::swap;
    for (std::size_t i = list.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(i)));
        swap(list[i], list[j]);
    }
}

}  // namespace Extensions
