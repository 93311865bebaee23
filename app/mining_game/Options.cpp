/*
 * Turns the command line into a filled Options struct with CLI11, and gives back an exit code when
 * the program must stop or nothing when the run may go on. Options are bound straight to the
 * struct's fields, so a field whose option is absent keeps its default. Numbers pass a validator
 * as raw text before CLI11 converts them. Checks that need the parsed result, the screen size and
 * the clash of --screenshot with --headless, come after the parse and count as bad input too.
 */
#include "app/mining_game/Options.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <regex>

#include <CLI/CLI.hpp>

namespace velm::app {

namespace {

// CLI11's message on one line, whatever it holds.
std::string OneLine(std::string text) {
    // Each break becomes one space, so a "\r\n" inside the text leaves two.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    // The empty test comes first because back() on an empty string is undefined, and a text of
    // nothing but breaks ends up empty here.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// CLI11's number checks let "nan" through (it compares false with every bound) and huge integers
// wrap: these refuse them, with one message each.
CLI::Validator FiniteNumber(double low, double high, const std::string& range) {
    // CLI11 takes an empty string as acceptance and anything else as the error message. The lambda
    // copies the bounds and the range text, since it runs during the parse, long after this call
    // has returned.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Parsing stops at the first character that does not fit, so comparing `end` refuses
            // "1.5s" and "1/60". "inf" and "nan" do parse, which is why isfinite is needed;
            // "1e999" fails through the error code.
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
                return "'" + text + "' is not a finite number";
            if (value < low || value > high) return "'" + text + "' is not " + range;
            return {};
        },
        "NUMBER");
}
// Only the lower bound is the caller's; the upper one is the range of long long.
CLI::Validator WholeNumber(long long low, const std::string& range) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Tested before the general error, so that 99999999999999999999 is reported as too
            // large and not as something other than a number.
            if (error == std::errc::result_out_of_range) return "'" + text + "' is out of range";
            // "2.5" parses as 2 and stops at the dot, so it is refused here and not cut short.
            if (error != std::errc() || end != text.data() + text.size())
                return "'" + text + "' is not a whole number";
            if (value < low) return "'" + text + "' is not " + range;
            return {};
        },
        "INTEGER");
}

// Without a match the sizes stay untouched; a zero size is written out and then refused, so use
// them only after true.
bool ParseScreen(const std::string& text, int& width, int& height) {
    // At most five digits a side keeps std::stoi within int: 99999 is the largest value it can
    // meet.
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
        "Exit codes: 0 success, 1 a failure while running (progress that could not be saved, too), 2 bad "
        "options, a data folder that cannot keep the progress, or a scene that cannot be loaded."};
    app.add_flag("--headless", o.headless,
                 "Run without a window even when a display exists (without a display every run is headless)");
    // The field is optional, so an explicit 0 stays distinct from no limit given.
    app.add_option("--frames", o.frames, "Stop after N frames")->check(WholeNumber(0, "0 or more"));
    app.add_option("--seconds", o.seconds, "Stop after S seconds of simulated time")
        ->check(FiniteNumber(0, std::numeric_limits<double>::max(), "0 or more"));
    // The value must be a decimal: 0.3333 passes, 0.3334 is above 1/3 and fails.
    app.add_option(
           "--frame-time", o.frameTime,
           "Fixed frame time in seconds (default 1/60) of headless runs, of screenshot runs and of windowed "
           "runs that set it; other windowed runs step by the real time that passed")
        ->check(FiniteNumber(1e-4, 1.0 / 3.0, "between 0.0001 and 1/3"));
    // The lowest int as the bound lets negative seeds through.
    app.add_option("--seed", o.seed, "Seed of the random generator (default: unpredictable)")
        ->check(WholeNumber(std::numeric_limits<int>::min(), "an int"));
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the saved progress (default: $VELM_DATA_DIR, else $XDG_DATA_HOME/velm-mining; "
                   "with --autoplay, the folder 'autoplay' inside it, apart from the player's own save)");
    // Kept as text here and split into width and height after the parse.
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
    app.add_option("--levels", o.levels,
                   "Play the level chain of the level bundle at URL (as tools/content writes "
                   "assets/bundles/levels.bundle) in place of the scene's own levels. The bundle is kept in "
                   "the data folder, so a later run without the server plays the same levels. A URL ending "
                   "in .bundle is fetched as .assetbundle, as every bundle download is")
        ->type_name("URL");
    app.add_option("--analytics-log", o.analyticsLog,
                   "Append every analytics event the game sends to FILE, one JSON line each with its time, "
                   "service, event id and data (the services themselves do not exist here)")
        ->type_name("FILE");
    app.add_option(
        "--screenshot", o.screenshot,
        "Write the last frame to FILE as a PNG and exit; needs a display (use with --frames N, default 1 "
        "frame)");
    app.add_option(
           "--profile", o.profile,
           "At exit write to FILE the time each phase of the frame (physics, updates, animation, late "
           "updates, render) took over the whole run, as the profiler's indented text")
        ->type_name("FILE");
    app.add_flag("--quiet", o.quiet,
                 "Print only warnings and errors (and the report): no progress lines (which go to standard "
                 "error, about every 30 simulated seconds)");
    app.add_option("--record", o.record,
                   "Write the session to FILE as it runs: the seed, screen, scene and saved progress it "
                   "starts from, then every frame's input and time step, with state digests")
        ->type_name("FILE");
    // excludes() looks the other option up by name at once and throws when it is not registered
    // yet, outside the try below. So --replay has to stay after the seven options it names.
    app.add_option("--replay", o.replay,
                   "Play a session written by --record: from its saved progress, in a temporary data folder "
                   "(the player's is never touched), with its seed, screen, scene and input, frame by frame; "
                   "prints the final state digest and whether it matches the recording (exit 1 when not, 2 "
                   "for a file that cannot be replayed)")
        ->type_name("FILE")
        ->excludes("--record")
        ->excludes("--autoplay")
        ->excludes("--seed")
        ->excludes("--data-dir")
        ->excludes("--scene")
        ->excludes("--screen")
        ->excludes("--frame-time");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so it must be caught first; exit() prints the help
        // text and returns 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // CLI11 has its own exit code for each kind of error; all of them become kExitBadInput
        // here.
        std::cerr << "mining-game: " << OneLine(e.what()) << " (see --help)\n";
        return kExitBadInput;
    }

    // Runs without --screen as well: the default text goes through the same parser, and that is
    // what fills the two sizes.
    if (!ParseScreen(o.screen, o.screenWidth, o.screenHeight)) {
        std::cerr << "mining-game: --screen expects WIDTHxHEIGHT, e.g. 1080x1920, not '" << o.screen << "'\n";
        return kExitBadInput;
    }
    // Counts the option itself and does not compare values: "--screen 1080x1920" equals the
    // default text, yet it counts as given and makes a window open at that size instead of the
    // smaller window default.
    o.screenGiven = app.count("--screen") > 0;
    // Giving the option, even with the default value, switches a windowed run from real time to
    // fixed steps.
    o.frameTimeGiven = app.count("--frame-time") > 0;
    if (!o.screenshot.empty() && o.headless) {
        std::cerr << "mining-game: --screenshot draws in a window and cannot be combined with --headless\n";
        return kExitBadInput;
    }
    return std::nullopt;
}

}  // namespace velm::app
