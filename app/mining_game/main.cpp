// mining-game: the game executable. Loads a scene and runs it, in a window when a display exists,
// otherwise (or with --headless) without one; with --autoplay a scripted player plays it, and with
// --report json the run ends with a one-line JSON account of what it did.

#include <csignal>
#include <optional>

#include "app/mining_game/GameRun.h"
#include "app/mining_game/Options.h"

int main(int argc, char** argv) {
    // A file size limit must fail the write (which is then handled), not kill the game unheard.
    std::signal(SIGXFSZ, SIG_IGN);
    velm::app::Options options;
    if (std::optional<int> stop = velm::app::ParseOptions(argc, argv, options)) return *stop;
    return velm::app::RunGame(options);
}
