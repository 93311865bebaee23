// How fast the game simulates: the Game scene played headless by the scripted player for a fixed
// simulated time, as simulated seconds per wall-clock second, and the process's peak resident
// memory. The run keeps its progress in a fresh temporary data folder, so it starts at level 0
// and touches no one's save.

#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/mining_game/autoplay/Autoplayer.h"
#include "app/mining_game/report/RunObserver.h"
#include "bench/support/RatioReporter.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/device/Screen.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/runtime/EngineSystems.h"
#include "platform/runtime/HeadlessLoop.h"
#include "platform/scene/World.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* SCENE = "Game";
constexpr double SIMULATED_SECONDS = 120.0;
constexpr double FRAME_TIME = 1.0 / 60.0;
constexpr int SEED = 1;

// Runs the scene and prints its figures; false when it could not run.
bool RunGame() {
    velm::app::Autoplayer autoplayer;
    platform::EngineSystems systems(autoplayer, platform::AudioOutput::Silent);
    velm::app::RunObserver observer;
    platform::SceneLoadResult loaded = platform::SceneFile::Load(SCENE);
    if (!loaded.ok()) {
        std::fprintf(stderr, "bench_sim_speed: cannot load scene '%s': %s\n", SCENE,
                     loaded.FirstError().c_str());
        platform::World::Reset();
        return false;
    }
    observer.Attach(false);
    platform::World::Get().AddSystem(observer);
    platform::LoopLimits limits;
    limits.seconds = SIMULATED_SECONDS;
    limits.frameTime = FRAME_TIME;
    const platform::LoopStats stats = platform::HeadlessLoop::Run(limits);
    std::fprintf(stderr, "bench_sim_speed: %lld frames, %.1f s simulated in %.2f s: %s\n",
                 static_cast<long long>(stats.frames), stats.simulatedSeconds, stats.wallSeconds,
                 observer.ProgressLine().c_str());
    platform::World::Get().RemoveSystem(observer);
    // Every object leaves while the engine facilities still exist.
    platform::World::Reset();
    return velm::bench::RatioReporter::PrintRatio("sim_speed", stats.simulatedSeconds, stats.wallSeconds);
}

}  // namespace

int main() {
    velm::test::TempFolder folder("velm-bench-sim");
    platform::DataFolder::SetOverride(folder.path());
    platform::Log::SetEchoLevel(platform::LogType::Warning);
    platform::Screen::SetSize(1080, 1920);
    platform::Random::InitState(SEED);

    const bool ran = RunGame();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives the peak resident set in kilobytes.
    std::printf("peak_memory_mb %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);

    platform::Preferences::Close();
    return ran ? 0 : 1;
}
