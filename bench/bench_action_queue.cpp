// 10,000 synchronous actions added to an ActionQueue and run through it, beside the same
// callables pushed to a plain std::deque and run from its front. The callables come from another
// source file, so that neither side can inline them.

#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "bench/support/CountingCallables.h"
#include "bench/support/RatioReporter.h"
#include "framework/core/ActionQueue.h"

namespace {

constexpr int kActions = 10000;

std::vector<VelmEngine::ActionQueue::Action> MakeCallables(int& counter) {
    return velm::bench::MakeCountingCallables(kActions, counter);
}

void BM_ActionQueue(benchmark::State& state) {
    int counter = 0;
    const auto callables = MakeCallables(counter);
    VelmEngine::ActionQueue queue("bench");
    for (auto _ : state) {
        for (const auto& callable : callables)
            queue.AddAction(callable);
        queue.DoActions(nullptr);
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(BM_ActionQueue);

void BM_PlainDeque(benchmark::State& state) {
    int counter = 0;
    const auto callables = MakeCallables(counter);
    std::deque<VelmEngine::ActionQueue::Action> deque;
    for (auto _ : state) {
        for (const auto& callable : callables)
            deque.push_back(callable);
        while (!deque.empty()) {
            const VelmEngine::ActionQueue::Action action = std::move(deque.front());
            deque.pop_front();
            action();
        }
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(BM_PlainDeque);

}  // namespace

int main(int argc, char** argv) {
    velm::bench::InitializeRepeated(argc, argv, 5);
    velm::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool printed = velm::bench::RatioReporter::PrintRatio("action_queue_vs_plain",
                                                                reporter.FastestReal("BM_ActionQueue"),
                                                                reporter.FastestReal("BM_PlainDeque"));
    return printed ? 0 : 1;
}
