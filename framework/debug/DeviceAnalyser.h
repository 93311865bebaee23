#pragma once
// Rates the device's processor count, memory and graphics memory against reference devices
// (linear between neighbours, proportional below the first and above the last) and averages the
// three ratings.

#include <vector>

class DeviceAnalyser {
  public:
    struct Benchmark {
        int _benchmarkScore = 0;
        int _numProcessors = 0;
        int _systemMemory = 0;    // MB
        int _graphicsMemory = 0;  // MB
    };

    static inline const std::vector<Benchmark> ANDROID_BENCHMARKS = {
        {250, 2, 500, 128}, {500, 4, 2000, 512}, {1000, 8, 3000, 1024}};
    // The table for iOS builds; not read on this target.
    static inline const std::vector<Benchmark> IOS_BENCHMARKS = {{250, 1, 500, 128}, {1000, 2, 1000, 250}};

    DeviceAnalyser() = default;

    // From the engine's device information, afresh on every call.
    void CalculateScores();
    void CalculateScores(int processors, int systemMemory, int graphicsMemory);

    float _pOverallScore() const { return _overallScore; }
    float _pProcessorScore() const { return _processorScore; }
    float _pRAMScore() const { return _ramScore; }
    float _pGraphicsRAMScore() const { return _graphicsRamScore; }

    // One measure against one column of a table; 0 for an empty table.
    static float Score(int deviceValue, const std::vector<Benchmark>& table, int Benchmark::*column);

  private:
    float _overallScore = 0;
    float _processorScore = 0;
    float _ramScore = 0;
    float _graphicsRamScore = 0;
};
