// How fast frames are drawn in a window under the software renderer, at the phone's 1080 x 1920:
//
// - the SphereField scene (a floor and 400 lit, fogged spheres, less than half of them in view),
//   drawn with frustum and back-face culling and level of detail, and again with all three off:
//   "ratio render_culled_vs_all" is the median frame time of the first over the second;
// - the game itself, played by the scripted player for 600 frames: "game_window_ms" is the median
//   frame time (a frame: the world's step, which draws, and the buffer swap).
//
// Needs a display; `./dev bench` starts a virtual one. Progress is kept in a fresh temporary data
// folder, so the game starts at level 0 and touches no one's save.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/mining_game/autoplay/Autoplayer.h"
#include "bench/support/RatioReporter.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/input/InputSource.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/render/FrontEnd.h"
#include "platform/render/Gl.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/EngineSystems.h"
#include "platform/scene/World.h"

namespace {

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;
constexpr double FRAME_TIME = 1.0 / 60.0;
constexpr int SEED = 1;
// The sphere scene: both settings in turns of this many frames, so both see the same machine.
constexpr int WARM_UP_FRAMES = 20;
constexpr int FRAMES_PER_TURN = 40;
constexpr int TURNS = 5;
constexpr int GAME_FRAMES = 600;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One frame as a player waits for it, in milliseconds: the step (which renders), the swap, and
// the driver finishing the picture.
double TimedFrame(platform::Window& window) {
    const auto start = Clock::now();
    platform::World::Get().Step(FRAME_TIME);
    window.Swap();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Front {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
};

bool Open(Front& front) {
    platform::WindowOptions options;
    options.title = "bench_render_window";
    options.width = WIDTH;
    options.height = HEIGHT;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    front.window = platform::Window::Open(options, error);
    if (front.window) front.renderer = platform::Renderer::Create(*front.window, error);
    if (!front.renderer) {
        std::fprintf(stderr, "bench_render_window: no window: %s\n", error.c_str());
        return false;
    }
    if (front.window->width() != WIDTH || front.window->height() != HEIGHT)
        std::fprintf(stderr, "bench_render_window: the window is %dx%d, not %dx%d (a small display?)\n",
                     front.window->width(), front.window->height(), WIDTH, HEIGHT);
    return true;
}

bool Load(const char* scene) {
    platform::SceneLoadResult loaded = platform::SceneFile::Load(scene);
    if (loaded.ok()) return true;
    std::fprintf(stderr, "bench_render_window: cannot load scene '%s': %s\n", scene,
                 loaded.FirstError().c_str());
    return false;
}

bool RunSphereField(Front& front) {
    platform::ScriptedInput input;
    platform::EngineSystems systems(input, platform::AudioOutput::Silent, front.renderer.get());
    bool ran = false;
    if (Load("SphereField")) {
        platform::SceneDrawer& drawer = front.renderer->sceneDrawer();
        platform::SceneDrawOptions culled;
        platform::SceneDrawOptions all;
        all.frustumCulling = all.backFaceCulling = all.levelOfDetail = false;
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            TimedFrame(*front.window);
        std::vector<double> culledTimes, allTimes;
        platform::SceneDrawer::Stats culledStats, allStats;
        for (int turn = 0; turn < TURNS; ++turn) {
            for (const auto* options : {&culled, &all}) {
                drawer.options(*options);
                auto& times = options == &culled ? culledTimes : allTimes;
                for (int i = 0; i < FRAMES_PER_TURN; ++i)
                    times.push_back(TimedFrame(*front.window));
                (options == &culled ? culledStats : allStats) = drawer.lastStats();
            }
        }
        drawer.options(culled);
        const double culledMs = Median(culledTimes), allMs = Median(allTimes);
        std::fprintf(stderr,
                     "bench_render_window: SphereField %dx%d: culled %.2f ms (%d draws, %lld triangles, "
                     "%d shapes outside the view), all %.2f ms (%d draws, %lld triangles)\n",
                     front.window->width(), front.window->height(), culledMs, culledStats.drawCalls,
                     culledStats.triangles, culledStats.culled, allMs, allStats.drawCalls,
                     allStats.triangles);
        std::printf("render_culled_ms %.2f\nrender_all_ms %.2f\n", culledMs, allMs);
        ran = velm::bench::RatioReporter::PrintRatio("render_culled_vs_all", culledMs, allMs);
    }
    platform::World::Reset();
    return ran;
}

bool RunGame(Front& front) {
    velm::app::Autoplayer autoplayer;
    platform::EngineSystems systems(autoplayer, platform::AudioOutput::Silent, front.renderer.get());
    bool ran = false;
    if (Load("Game")) {
        std::vector<double> times;
        for (int i = 0; i < GAME_FRAMES; ++i)
            times.push_back(TimedFrame(*front.window));
        const double median = Median(times);
        const platform::SceneDrawer::Stats& last = front.renderer->sceneDrawer().lastStats();
        std::fprintf(
            stderr,
            "bench_render_window: Game %dx%d: median %.2f ms over %d frames (slowest %.2f); the last "
            "frame: %d draws, %lld triangles, %d shapes outside the view\n",
            front.window->width(), front.window->height(), median, GAME_FRAMES,
            *std::max_element(times.begin(), times.end()), last.drawCalls, last.triangles, last.culled);
        std::printf("game_window_ms %.2f\n", median);
        std::fflush(stdout);
        ran = true;
    }
    // Every object leaves while the engine facilities still exist.
    platform::World::Reset();
    return ran;
}

}  // namespace

int main() {
    if (!platform::DisplayAvailable()) {
        std::fprintf(stderr,
                     "bench_render_window: no display (DISPLAY is unset); skipped (try xvfb-run -a)\n");
        return 0;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "velm-bench-render-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("bench_render_window: cannot make a temporary data folder");
        return 1;
    }
    platform::DataFolder::SetOverride(folder);
    platform::Log::SetEchoLevel(platform::LogType::Warning);
    platform::Random::InitState(SEED);

    bool ran = false;
    {
        Front front;
        if (Open(front)) {
            ran = RunSphereField(front);
            ran = RunGame(front) && ran;
        }
    }
    platform::Preferences::Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ran ? 0 : 1;
}
