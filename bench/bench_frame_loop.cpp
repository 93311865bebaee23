// The frame loop's own cost: one headless frame over 1,000 objects with a per-frame component
// each, beside the same per-frame calls made directly in a plain loop.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"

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
        transform().localPosition(transform().localPosition() +
                                  platform::Vector3(0.01f, 0.0f, 0.02f) * platform::Time::deltaTime());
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
        drifters.push_back(
            &platform::SceneObject::Create("Drifter " + std::to_string(i)).AddComponent<Drifter>());
    platform::World::Get().Step(kFrame);  // past the before-first-frame calls
    return drifters;
}

void BM_FrameLoop(benchmark::State& state) {
    MakeScene();
    for (auto _ : state)
        platform::World::Get().Step(kFrame);
    platform::World::Reset();
}
BENCHMARK(BM_FrameLoop);

// The hooks called as the loop calls them: virtually, through the component base.
void BM_DirectCalls(benchmark::State& state) {
    std::vector<Drifter*> made = MakeScene();
    std::vector<platform::Component*> drifters(made.begin(), made.end());
    for (auto _ : state) {
        for (platform::Component* d : drifters)
            d->OnUpdate();
        benchmark::ClobberMemory();
    }
    platform::World::Reset();
}
BENCHMARK(BM_DirectCalls);

}  // namespace

int main(int argc, char** argv) {
    return velm::bench::RunComparisons(argc, argv, 5,
                                       {{"frame_loop_overhead", "BM_FrameLoop", "BM_DirectCalls"}});
}
