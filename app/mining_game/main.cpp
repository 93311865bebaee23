// mining-game: the game executable. Loads a scene and runs it, in a window when a display exists,
// otherwise (or with --headless) without one; with --autoplay a scripted player plays it, and with
// --report json the run ends with a one-line JSON account of what it did.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/mining_game/autoplay/Autoplayer.h"
#include "app/mining_game/levels/LevelBundle.h"
#include "app/mining_game/replay/SessionRecorder.h"
#include "app/mining_game/replay/SessionReplay.h"
#include "app/mining_game/report/RunObserver.h"
#include "framework/debug/FramePhaseProfiler.h"
#include "platform/analytics/JsonLinesAnalyticsKit.h"
#include "platform/core/Log.h"
#include "platform/data/AssetsFolder.h"
#include "platform/data/SceneFile.h"
#include "platform/device/Screen.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/InputSource.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/random/Random.h"
#include "platform/render/FrontEnd.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/WindowLoop.h"
#include "platform/runtime/EngineSystems.h"
#include "platform/runtime/HeadlessLoop.h"
#include "platform/scene/World.h"

namespace {

constexpr int kExitBadInput = 2;
// How long --levels waits for its bundle.
constexpr double kLevelDownloadSeconds = 30.0;
constexpr int kExitFailure = 1;
constexpr int kDefaultWindowWidth = 540;
constexpr int kDefaultWindowHeight = 960;
// Under the data folder: where --autoplay keeps its progress unless --data-dir says otherwise.
constexpr const char* kAutoplayFolder = "autoplay";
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
    std::string analyticsLog;
    std::string levels;
    std::string record;
    std::string replay;
    std::string profile;
};

// CLI11's message on one line, whatever it holds.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// CLI11's number checks let "nan" through (it compares false with every bound) and huge integers
// wrap: these refuse them, with one message each.
CLI::Validator FiniteNumber(double low, double high, const std::string& range) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
                return "'" + text + "' is not a finite number";
            if (value < low || value > high) return "'" + text + "' is not " + range;
            return {};
        },
        "NUMBER");
}
CLI::Validator WholeNumber(long long low, const std::string& range) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc::result_out_of_range) return "'" + text + "' is out of range";
            if (error != std::errc() || end != text.data() + text.size())
                return "'" + text + "' is not a whole number";
            if (value < low) return "'" + text + "' is not " + range;
            return {};
        },
        "INTEGER");
}

