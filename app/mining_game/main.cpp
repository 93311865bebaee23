// mining-game: the game executable. Loads a scene and runs it, in a window when a display exists,
// otherwise (or with --headless) without one; with --autoplay a scripted player plays it, and with
// --report json the run ends with a one-line JSON account of what it did.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include <CLI/CLI.hpp>

#include "app/mining_game/autoplay/Autoplayer.h"
#include "app/mining_game/report/RunObserver.h"
#include "platform/core/Log.h"
#include "platform/data/AssetsFolder.h"
#include "platform/data/SceneFile.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSource.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/render/FrontEnd.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/EngineSystems.h"
#include "platform/runtime/HeadlessLoop.h"
#include "platform/runtime/WindowLoop.h"
#include "platform/scene/World.h"

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitFailure = 1;
constexpr int kDefaultWindowWidth = 540;
constexpr int kDefaultWindowHeight = 960;
// Simulated seconds between two progress lines.
constexpr double kProgressInterval = 30.0;

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    std::optional<int> seed;
    std::string dataDir;
    std::string screen = "1080x1920";
    std::string scene = "Game";
    std::string screenshot;
    bool quiet = false;
    bool autoplay = false;
    std::string report;
};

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

// The window and what draws into it, torn down in the right order.
struct FrontEnd {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;

    bool Open(const platform::WindowOptions& options, std::string& error) {
        window = platform::Window::Open(options, error);
        if (window) renderer = platform::Renderer::Create(*window, error);
        if (!renderer) Close();
        return renderer != nullptr;
    }
    void Close() {
        renderer.reset();
        window.reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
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

    int width = 0, height = 0;
    if (!ParseScreen(o.screen, width, height)) {
        std::cerr << "mining-game: --screen expects WIDTHxHEIGHT, e.g. 1080x1920, not '" << o.screen << "'\n";
        return kExitBadInput;
    }
    const bool screenGiven = app.count("--screen") > 0;
    const bool screenshot = !o.screenshot.empty();
    bool windowed = !o.headless && platform::DisplayAvailable();
    if (screenshot && o.headless) {
        std::cerr << "mining-game: --screenshot draws in a window and cannot be combined with --headless\n";
        return kExitBadInput;
    }
    if (screenshot && !windowed) {
        std::cerr
            << "mining-game: --screenshot needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set "
               "(try xvfb-run -a)\n";
        return kExitBadInput;
    }
    platform::Screen::SetSize(width, height);
    if (o.quiet) platform::Log::SetEchoLevel(platform::LogType::Warning);
    if (!o.dataDir.empty()) platform::DataFolder::SetOverride(o.dataDir);
    if (o.seed) platform::Random::InitState(*o.seed);

    FrontEnd front;
    if (windowed) {
        platform::WindowOptions options;
        options.width = screenGiven ? width : kDefaultWindowWidth;
        options.height = screenGiven ? height : kDefaultWindowHeight;
        options.vsync = !screenshot;
        std::string error;
        if (!front.Open(options, error)) {
            if (screenshot) {
                std::cerr << "mining-game: cannot take a screenshot: " << error << "\n";
                return kExitFailure;
            }
            std::cerr << "mining-game: " << error << "; running headless instead\n";
            windowed = false;
            platform::Screen::SetSize(width, height);
        }
    }

    // Sound goes to the device only in interactive windowed runs; headless and screenshot runs stay
    // silent, and silent output never touches SDL. The scripted player, when asked for, is the
    // input in the window too.
    platform::ScriptedInput scriptedInput;
    std::optional<velm::app::Autoplayer> autoplayer;
    if (o.autoplay) autoplayer.emplace();
    platform::InputSource& input = autoplayer ? static_cast<platform::InputSource&>(*autoplayer)
                                   : windowed ? static_cast<platform::InputSource&>(front.window->input())
                                              : static_cast<platform::InputSource&>(scriptedInput);
    auto systems = std::make_unique<platform::EngineSystems>(
        input, windowed && !screenshot ? platform::AudioOutput::Device : platform::AudioOutput::Silent,
        windowed ? front.renderer.get() : nullptr);
    velm::app::RunObserver observer;
    // Every object leaves while the engine facilities still exist; then the facilities go.
    auto shutDown = [&] {
        platform::World::Get().RemoveSystem(observer);
        platform::World::Reset();
        systems.reset();
    };

    platform::SceneLoadResult loaded = platform::SceneFile::Load(o.scene);
    if (!loaded.ok()) {
        std::cerr << "mining-game: cannot load scene '" << o.scene << "': " << loaded.FirstError() << "\n";
        shutDown();
        return kExitBadInput;
    }

    observer.Attach(!o.report.empty());
    platform::World::Get().AddSystem(observer);

    platform::LoopLimits limits;
    limits.frames = o.frames;
    limits.seconds = o.seconds;
    limits.frameTime = o.frameTime;
    double nextProgress = kProgressInterval;
    auto progress = [&](const platform::LoopStats& s) {
        if (o.quiet || s.simulatedSeconds < nextProgress) return;
        while (nextProgress <= s.simulatedSeconds)
            nextProgress += kProgressInterval;
        std::cerr << "mining-game: " << s.simulatedSeconds << " s simulated, " << s.frames
                  << " frames: " << observer.ProgressLine() << "\n";
    };

    int status = EXIT_SUCCESS;
    platform::LoopStats stats;
    if (windowed) {
        if (screenshot && !limits.frames && !limits.seconds) limits.frames = 1;
        platform::WindowLoopOptions options;
        options.limits = limits;
        options.fixedFrameTime = screenshot || app.count("--frame-time") > 0;
        options.screenshotFile = o.screenshot;
        if (!o.quiet)
            std::cerr << "mining-game: running scene '" << loaded.scene->name() << "' in a "
                      << front.window->width() << "x" << front.window->height() << " window"
                      << (o.autoplay ? ", autoplaying" : "") << "\n";
        platform::WindowLoopResult result =
            platform::WindowLoop::Run(*front.window, *front.renderer, options, progress);
        stats = result.stats;
        if (screenshot) {
            if (result.screenshotWritten) {
                if (!o.quiet) std::cerr << "mining-game: wrote " << o.screenshot << "\n";
            } else {
                std::cerr << "mining-game: no screenshot: " << result.error << "\n";
                status = kExitFailure;
            }
        }
    } else {
        if (!limits.frames && !limits.seconds) limits.seconds = 60.0;
        if (!o.quiet)
            std::cerr << "mining-game: running scene '" << loaded.scene->name() << "' headless (" << width
                      << "x" << height << ")" << (o.autoplay ? ", autoplaying" : "") << "\n";
        stats = platform::HeadlessLoop::Run(limits, {}, progress);
    }
    if (!o.quiet)
        std::cerr << "mining-game: done: " << stats.frames << " frames, " << stats.simulatedSeconds
                  << " s simulated in " << stats.wallSeconds << " s: " << observer.ProgressLine() << "\n";
    // Gathered while the game still exists, printed after everything else has had its say.
    std::optional<std::string> report;
    if (!o.report.empty()) report = observer.Report(stats).ToLine();
    shutDown();
    front.Close();
    // Everything set is already committed; closing checkpoints the store's log into its file.
    platform::Preferences::Close();
    // A headless run must leave video and audio alone; say so loudly if anything started SDL.
    if (!windowed && platform::SdlStarted()) {
        std::cerr << "mining-game: error: the headless run started SDL\n";
        status = kExitFailure;
    }
    if (report) std::cout << *report << std::endl;
    return status;
}
