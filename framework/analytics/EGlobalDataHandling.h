#pragma once
// How an analytics adapter wants the facade's global data.

#include <cstdint>

namespace VelmEngine::Analytics {

enum class EGlobalDataHandling : std::int32_t {
    // Keeps none: the facade merges the global data into each event it sends.
    NONE = 0,
    // Stores it itself and is told of each change, one key at a time.
    SET_ONE = 1,
    // Is handed the whole table at start-up and again just before each event.
    SET_ALL = 2,
};

const char* ToString(EGlobalDataHandling handling);

}  // namespace VelmEngine::Analytics
