// What the profiler's frame-phase sections cost while switched off: the Game scene played
// headless by the scripted player for the same frames, once with the phase listener installed
// (and the main profiler existing but off) and once without it. Every run starts from the same
// seed and an empty save, so both sides do the same work; the runs alternate and each side keeps
// its fastest.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "app/mining_game/autoplay/Autoplayer.h"
#include "bench/support/RatioReporter.h"
#include "framework/debug/FramePhaseProfiler.h"
#include "framework/debug/MainProfiler.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/device/Screen.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/runtime/EngineSystems.h"
#include "platform/scene/World.h"

namespace {

constexpr const char* SCENE = "Game";
constexpr double FRAME_TIME = 1.0 / 60.0;
constexpr int FRAMES = 3600;
constexpr int RUNS_PER_SIDE = 15;
constexpr int SEED = 1;

// Seconds the frames took; negative when the run could not start.
double RunOnce(bool sectionsCompiledIn) {
    std::string folder = (std::filesystem::temp_directory_path() / "velm-bench-profiler-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("bench_profiler_off: cannot make a temporary data folder");
        return -1;
    }
    platform::DataFolder::SetOverride(folder);
    platform::Random::InitState(SEED);
    double seconds = -1;
    {
        velm::app::Autoplayer autoplayer;
        platform::EngineSystems systems(autoplayer, platform::AudioOutput::Silent);
        // Installed before the scene so the game does not install its own.
        FramePhaseProfiler phases;
        platform::SceneLoadResult loaded = platform::SceneFile::Load(SCENE);
        if (loaded.ok()) {
            VelmEngine::MainProfiler::_pInstance();  // exists, switched off
            if (!sectionsCompiledIn) platform::World::Get().SetPhaseListener(nullptr);
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < FRAMES; ++i)
                platform::World::Get().Step(FRAME_TIME);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } else {
            std::fprintf(stderr, "bench_profiler_off: cannot load scene '%s': %s\n", SCENE,
                         loaded.FirstError().c_str());
        }
        platform::World::Reset();
    }
    platform::Preferences::Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return seconds;
}

}  // namespace

int main() {
    platform::Log::SetEchoLevel(platform::LogType::Warning);
    platform::Screen::SetSize(1080, 1920);
    double with = std::numeric_limits<double>::max(), without = std::numeric_limits<double>::max();
    RunOnce(true);  // warm-up
    for (int run = 0; run < RUNS_PER_SIDE; ++run) {
        const double a = RunOnce(run % 2 == 0);
        const double b = RunOnce(run % 2 != 0);
        if (a < 0 || b < 0) return 1;
        with = std::min(with, run % 2 == 0 ? a : b);
        without = std::min(without, run % 2 == 0 ? b : a);
    }
    std::fprintf(stderr, "bench_profiler_off: %d frames: %.4f s with the sections off, %.4f s without\n",
                 FRAMES, with, without);
    return velm::bench::RatioReporter::PrintRatio("profiler_off_overhead", with, without) ? 0 : 1;
}
