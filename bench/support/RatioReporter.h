#pragma once
// The benchmark table, plus what each benchmark took per iteration, so a benchmark can print
// its comparisons afterwards as "ratio <name> <value>" lines (the table is printed without
// colour codes, so those lines start their lines).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace velm::bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            realTimes_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            cpuTimes_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        }
    }

    // Over the repetitions of one benchmark (by its function name); 0 when it did not run.
    // The fastest is the figure least disturbed by other work on a busy machine.
    double FastestReal(const std::string& name) const { return Fastest(realTimes_, name); }
    double FastestCpu(const std::string& name) const { return Fastest(cpuTimes_, name); }
    double MedianReal(const std::string& name) const {
        auto found = realTimes_.find(name);
        if (found == realTimes_.end() || found->second.empty()) return 0;
        std::vector<double> sorted = found->second;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }

    // Prints "ratio <label> <numerator / denominator>"; false (printing nothing) when a side is missing.
    static bool PrintRatio(const char* label, double numerator, double denominator) {
        if (numerator <= 0 || denominator <= 0) return false;
        std::printf("ratio %s %.3f\n", label, numerator / denominator);
        std::fflush(stdout);
        return true;
    }

  private:
    using Times = std::map<std::string, std::vector<double>>;
    static double Fastest(const Times& times, const std::string& name) {
        auto found = times.find(name);
        if (found == times.end() || found->second.empty()) return 0;
        return *std::min_element(found->second.begin(), found->second.end());
    }
    Times realTimes_;
    Times cpuTimes_;
};

// Initialises Google Benchmark with `repetitions` interleaved repetitions by default, so both
// sides of a comparison see the same machine; flags given on the command line come later and win.
inline void InitializeRepeated(int argc, char** argv, int repetitions) {
    static std::string repetitionsFlag;
    static std::string interleaveFlag = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> args;
    repetitionsFlag = "--benchmark_repetitions=" + std::to_string(repetitions);
    args = {argv[0], repetitionsFlag.data(), interleaveFlag.data()};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
}

// One "ratio <label> <value>" line: the figure of one benchmark (by its function name) over
// another's.
struct Comparison {
    const char* label;
    const char* numerator;
    const char* denominator;
};

// The main of a comparing benchmark: runs every registered benchmark (with `repetitions`
// interleaved repetitions, or as the command line says when 0), then prints each comparison by
// `figure`. Returns 1 when a side of any comparison did not run.
inline int RunComparisons(int argc, char** argv, int repetitions,
                          std::initializer_list<Comparison> comparisons,
                          double (RatioReporter::*figure)(const std::string&)
                              const = &RatioReporter::FastestReal) {
    if (repetitions > 0)
        InitializeRepeated(argc, argv, repetitions);
    else
        benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool printed = true;
    for (const Comparison& c : comparisons)
        printed = RatioReporter::PrintRatio(c.label, (reporter.*figure)(c.numerator),
                                            (reporter.*figure)(c.denominator)) &&
                  printed;
    return printed ? 0 : 1;
}

}  // namespace velm::bench
