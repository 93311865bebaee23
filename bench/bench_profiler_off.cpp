// What the profiler's frame-phase sections cost while switched off: the Game scene played
// headless by the scripted player, in alternating blocks of frames with the phase listener
// installed (and the main profiler existing but off) and without it. Blocks alternate so that
// both sides see the same stretch of the game; each side's time is the sum of its blocks.

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/mining_game/autoplay/Autoplayer.h"
#include "bench/support/RatioReporter.h"
#include "framework/debug/FramePhaseProfiler.h"
#include "framework/debug/MainProfiler.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/runtime/EngineSystems.h"
#include "platform/scene/World.h"

namespace {

constexpr const char* SCENE = "Game";
constexpr double FRAME_TIME = 1.0 / 60.0;
constexpr int BLOCK_FRAMES = 30;
constexpr int ROUNDS = 100;
constexpr int SEED = 1;

double RunBlock() {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < BLOCK_FRAMES; ++i)
        platform::World::Get().Step(FRAME_TIME);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Run() {
    velm::app::Autoplayer autoplayer;
    platform::EngineSystems systems(autoplayer, platform::AudioOutput::Silent);
    FramePhaseProfiler phases;
    platform::SceneLoadResult loaded = platform::SceneFile::Load(SCENE);
    if (!loaded.ok()) {
        std::fprintf(stderr, "bench_profiler_off: cannot load scene '%s': %s\n", SCENE,
                     loaded.FirstError().c_str());
        platform::World::Reset();
        return false;
    }
    VelmEngine::MainProfiler::_pInstance();  // exists, switched off
    RunBlock();                              // warm-up
    double with = 0, without = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        // Which side goes first alternates too.
        const bool withFirst = round % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            const bool listening = (side == 0) == withFirst;
            platform::World::Get().SetPhaseListener(listening ? &phases : nullptr);
            (listening ? with : without) += RunBlock();
        }
    }
    platform::World::Get().SetPhaseListener(nullptr);
    std::fprintf(stderr,
                 "bench_profiler_off: %d frames a side: %.3f s with the sections off, %.3f s without\n",
                 ROUNDS * BLOCK_FRAMES, with, without);
    platform::World::Reset();
    return velm::bench::RatioReporter::PrintRatio("profiler_off_overhead", with, without);
}

}  // namespace

int main() {
    std::string folder = (std::filesystem::temp_directory_path() / "velm-bench-profiler-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("bench_profiler_off: cannot make a temporary data folder");
        return 1;
    }
    platform::DataFolder::SetOverride(folder);
    platform::Log::SetEchoLevel(platform::LogType::Warning);
    platform::Screen::SetSize(1080, 1920);
    platform::Random::InitState(SEED);
    const bool ran = Run();
    platform::Preferences::Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ran ? 0 : 1;
}
