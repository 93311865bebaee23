// The frame loop's own cost: one headless frame over 1,000 objects with a per-frame component
// each, beside the same per-frame calls made directly in a plain loop.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

class Drifter : public platform::Component {
    VELM_OBJECT(Drifter, platform::Component)

public:
    void OnUpdate() override {
        transform().localPosition(transform().localPosition() + platform::Vector3(0.01f, 0.0f, 0.02f) *
                                                                    platform::Time::deltaTime());
    }
};
void Drifter::Reflect(platform::TypeBuilder<Drifter>&) {}
VELM_DEFINE_TYPE(Drifter, "Velm.Bench.Drifter")

constexpr int kObjects = 1000;
constexpr double kFrame = 1.0 / 60.0;

std::vector<Drifter*> MakeScene() {
    platform::World::Reset(std::make_unique<platform::FakeClock>());
    std::vector<Drifter*> drifters;
    for (int i = 0; i < kObjects; ++i)
        drifters.push_back(&platform::SceneObject::Create("Drifter " + std::to_string(i)).AddComponent<Drifter>());
    platform::World::Get().Step(kFrame);  // past the before-first-frame calls
    return drifters;
}

void BM_FrameLoop(benchmark::State& state) {
    MakeScene();
    for (auto _ : state) platform::World::Get().Step(kFrame);
    platform::World::Reset();
}
BENCHMARK(BM_FrameLoop);

// The hooks called as the loop calls them: virtually, through the component base.
void BM_DirectCalls(benchmark::State& state) {
    std::vector<Drifter*> made = MakeScene();
    std::vector<platform::Component*> drifters(made.begin(), made.end());
    for (auto _ : state) {
        for (platform::Component* d : drifters) d->OnUpdate();
        benchmark::ClobberMemory();
    }
    platform::World::Reset();
}
BENCHMARK(BM_DirectCalls);

// Keeps each run's time per iteration so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double loop = reporter.perIteration["BM_FrameLoop"];
    double direct = reporter.perIteration["BM_DirectCalls"];
    if (direct > 0) std::printf("ratio frame_loop_overhead %.3f\n", loop / direct);
    benchmark::Shutdown();
    return 0;
}
