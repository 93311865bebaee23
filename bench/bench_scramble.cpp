// Scrambling a 64 KiB text with BasicEncryption against base64-encoding the same text with
// OpenSSL. Prints "ratio scramble_vs_base64 <scramble / base64>".

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/RatioReporter.h"
#include "framework/web/BasicEncryption.h"
#include "platform/random/Random.h"
#include "platform/text/Base64.h"

namespace {

// Built on the first call and then shared, so both benchmarks work on the same 65,536 characters.
const std::string& Text() {
    static const std::string text = [] {
        std::string t(64 * 1024, ' ');
        // Steps of 7 share no factor with 26, so the text runs a, h, o, v, c and passes through
        // the whole alphabet before it repeats.
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<char>('a' + (i * 7) % 26);
        return t;
    }();
    return text;
}

const std::optional<std::string> kKey = std::string("qwertyuiopasdfgh");

void BM_Scramble(benchmark::State& state) {
    // Each run of this function starts from the same random state.
    platform::Random::InitState(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(BasicEncryption::EncryptImmediateFast(Text(), kKey));
}
BENCHMARK(BM_Scramble)->Unit(benchmark::kMicrosecond);

void BM_Base64(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Base64Encode(Text()));
}
BENCHMARK(BM_Base64)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    velm::bench::InitializeRepeated(argc, argv, 5);
    velm::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both times are in microseconds, so the units cancel; giving one benchmark another Unit would
    // skew the ratio.
    const bool printed = velm::bench::RatioReporter::PrintRatio(
        "scramble_vs_base64", reporter.FastestReal("BM_Scramble"), reporter.FastestReal("BM_Base64"));
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
