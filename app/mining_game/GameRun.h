#pragma once
// One run of the game as the options ask: set-up (screen, log, data folder, random seed and the
// window when there is a display), then the scene, the engine facilities and the frame loop,
// then the report. Returns the process exit code.

#include "app/mining_game/Options.h"

namespace velm::app {

int RunGame(const Options& options);

}  // namespace velm::app
