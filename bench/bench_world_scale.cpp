// How the world's costs grow with the number of objects: tearing down a world of many root
// objects, and one frame over many objects with a per-frame component each. Both should grow in
// proportion to the count, so the ratios compare the large world with the small one.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

class Spinner : public platform::Component {
    VELM_OBJECT(Spinner, platform::Component)

  public:
    void OnUpdate() override {
        transform().localPosition(transform().localPosition() +
                                  platform::Vector3(0.01f, 0.0f, 0.02f) * platform::Time::deltaTime());
    }
};
void Spinner::Reflect(platform::TypeBuilder<Spinner>&) {}
VELM_DEFINE_TYPE(Spinner, "Velm.Bench.Spinner")

constexpr double kFrame = 1.0 / 60.0;

void MakeWorld(int objects, bool perFrame) {
    platform::World::Reset(std::make_unique<platform::FakeClock>());
    for (int i = 0; i < objects; ++i) {
        platform::SceneObject& object = platform::SceneObject::Create("Object " + std::to_string(i));
        if (perFrame) object.AddComponent<Spinner>();
    }
    platform::World::Get().Step(kFrame);  // past the before-first-frame calls
}

// Only the teardown is timed; the world is rebuilt outside the clock for every iteration.
void TearDown(benchmark::State& state, int objects) {
    for (auto _ : state) {
        state.PauseTiming();
        MakeWorld(objects, false);
        state.ResumeTiming();
        platform::World::Get().TearDown();
    }
    platform::World::Reset();
}
void BM_TearDown_10k(benchmark::State& state) {
    TearDown(state, 10'000);
}
void BM_TearDown_100k(benchmark::State& state) {
    TearDown(state, 100'000);
}
BENCHMARK(BM_TearDown_10k)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TearDown_100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void Update(benchmark::State& state, int objects) {
    MakeWorld(objects, true);
    for (auto _ : state)
        platform::World::Get().Step(kFrame);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(objects),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    platform::World::Reset();
}
void BM_Update_1k(benchmark::State& state) {
    Update(state, 1'000);
}
void BM_Update_100k(benchmark::State& state) {
    Update(state, 100'000);
}
BENCHMARK(BM_Update_1k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update_100k)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    velm::bench::InitializeRepeated(argc, argv, 5);
    velm::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool printed = velm::bench::RatioReporter::PrintRatio("teardown_100k_vs_10k",
                                                          reporter.FastestReal("BM_TearDown_100k"),
                                                          reporter.FastestReal("BM_TearDown_10k"));
    // Per object: each side's frame time over its object count.
    printed = velm::bench::RatioReporter::PrintRatio("update_100k_vs_1k_per_object",
                                                     reporter.FastestReal("BM_Update_100k") / 100'000,
                                                     reporter.FastestReal("BM_Update_1k") / 1'000) &&
              printed;
    return printed ? 0 : 1;
}
