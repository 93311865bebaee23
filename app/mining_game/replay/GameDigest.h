#pragma once
// The state of the mining game reduced to one number, to tell whether a replay reached the state
// its recording did: the miner, the rocks and their chunks (every rigid body besides), the money,
// the power and the level.

#include <cstdint>

namespace velm::app {

std::uint64_t GameDigest();

}  // namespace velm::app
