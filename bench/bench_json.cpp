// Parsing the game scene file into our JSON node tree, beside parsing it into nlohmann::json
// (both from the same text in memory; the node tree also keeps key order and node identity).

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/RatioReporter.h"
#include "platform/core/JsonData.h"
#include "platform/data/AssetsFolder.h"

namespace {

const std::string& SceneText() {
    static const std::string text =
        platform::AssetsFolder::ReadText(platform::AssetsFolder::Scenes() / "Game.json").value_or("");
    return text;
}

void BM_ParseIntoJsonNode(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) {
        platform::JsonNode node = platform::JsonData::Parse(text);
        benchmark::DoNotOptimize(node);
    }
}
BENCHMARK(BM_ParseIntoJsonNode);

void BM_ParseIntoNlohmann(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) {
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_ParseIntoNlohmann);

}  // namespace

int main(int argc, char** argv) {
    if (SceneText().empty() || !platform::JsonData::Parse(SceneText())) {
        std::fprintf(stderr, "cannot read the game scene file\n");
        return 1;
    }
    velm::bench::InitializeRepeated(argc, argv, 5);
    velm::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Processor time: both sides are single-threaded work, and on a shared machine the wall clock
    // of a millisecond-long parse swings with whatever else runs.
    bool printed = velm::bench::RatioReporter::PrintRatio("json_node_vs_nlohmann",
                                                          reporter.FastestCpu("BM_ParseIntoJsonNode"),
                                                          reporter.FastestCpu("BM_ParseIntoNlohmann"));
    return printed ? 0 : 1;
}
