#include "app/mining_game/Options.h"

#include <iostream>
#include <regex>

#include <CLI/CLI.hpp>

namespace velm::app {

namespace {

// CLI11's message on one line, whatever it holds.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

bool ParseScreen(const std::string& text, int& width, int& height) {
    static const std::regex pattern("([0-9]{1,5})x([0-9]{1,5})");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    width = std::stoi(m[1]);
    height = std::stoi(m[2]);
    return width > 0 && height > 0;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{
        "The mining game. Loads a scene and runs it frame by frame: in a window when a display exists, "
        "otherwise headless. Progress is kept in the data folder and the next run resumes from it.\n"
        "Exit codes: 0 success, 1 a failure while running, 2 bad options or a scene that cannot be loaded."};
    app.add_flag("--headless", o.headless,
                 "Run without a window even when a display exists (without a display every run is headless)");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Stop after S seconds of simulated time")
        ->check(CLI::NonNegativeNumber);
    app.add_option(
           "--frame-time", o.frameTime,
           "Fixed frame time in seconds (default 1/60) of headless runs, of screenshot runs and of windowed "
           "runs that set it; other windowed runs step by the real time that passed")
        ->check(CLI::Range(1e-4, 1.0 / 3.0));
    app.add_option("--seed", o.seed, "Seed of the random generator (default: unpredictable)");
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the saved progress (default: $VELM_DATA_DIR, else $XDG_DATA_HOME/velm-mining)");
    app.add_option(
        "--screen", o.screen,
        "Screen size WIDTHxHEIGHT: of headless runs (default 1080x1920), and the window's starting size "
        "(default 540x960)");
    app.add_option("--scene", o.scene,
                   "A scene under assets/scenes/ (default Game, the game), or the path of a scene file");
    app.add_flag(
        "--autoplay", o.autoplay,
        "A scripted player plays, headless or in the window, with the pointer only (presses, drags, "
        "releases and button clicks): it mines, deposits at the forge, buys upgrades, throws TNT and "
        "moves on through the levels");
    app.add_option(
           "--report", o.report,
           "At exit print what the run did as one JSON object on the last line of standard output "
           "(FORMAT: json): levels, money, power, ore, rocks, upgrades, TNT, boosts, the LevelComplete "
           "analytics events, frames and times")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"json"}));
    app.add_option(
        "--screenshot", o.screenshot,
        "Write the last frame to FILE as a PNG and exit; needs a display (use with --frames N, default 1 "
        "frame)");
    app.add_flag("--quiet", o.quiet,
                 "Print only warnings and errors (and the report): no progress lines (which go to standard "
                 "error, about every 30 simulated seconds)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "mining-game: " << OneLine(e.what()) << " (see --help)\n";
        return kExitBadInput;
    }

    if (!ParseScreen(o.screen, o.screenWidth, o.screenHeight)) {
        std::cerr << "mining-game: --screen expects WIDTHxHEIGHT, e.g. 1080x1920, not '" << o.screen << "'\n";
        return kExitBadInput;
    }
    o.screenGiven = app.count("--screen") > 0;
    o.frameTimeGiven = app.count("--frame-time") > 0;
    if (!o.screenshot.empty() && o.headless) {
        std::cerr << "mining-game: --screenshot draws in a window and cannot be combined with --headless\n";
        return kExitBadInput;
    }
    return std::nullopt;
}

}  // namespace velm::app
