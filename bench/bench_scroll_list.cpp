// The frame cost of a scrolling pooled list while it scrolls, at 100,000 rows beside 1,000 rows:
// only the rows near the view are alive, so the cost should not grow with the row count. Both
// lists scroll over the same stretch, so they bind and unbind the same rows.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/RatioReporter.h"
#include "framework/ui/ScrollingPooledListBase.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace {

using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;

// The list's owner: it reports a row count set once and keeps `bound` as rows initialised minus
// rows uninitialised, so its callbacks add next to nothing to the list's own work.
class CountingOwner : public platform::Component, public VelmEngine::ScrollingPooledListBase::IOwner {
    VELM_OBJECT(CountingOwner, platform::Component)

  public:
    int count = 0;
    int bound = 0;
    int _pElementCount() const override { return count; }
    void InitialiseElementUI(SceneObject&, int) override { ++bound; }
    void UninitialiseElementUI(SceneObject&, int) override { --bound; }
};
void CountingOwner::Reflect(platform::TypeBuilder<CountingOwner>&) {}
VELM_DEFINE_TYPE(CountingOwner, "Velm.Bench.CountingOwner")

constexpr float kRowSize = 100;
constexpr float kSpacing = 10;
// Scrolled back and forth over the first 900 rows, 37 pixels a frame.
constexpr float kScrollSpan = 900 * (kRowSize + kSpacing);
constexpr float kScrollStep = 37;

void ScrollFrames(benchmark::State& state, int rows) {
    // Each run starts from a new world, so nothing of an earlier run's list is stepped with this
    // one.
    platform::World::Reset(std::make_unique<platform::FakeClock>());
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<platform::Canvas>();
    auto& owner = SceneObject::Create("Owner").AddComponent<CountingOwner>();
    owner.count = rows;
    // `prefab` holds the detached row and has to stay in scope while the list scrolls, since the
    // list is given a Ref made from its plain pointer.
    auto prefab = SceneObject::CreateDetached("Row");
    prefab->AddComponent<RectTransform>().sizeDelta(Vector2(300, kRowSize));
    SceneObject& object = SceneObject::Create("List");
    // Switched off until the fields below are filled, so the list does not start up without its
    // owner, prefab and pool size.
    object.SetActive(false);
    object.transform().SetParent(&canvas.transform(), false);
    object.AddComponent<RectTransform>().sizeDelta(Vector2(300, 450));
    auto& list = object.AddComponent<VelmEngine::VerticalScrollingPooledList>();
    list._owner = platform::Ref<platform::Object>(owner.sceneObject());
    list._listElementUIPrefab = platform::Ref<SceneObject>(prefab.get());
    list._listElementUIPoolSize = 10;
    list._listElementSpacing = kSpacing;
    list._listElementAllocPadding = 1;
    object.SetActive(true);

    RectTransform& content = *list._contentTrans;
    float position = 0;
    float direction = 1;
    for (auto _ : state) {
        position += direction * kScrollStep;
        // The turn comes after an overshoot of at most one step: 2676 steps reach 99,012, past the
        // span of 99,000, and the next frame is back at 98,975, so the direction flips once per
        // end. 1,000 rows take up about 110,000 pixels, so the shorter list does not run out
        // either.
        if (position > kScrollSpan || position < 0) direction = -direction;
        content.anchoredPosition(Vector2(0, position));
        platform::World::Get().Step(1.0 / 60.0);
        benchmark::DoNotOptimize(owner.bound);
    }
    platform::World::Reset();
}

void BM_Scroll1k(benchmark::State& state) {
    ScrollFrames(state, 1000);
}
BENCHMARK(BM_Scroll1k);

void BM_Scroll100k(benchmark::State& state) {
    ScrollFrames(state, 100000);
}
BENCHMARK(BM_Scroll100k);

}  // namespace

int main(int argc, char** argv) {
    velm::bench::InitializeRepeated(argc, argv, 5);
    velm::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A value near 1 means the frame cost does not depend on the row count.
    const bool printed = velm::bench::RatioReporter::PrintRatio(
        "scroll_100k_vs_1k", reporter.FastestReal("BM_Scroll100k"), reporter.FastestReal("BM_Scroll1k"));
    return printed ? 0 : 1;
}