// Runs `action` with the log's echo off and gives what it logged: for failures that the game
// reports on one line of its own.
template <class Action>
std::vector<platform::LogMessage> Quietly(Action action) {
    std::vector<platform::LogMessage> logged;
    platform::Delegate<void(const platform::LogMessage&)> listener(
        [&logged](const platform::LogMessage& m) { logged.push_back(m); });
    platform::Log::OnMessage().Add(listener);
    platform::Log::SetEchoEnabled(false);
    action();
    platform::Log::SetEchoEnabled(true);
    platform::Log::OnMessage().Remove(listener);
    return logged;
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
        if (!renderer) {
            Close();
            return false;
        }
        // Links in labels open in the desktop's browser only when a person sits at the window.
        platform::UrlOpener::Install(std::make_shared<platform::DesktopUrlOpener>());
        return true;
    }
    void Close() {
        platform::UrlOpener::Install(nullptr);
        renderer.reset();
        window.reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // A file size limit must fail the write (which is then handled), not kill the game unheard.
    std::signal(SIGXFSZ, SIG_IGN);
    Options o;
    CLI::App app{
        "The mining game. Loads a scene and runs it frame by frame: in a window when a display exists, "
        "otherwise headless. Progress is kept in the data folder and the next run resumes from it.\n"
        "Exit codes: 0 success, 1 a failure while running (progress that could not be saved, too), 2 bad "
        "options, a data folder that cannot keep the progress, or a scene that cannot be loaded."};
    app.add_flag("--headless", o.headless,
                 "Run without a window even when a display exists (without a display every run is headless)");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(WholeNumber(0, "0 or more"));
    app.add_option("--seconds", o.seconds, "Stop after S seconds of simulated time")
        ->check(FiniteNumber(0, std::numeric_limits<double>::max(), "0 or more"));
    app.add_option(
           "--frame-time", o.frameTime,
           "Fixed frame time in seconds (default 1/60) of headless runs, of screenshot runs and of windowed "
           "runs that set it; other windowed runs step by the real time that passed")
        ->check(FiniteNumber(1e-4, 1.0 / 3.0, "between 0.0001 and 1/3"));
    app.add_option("--seed", o.seed, "Seed of the random generator (default: unpredictable)")
        ->check(WholeNumber(std::numeric_limits<int>::min(), "an int"));
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the saved progress (default: $VELM_DATA_DIR, else $XDG_DATA_HOME/velm-mining; "
                   "with --autoplay, the folder 'autoplay' inside it, apart from the player's own save)");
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
    std::unique_ptr<velm::app::SessionReplay> replay;
    if (!o.replay.empty()) {
        std::string error;
        replay = velm::app::SessionReplay::Load(o.replay, error);
        if (!replay) {
            std::cerr << "mining-game: " << error << "\n";
            return kExitBadInput;
        }
        o.scene = replay->header().scene;
        width = replay->header().screenWidth;
        height = replay->header().screenHeight;
    }
    if (!o.record.empty() && !o.seed) o.seed = static_cast<int>(std::random_device{}() & 0x7fffffff);
    const bool screenGiven = app.count("--screen") > 0 || replay;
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
    if (!o.dataDir.empty()) {
        platform::DataFolder::SetOverride(o.dataDir);
    } else if (o.autoplay) {
        // The scripted player must not play into the person's own save: it keeps a folder of its own.
        std::optional<std::filesystem::path> own = platform::DataFolder::Resolve();
        if (!own) {
            std::cerr << "mining-game: --autoplay finds no data folder (set --data-dir)\n";
            return kExitBadInput;
        }
        *own /= kAutoplayFolder;
        platform::DataFolder::SetOverride(*own);
        if (!o.quiet)
            std::cerr << "mining-game: the scripted player keeps its progress in " << own->string()
                      << " (choose another with --data-dir)\n";
    }
    // Progress that cannot be kept is not a game worth starting: refuse an unusable folder now.
    bool storeOpen = false;
    const std::vector<platform::LogMessage> opening = Quietly([&] {
        if (auto folder = platform::DataFolder::Path())
            storeOpen = platform::Preferences::Open(*folder / platform::PreferencesStore::FILE_NAME);
    });
    if (!storeOpen) {
        auto error = std::find_if(opening.begin(), opening.end(), [](const platform::LogMessage& m) {
            return m.type == platform::LogType::Error;
        });
        std::cerr << "mining-game: cannot keep progress in the data folder: "
                  << (error != opening.end() ? error->text : std::string("unknown failure")) << "\n";
        return kExitBadInput;
    }
    for (const auto& message : opening)  // a store moved aside, say: worth hearing
        platform::Log::Write(message.type, message.text);
    if (o.seed) platform::Random::InitState(*o.seed);
    if (!o.analyticsLog.empty()) {
        auto analyticsLog = std::make_shared<platform::JsonLinesAnalyticsKit>(o.analyticsLog);
        std::string error;
        if (!analyticsLog->IsOpen(error)) {
            std::cerr << "mining-game: --analytics-log: " << error << "\n";
            return kExitBadInput;
        }
        platform::AnalyticsKits::SetAll(analyticsLog);
    }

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

    std::unique_ptr<velm::app::SessionRecorder> recorder;
    if (std::string error; replay && !replay->Prepare(error)) {
        std::cerr << "mining-game: cannot replay " << o.replay << ": " << error << "\n";
        return kExitFailure;
    } else if (!o.record.empty() &&
               !(recorder = velm::app::SessionRecorder::Start(o.record, o.scene, *o.seed, error))) {
        std::cerr << "mining-game: " << error << "\n";
        return kExitFailure;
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
    platform::InputSource& engineInput = replay     ? replay->input()
                                         : recorder ? recorder->Record(input)
                                                    : input;
    auto systems = std::make_unique<platform::EngineSystems>(
        engineInput, windowed && !screenshot ? platform::AudioOutput::Device : platform::AudioOutput::Silent,
        windowed ? front.renderer.get() : nullptr);
    velm::app::RunObserver observer;
    // Every object leaves while the engine facilities still exist; then the facilities go.
    auto shutDown = [&] {
        platform::World::Get().RemoveSystem(observer);
        if (recorder) platform::World::Get().RemoveSystem(*recorder);
        if (replay) platform::World::Get().RemoveSystem(*replay);
        platform::World::Reset();
        systems.reset();
    };

    // Installed before the scene, so the game's debug menu shows the same sections.
    std::optional<FramePhaseProfiler> phaseProfiler;
    if (!o.profile.empty()) phaseProfiler.emplace(true);

    std::optional<velm::app::LevelBundle> levels;
    platform::SceneLoadResult loaded;
    if (!o.levels.empty()) {
        const std::string sceneFile = platform::SceneFile::Resolve(o.scene);
        const std::optional<std::string> sceneText = platform::AssetsFolder::ReadText(sceneFile);
        if (!sceneText) {
            std::cerr << "mining-game: cannot load scene '" << o.scene << "': cannot read " << sceneFile
                      << "\n";
            shutDown();
            return kExitBadInput;
        }
        levels = velm::app::LoadLevelBundle(o.levels, *sceneText, kLevelDownloadSeconds);
        if (!levels->error.empty()) {
            std::cerr << "mining-game: --levels: " << levels->error << "\n";
            shutDown();
            return kExitFailure;
        }
        if (!o.quiet)
            std::cerr << "mining-game: " << levels->levelCount << " levels from " << o.levels << " ("
                      << levels->source << ")\n";
        loaded = platform::SceneFile::LoadFromText(levels->sceneText, sceneFile,
                                                   std::filesystem::path(sceneFile).stem().string(),
                                                   platform::LoadSceneMode::Single, false);
    } else {
        loaded = platform::SceneFile::Load(o.scene, platform::LoadSceneMode::Single, false);
    }
    if (!loaded.ok()) {
        std::cerr << "mining-game: cannot load scene '" << o.scene << "': " << loaded.Summary() << "\n";
        shutDown();
        return kExitBadInput;
    }

    observer.Attach(!o.report.empty());
    platform::World::Get().AddSystem(observer);
    if (recorder) platform::World::Get().AddSystem(*recorder);
    if (replay) platform::World::Get().AddSystem(*replay);

    platform::LoopLimits limits;
    limits.frames = o.frames;
    limits.seconds = o.seconds;
    limits.frameTime = o.frameTime;
    if (replay) limits.frameTimes = [&replay] { return replay->input().NextFrame(); };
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
        if (screenshot && !limits.frames && !limits.seconds)
            limits.frames = replay ? replay->recordedFrames() : 1;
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
        if (!limits.frames && !limits.seconds && !replay) limits.seconds = 60.0;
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
    std::optional<velm::app::ReplayOutcome> replayed;
    if (replay) replayed = replay->Finish();
    if (std::string error; recorder && !recorder->Finish(error)) {
        std::cerr << "mining-game: " << error << "\n";
        status = kExitFailure;
    } else if (recorder && !o.quiet) {
        std::cerr << "mining-game: recorded " << recorder->frames() << " frames to " << o.record << "\n";
    }
    platform::World::Get().SendApplicationQuit();
    if (phaseProfiler) {
        if (phaseProfiler->WriteRunDump(o.profile)) {
            if (!o.quiet) std::cerr << "mining-game: wrote the profile to " << o.profile << "\n";
        } else {
            status = kExitFailure;
        }
        phaseProfiler.reset();
    }
    shutDown();
    front.Close();
    // Everything set is already committed, but for writes that failed: they get a last try here,
    // and what still fails is said once, on one line, and fails the run.
    std::vector<std::string> unsaved;
    std::string unsavedReason;
    Quietly([&] {
        if (!platform::Preferences::UnsavedKeys().empty()) platform::Preferences::Save();
        unsaved = platform::Preferences::UnsavedKeys();
        unsavedReason = platform::Preferences::UnsavedReason();
        // Closing checkpoints the store's log into its file.
        platform::Preferences::Close();
    });
    if (!unsaved.empty()) {
        std::string keys;
        for (const auto& key : unsaved)
            keys += (keys.empty() ? "" : ", ") + key;
        std::cerr << "mining-game: progress not saved (" << keys << "): " << unsavedReason << "\n";
        status = kExitFailure;
    }
    if (replay) replay->CleanUp();
    // A headless run must leave video and audio alone; say so loudly if anything started SDL.
    if (!windowed && platform::SdlStarted()) {
        std::cerr << "mining-game: error: the headless run started SDL\n";
        status = kExitFailure;
    }
    if (replayed) {
        std::cout << replayed->line << "\n";
        if (!replayed->matches()) status = kExitFailure;
    }
    if (report) std::cout << *report << std::endl;
    return status;
}
