// mining-game: the game executable. Loads a scene and runs it, headless or (with a display) in
// a window.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <regex>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/core/Log.h"
#include "platform/data/AssetsFolder.h"
#include "platform/data/SceneFile.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSource.h"
#include "platform/prefs/DataFolder.h"
#include "platform/random/Random.h"
#include "platform/runtime/HeadlessLoop.h"
#include "platform/scene/World.h"

namespace {

constexpr int kExitBadInput = 2;

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    std::optional<int> seed;
    std::string dataDir;
    std::string screen = "1080x1920";
    std::string scene = "Main";
    bool quiet = false;
};

bool ParseScreen(const std::string& text, int& width, int& height) {
    static const std::regex pattern("([0-9]{1,5})x([0-9]{1,5})");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    width = std::stoi(m[1]);
    height = std::stoi(m[2]);
    return width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"The mining game. Loads a scene and runs it frame by frame."};
    app.add_flag("--headless", o.headless, "Run without a window (this build has no window yet: every run is headless)");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Stop after S seconds of simulated time")->check(CLI::NonNegativeNumber);
    app.add_option("--frame-time", o.frameTime, "Fixed frame time of headless runs, in seconds (default 1/60)")
        ->check(CLI::Range(1e-4, 1.0 / 3.0));
    app.add_option("--seed", o.seed, "Seed of the random generator (default: unpredictable)");
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the saved progress (default: $VELM_DATA_DIR, else $XDG_DATA_HOME/velm-mining)");
    app.add_option("--screen", o.screen, "Screen size of headless runs, WIDTHxHEIGHT (default 1080x1920)");
    app.add_option("--scene", o.scene, "A scene under assets/scenes/ (default Main), or the path of a scene file");
    app.add_flag("--quiet", o.quiet, "Print only warnings and errors");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kExitBadInput;
    }

    int width = 0, height = 0;
    if (!ParseScreen(o.screen, width, height)) {
        std::cerr << "mining-game: --screen expects WIDTHxHEIGHT, e.g. 1080x1920, not '" << o.screen << "'\n";
        return kExitBadInput;
    }
    platform::Screen::SetSize(width, height);
    if (o.quiet) platform::Log::SetEchoLevel(platform::LogType::Warning);
    if (!o.dataDir.empty()) platform::DataFolder::SetOverride(o.dataDir);
    if (o.seed) platform::Random::InitState(*o.seed);

    platform::ScriptedInput input;
    platform::InputSystem inputSystem(input);
    platform::World::Get().AddSystem(inputSystem);

    platform::SceneLoadResult loaded = platform::SceneFile::Load(o.scene);
    if (!loaded.ok()) {
        std::cerr << "mining-game: cannot load scene '" << o.scene << "': " << loaded.FirstError() << "\n";
        platform::World::Get().RemoveSystem(inputSystem);
        return kExitBadInput;
    }

    platform::LoopLimits limits;
    limits.frames = o.frames;
    limits.seconds = o.seconds;
    limits.frameTime = o.frameTime;
    if (!limits.frames && !limits.seconds) limits.seconds = 60.0;
    if (!o.quiet)
        std::cerr << "mining-game: running scene '" << loaded.scene->name() << "' headless (" << width << "x" << height
                  << ")\n";
    platform::LoopStats stats = platform::HeadlessLoop::Run(limits, {}, [&](const platform::LoopStats& s) {
        if (!o.quiet) std::cerr << "mining-game: " << s.simulatedSeconds << " s simulated, " << s.frames << " frames\n";
    });
    if (!o.quiet)
        std::cerr << "mining-game: done: " << stats.frames << " frames, " << stats.simulatedSeconds
                  << " s simulated in " << stats.wallSeconds << " s\n";
    platform::World::Get().RemoveSystem(inputSystem);
    platform::World::Reset();
    return EXIT_SUCCESS;
}
