/*
 * Checks how a device is rated by interpolating its processor count, memory and graphics memory in
 * a table of reference devices and averaging the three scores. A fake device source goes in first,
 * so CalculateScores() works from known figures and can run again after they change. The static
 * Score() is also tried alone, with values under, inside and over the table, and a last test asks
 * the platform for its current figures.
 */
#include "framework/debug/DeviceAnalyser.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/device/DeviceInfo.h"
#include "tests/support/WorldFixture.h"

namespace {

using DeviceAnalyserTest = velm::test::WorldFixture;

// Against (2, 500, 128) -> 250, (4, 2000, 512) -> 500, (8, 3000, 1024) -> 1000:
// 6 processors lie between 4 and 8: 500 + (6 - 4) / 4 * 500 = 750; 3000 MB and 1024 MB hit the
// last row exactly: 1000 each; overall (750 + 1000 + 1000) / 3 = 916.67.
TEST_F(DeviceAnalyserTest, ScoresTheEngineDeviceAgainstTheReferenceDevices) {
    auto device =
        std::make_shared<platform::FakeDeviceInfo>(platform::DeviceInformation{6, 3000, 1024, "M", "S"});
    platform::DeviceInfo::SetSource(device);
    DeviceAnalyser analyser;
    EXPECT_EQ(analyser._pOverallScore(), 0.f);
    analyser.CalculateScores();
    EXPECT_FLOAT_EQ(analyser._pProcessorScore(), 750.f);
    EXPECT_FLOAT_EQ(analyser._pRAMScore(), 1000.f);
    EXPECT_FLOAT_EQ(analyser._pGraphicsRAMScore(), 1000.f);
    EXPECT_NEAR(analyser._pOverallScore(), 916.67f, 0.005f);
    // The cast cuts the fraction off: 916.67 becomes 916, not 917.
    EXPECT_EQ(static_cast<int>(analyser._pOverallScore()), 916);

    // Recomputed from the device as it is now.
    device->Set(platform::DeviceInformation{2, 500, 128, "M", "S"});
    analyser.CalculateScores();
    EXPECT_FLOAT_EQ(analyser._pOverallScore(), 250.f);
    // Two calculations make two reads, so reading the scores in between must not query the device
    // again.
    EXPECT_EQ(device->reads, 2);
}

TEST_F(DeviceAnalyserTest, ScoresBelowBetweenAndAboveTheTable) {
    struct Case {
        int processors;
        float score;
    };
    // 1 -> 1 / 2 * 250; 3 -> 250 + 1 / 2 * 250; 16 -> 16 / 8 * 1000.
    const Case cases[] = {{0, 0.f},   {1, 125.f},  {2, 250.f},  {3, 375.f},
                          {4, 500.f}, {8, 1000.f}, {16, 2000.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DeviceAnalyser::Score(c.processors, DeviceAnalyser::ANDROID_BENCHMARKS,
                                              &DeviceAnalyser::Benchmark::_numProcessors),
                        c.score)
            << c.processors;
    // An empty table has no row to scale from, so the score is 0.
    EXPECT_EQ(DeviceAnalyser::Score(5, {}, &DeviceAnalyser::Benchmark::_numProcessors), 0.f);
}

// The figures depend on the machine running the test, hence loose bounds; 0 graphics memory is
// accepted.
TEST_F(DeviceAnalyserTest, ThisMachineReportsPlausibleValues) {
    const platform::DeviceInformation info = platform::DeviceInfo::Current();
    EXPECT_GE(info.processorCount, 1);
    EXPECT_GT(info.systemMemorySize, 64);
    EXPECT_GE(info.graphicsMemorySize, 0);
    EXPECT_FALSE(info.deviceModel.empty());
    EXPECT_FALSE(info.operatingSystem.empty());
}

}  // namespace
