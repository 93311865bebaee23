#pragma once
// The game executable's command line: every option, its help text and its checks, in one place.

#include <optional>
#include <string>

namespace velm::app {

constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    bool frameTimeGiven = false;
    std::optional<int> seed;
    std::string dataDir;
    std::string screen = "1080x1920";
    bool screenGiven = false;
    int screenWidth = 0;  // parsed from `screen`
    int screenHeight = 0;
    std::string scene = "Game";
    std::string screenshot;
    bool quiet = false;
    bool autoplay = false;
    std::string report;
    std::string analyticsLog;
    std::string levels;
    std::string record;
    std::string replay;
    std::string profile;
};

// Reads the command line into `options`. Returns the exit code when the program should stop
// here (after --help, 0; after bad options, kExitBadInput with the message printed).
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace velm::app
