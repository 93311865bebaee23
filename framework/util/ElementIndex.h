#pragma once
// The one check of an element index used by every helper that indexes a list: an index out of
// range logs an error (the caller then gives the element type's default).

#include <cstddef>
#include <string>

#include "platform/core/Log.h"

namespace VelmEngine {

inline bool CheckElementIndex(long long index, std::size_t count) {
    if (index >= 0 && static_cast<unsigned long long>(index) < count) return true;
    platform::Log::Error("Index " + std::to_string(index) + " is out of range for " + std::to_string(count) +
                         " elements");
    return false;
}

}  // namespace VelmEngine
