#include "app/mining_game/GameRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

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
#include "platform/runtime/EngineSystems.h"
#include "platform/runtime/HeadlessLoop.h"
#include "platform/runtime/WindowLoop.h"
#include "platform/scene/World.h"

namespace velm::app {

namespace {

constexpr int kDefaultWindowWidth = 540;
constexpr int kDefaultWindowHeight = 960;
// Under the data folder: where --autoplay keeps its progress unless --data-dir says otherwise.
constexpr const char* kAutoplayFolder = "autoplay";
// Simulated seconds between two progress lines.
constexpr double kProgressInterval = 30.0;
// How long --levels waits for its bundle.
constexpr double kLevelDownloadSeconds = 30.0;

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

// The window and what draws into it, torn down in the right order.
struct GameWindow {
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

// Applies the options to the engine and opens the window when the run is windowed. Returns the
// exit code when the run cannot go on; `windowed` says whether it has a window.
std::optional<int> SetUp(const Options& o, GameWindow& front, bool& windowed) {
    const int width = o.screenWidth, height = o.screenHeight;
    const bool screenGiven = o.screenGiven;
    const bool screenshot = !o.screenshot.empty();
    windowed = !o.headless && platform::DisplayAvailable();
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
    return std::nullopt;
}

// Loads the scene and runs it to the end, recording or replaying when asked; returns the exit code.
int Run(const Options& o, GameWindow& front, bool windowed, SessionReplay* replay) {
    const int width = o.screenWidth, height = o.screenHeight;
    const bool screenshot = !o.screenshot.empty();
    std::unique_ptr<SessionRecorder> recorder;
    if (std::string error; replay && !replay->Prepare(error)) {
        std::cerr << "mining-game: cannot replay " << o.replay << ": " << error << "\n";
        return kExitFailure;
    } else if (!o.record.empty() && !(recorder = SessionRecorder::Start(o.record, o.scene, *o.seed, error))) {
        std::cerr << "mining-game: " << error << "\n";
        return kExitFailure;
    }

    // Sound goes to the device only in interactive windowed runs; headless and screenshot runs stay
    // silent, and silent output never touches SDL. The scripted player, when asked for, is the
    // input in the window too.
    platform::ScriptedInput scriptedInput;
    std::optional<Autoplayer> autoplayer;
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
    RunObserver observer;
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

    std::optional<LevelBundle> levels;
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
        levels = LoadLevelBundle(o.levels, *sceneText, kLevelDownloadSeconds);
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
    if (replay) limits.frameTimes = [replay] { return replay->input().NextFrame(); };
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
        options.fixedFrameTime = screenshot || o.frameTimeGiven;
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
    std::optional<ReplayOutcome> replayed;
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

}  // namespace

int RunGame(const Options& options) {
    Options o = options;
    // A replay brings its own scene and screen; a recording needs a seed it can write down.
    std::unique_ptr<SessionReplay> replay;
    if (!o.replay.empty()) {
        std::string error;
        replay = SessionReplay::Load(o.replay, error);
        if (!replay) {
            std::cerr << "mining-game: " << error << "\n";
            return kExitBadInput;
        }
        o.scene = replay->header().scene;
        o.screenWidth = replay->header().screenWidth;
        o.screenHeight = replay->header().screenHeight;
        o.screenGiven = true;
    }
    if (!o.record.empty() && !o.seed) o.seed = static_cast<int>(std::random_device{}() & 0x7fffffff);
    GameWindow front;
    bool windowed = false;
    if (std::optional<int> stop = SetUp(o, front, windowed)) return *stop;
    return Run(o, front, windowed, replay.get());
}

}  // namespace velm::app
