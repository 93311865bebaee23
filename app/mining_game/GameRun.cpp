#include "app/mining_game/GameRun.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/mining_game/autoplay/Autoplayer.h"
#include "app/mining_game/report/RunObserver.h"
#include "platform/core/Log.h"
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

namespace velm::app {

namespace {

constexpr int kDefaultWindowWidth = 540;
constexpr int kDefaultWindowHeight = 960;
// Simulated seconds between two progress lines.
constexpr double kProgressInterval = 30.0;

// The window and what draws into it, torn down in the right order.
struct GameWindow {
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
    if (!o.dataDir.empty()) platform::DataFolder::SetOverride(o.dataDir);
    if (o.seed) platform::Random::InitState(*o.seed);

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

// Loads the scene and runs it to the end; returns the exit code.
int Run(const Options& o, GameWindow& front, bool windowed) {
    const int width = o.screenWidth, height = o.screenHeight;
    const bool screenshot = !o.screenshot.empty();
    // Sound goes to the device only in interactive windowed runs; headless and screenshot runs stay
    // silent, and silent output never touches SDL. The scripted player, when asked for, is the
    // input in the window too.
    platform::ScriptedInput scriptedInput;
    std::optional<Autoplayer> autoplayer;
    if (o.autoplay) autoplayer.emplace();
    platform::InputSource& input = autoplayer ? static_cast<platform::InputSource&>(*autoplayer)
                                   : windowed ? static_cast<platform::InputSource&>(front.window->input())
                                              : static_cast<platform::InputSource&>(scriptedInput);
    auto systems = std::make_unique<platform::EngineSystems>(
        input, windowed && !screenshot ? platform::AudioOutput::Device : platform::AudioOutput::Silent,
        windowed ? front.renderer.get() : nullptr);
    RunObserver observer;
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

}  // namespace

int RunGame(const Options& options) {
    GameWindow front;
    bool windowed = false;
    if (std::optional<int> stop = SetUp(options, front, windowed)) return *stop;
    return Run(options, front, windowed);
}

}  // namespace velm::app
