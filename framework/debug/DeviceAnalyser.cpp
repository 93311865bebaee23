/*
 * Turns three hardware measures into scores by interpolating in a benchmark table, then averages
 * them with equal weight. CalculateScores without arguments reads the device and passes its values
 * to the overload, which calls Score once per column and stores the results for the getters.
 */
#include "framework/debug/DeviceAnalyser.h"

#include "platform/device/DeviceInfo.h"

// Rows must ascend in the chosen column, and its first and last values must not be 0, because both
// are divisors.
float DeviceAnalyser::Score(int deviceValue, const std::vector<Benchmark>& table, int Benchmark::*column) {
    if (table.empty()) return 0;
    const float d = static_cast<float>(deviceValue);
    const Benchmark& first = table.front();
    if (d <= static_cast<float>(first.*column))
        return d / static_cast<float>(first.*column) * static_cast<float>(first._benchmarkScore);
    for (std::size_t i = 1; i < table.size(); ++i) {
        const float below = static_cast<float>(table[i - 1].*column);
        const float above = static_cast<float>(table[i].*column);
        if (d > above) continue;
        const float belowScore = static_cast<float>(table[i - 1]._benchmarkScore);
        const float aboveScore = static_cast<float>(table[i]._benchmarkScore);
        // Six processors lie between 4 (500) and 8 (1000): 500 + 2 / 4 * 500 = 750.
        return belowScore + (d - below) / (above - below) * (aboveScore - belowScore);
    }
    const Benchmark& last = table.back();
    // Sixteen processors against a last row of 8 give 2000.
    return d / static_cast<float>(last.*column) * static_cast<float>(last._benchmarkScore);
}

void DeviceAnalyser::CalculateScores() {
    const platform::DeviceInformation info = platform::DeviceInfo::Current();
    CalculateScores(info.processorCount, info.systemMemorySize, info.graphicsMemorySize);
}

void DeviceAnalyser::CalculateScores(int processors, int systemMemory, int graphicsMemory) {
    if (ANDROID_BENCHMARKS.empty()) return;
    _processorScore = Score(processors, ANDROID_BENCHMARKS, &Benchmark::_numProcessors);
    _ramScore = Score(systemMemory, ANDROID_BENCHMARKS, &Benchmark::_systemMemory);
    _graphicsRamScore = Score(graphicsMemory, ANDROID_BENCHMARKS, &Benchmark::_graphicsMemory);
    _overallScore = (_processorScore + _ramScore + _graphicsRamScore) / 3;
}
