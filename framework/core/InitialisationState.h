#pragma once
// Where a start-up participant is in its initialisation.

#include <cstdint>

enum class InitialisationState : std::int32_t { WAITING_TO_START = 0, INITIALISING = 1, FINISHED = 2 };

const char* ToString(InitialisationState state);
