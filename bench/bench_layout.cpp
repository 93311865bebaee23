// The canvas layout's cost against the depth of its tree: 1,000 elements nested 10 deep (100
// chains) beside 1,000 elements straight under the canvas. The screen changes size before every
// layout, so each one lays out the whole tree; a layout that hands each element its parent's
// rectangle costs the same per element at any depth.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr int kElements = 1000;

platform::RectTransform& MakeElement(platform::Transform& parent, int index) {
    platform::SceneObject& object = platform::SceneObject::Create("Element " + std::to_string(index));
    object.transform().SetParent(&parent, false);
    auto& rect = object.AddComponent<platform::RectTransform>();
    // Stretched with a margin, so every level's size depends on its parent's.
    rect.anchorMin(platform::Vector2(0.0f, 0.0f));
    rect.anchorMax(platform::Vector2(1.0f, 1.0f));
    rect.sizeDelta(platform::Vector2(-4.0f, -4.0f));
    return rect;
}

void Layout(benchmark::State& state, int depth) {
    platform::World::Reset(std::make_unique<platform::FakeClock>());
    platform::Screen::SetSize(1080, 1920);
    auto& canvas = platform::SceneObject::Create("Canvas").AddComponent<platform::Canvas>();
    for (int chain = 0; chain < kElements / depth; ++chain) {
        platform::Transform* parent = &canvas.transform();
        for (int level = 0; level < depth; ++level)
            parent = &MakeElement(*parent, chain * depth + level).transform();
    }
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        platform::Screen::SetSize(wide ? 1920 : 1080, wide ? 1080 : 1920);
        platform::Canvas::UpdateLayoutAll();
    }
    platform::World::Reset();
    platform::Screen::SetSize(1080, 1920);
}

void BM_Layout_Flat(benchmark::State& state) {
    Layout(state, 1);
}
void BM_Layout_Deep(benchmark::State& state) {
    Layout(state, 10);
}
BENCHMARK(BM_Layout_Flat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout_Deep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    velm::bench::InitializeRepeated(argc, argv, 5);
    velm::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool printed =
        velm::bench::RatioReporter::PrintRatio("layout_deep_vs_flat", reporter.FastestReal("BM_Layout_Deep"),
                                               reporter.FastestReal("BM_Layout_Flat"));
    return printed ? 0 : 1;
}
