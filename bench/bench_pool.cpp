// Drawing an instance from a PrefabPool and freeing it again, beside copying the same template
// and destroying the copy at once. The template is a root with two children and three
// components.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "framework/pools/PrefabPool.h"
#include "platform/data/Instantiate.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace {

// Times three cycles on the same small hierarchy: copying and destroying it, drawing it from a
// pool and freeing it, and switching one copy off and on. Each benchmark starts from a fresh
// world, builds its own template with MakeTemplate and calls StepWorld once per iteration, which
// keeps the occasional world step out of the measured time. The template must outlive whatever
// refers to it, so each benchmark resets the world before its template goes out of scope. Only the
// first two cycles enter the ratio that main reports.
class Spinner : public platform::Component {
    VELM_OBJECT(Spinner, platform::Component)

  public:
    float _speed = 90;
    platform::Vector3 _axis = platform::Vector3::up;
    int enables = 0;
    void OnEnable() override { ++enables; }
};
// The enable count is left unregistered because it is a tally of one instance's life, not template
// data.
void Spinner::Reflect(platform::TypeBuilder<Spinner>& type) {
    type.Field("_speed", &Spinner::_speed).Field("_axis", &Spinner::_axis);
}
VELM_DEFINE_TYPE(Spinner, "Velm.Bench.Spinner")

class Glow : public platform::Component {
    VELM_OBJECT(Glow, platform::Component)

  public:
    platform::Color _color = platform::Color(1, 0.5f, 0, 1);
    float _intensity = 2;
};
void Glow::Reflect(platform::TypeBuilder<Glow>& type) {
    type.Field("_color", &Glow::_color).Field("_intensity", &Glow::_intensity);
}
VELM_DEFINE_TYPE(Glow, "Velm.Bench.Glow")

class Pickup : public platform::Component, public PrefabPool::IPoolCallbacks {
    VELM_OBJECT(Pickup, platform::Component)

  public:
    int _value = 5;
    std::string _label = "coin";
    platform::Ref<platform::SceneObject> _sparkle;
    int draws = 0;
    void OnInstantiated(PrefabPool&) override {}
    void OnDrawnFromPool() override { ++draws; }
};
void Pickup::Reflect(platform::TypeBuilder<Pickup>& type) {
    type.Field("_value", &Pickup::_value)
        .Field("_label", &Pickup::_label)
        .Field("_sparkle", &Pickup::_sparkle);
}
VELM_DEFINE_TYPE(Pickup, "Velm.Bench.Pickup")

// Steps the world now and then with the timer paused, so start queues do not pile up.
constexpr int kIterationsPerFrame = 4096;

// The caller owns the whole tree through the returned root, because each child's ownership is
// moved into it.
std::unique_ptr<platform::SceneObject> MakeTemplate() {
    auto root = platform::SceneObject::CreateDetached("Coin");
    root->AddComponent<Spinner>();
    root->AddComponent<Glow>();
    auto& pickup = root->AddComponent<Pickup>();
    auto sparkle = platform::SceneObject::CreateDetached("Sparkle");
    // The reference is taken before the move below, after which the local pointer is null.
    pickup._sparkle = platform::Ref<platform::SceneObject>(sparkle.get());
    root->AdoptChild(std::move(sparkle), SIZE_MAX);
    root->AdoptChild(platform::SceneObject::CreateDetached("Shadow"), SIZE_MAX);
    return root;
}

// The caller keeps the count, so each benchmark run starts from zero. The first 4095 calls return
// at once; the 4096th resets the count and steps the world. Pausing and resuming the timer has a
// cost of its own, which doing it this rarely spreads thinly.
void StepWorld(benchmark::State& state, int& count) {
    if (++count < kIterationsPerFrame) return;
    count = 0;
    state.PauseTiming();
    platform::World::Get().Step(1.0 / 60.0);
    state.ResumeTiming();
}

void BM_InstantiateAndDestroy(benchmark::State& state) {
    platform::World::Reset(std::make_unique<platform::FakeClock>());
    auto prefab = MakeTemplate();
    int count = 0;
    for (auto _ : state) {
        platform::SceneObject& copy = platform::Instantiate(*prefab);
        // Keeps the compiler from treating the copy as unused.
        benchmark::DoNotOptimize(&copy);
        // Destroying at once puts the teardown inside the timed iteration instead of leaving it to
        // a later world step.
        platform::DestroyImmediate(copy);
        StepWorld(state, count);
    }
    platform::World::Reset();
}
BENCHMARK(BM_InstantiateAndDestroy);

void BM_PoolDrawAndFree(benchmark::State& state) {
    platform::World::Reset(std::make_unique<platform::FakeClock>());
    auto prefab = MakeTemplate();
    platform::SceneObject& holder = platform::SceneObject::Create("Pool");
    auto& pool = holder.AddComponent<PrefabPool>();
    // The entry refers to the template without owning it, so prefab has to stay alive as long as
    // the pool does.
    pool._prefabs = {{platform::Ref<platform::SceneObject>(prefab.get()), 4}};
    // Runs before the loop, so no iteration pays for the pool's setup.
    pool.Initialize();
    int count = 0;
    for (auto _ : state) {
        platform::SceneObject* instance = pool.Instantiate();
        benchmark::DoNotOptimize(instance);
        // Each instance goes back before the next draw, so at most one is out at a time.
        pool.FreeInstance(instance);
        StepWorld(state, count);
    }
    // Clears the holder and its pool while the template they refer to still exists.
    platform::World::Reset();
}
BENCHMARK(BM_PoolDrawAndFree);

// For reference: the engine's own cost of activating and deactivating the same hierarchy,
// which every draw and free includes.
void BM_ActivateAndDeactivate(benchmark::State& state) {
    platform::World::Reset(std::make_unique<platform::FakeClock>());
    auto prefab = MakeTemplate();
    platform::SceneObject& copy = platform::Instantiate(*prefab);
    int count = 0;
    for (auto _ : state) {
        // One copy serves every iteration. Ending each one active means the next deactivation has
        // a real change to make.
        copy.SetActive(false);
        copy.SetActive(true);
        StepWorld(state, count);
    }
    platform::World::Reset();
}
BENCHMARK(BM_ActivateAndDeactivate);

}  // namespace

// These strings must match the names of the registered functions, so renaming a benchmark means
// changing it here too.
int main(int argc, char** argv) {
    return velm::bench::RunComparisons(
        argc, argv, 5, {{"instantiate_vs_pool", "BM_InstantiateAndDestroy", "BM_PoolDrawAndFree"}});
}
