/*
 * Checks the fog amount worked out from the global render settings, and how a scene component
 * feeds those settings. The values are static state shared by both tests, so each one relies on
 * starting from the defaults, with fog off.
 */
#include <gtest/gtest.h>

#include "platform/camera/RenderSettings.h"
#include "platform/camera/SceneRenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::RenderSettings;

class RenderSettingsTest : public WorldFixture {};

TEST_F(RenderSettingsTest, FogIsLinearInDepthBetweenStartAndEnd) {
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(1000.0f), 0.0f);  // off by default
    RenderSettings::fog(true);
    RenderSettings::fogStartDistance(10.0f);
    RenderSettings::fogEndDistance(30.0f);
    // Between the distances the amount is (depth - start) / (end - start): at 15 it is (15 - 10) /
    // (30 - 10) = 0.25. Outside them it is clamped to 0 or 1, also for a negative depth.
    const std::pair<float, float> cases[] = {{-5, 0},    {0, 0},  {10, 0}, {15, 0.25f},
                                             {20, 0.5f}, {30, 1}, {99, 1}};
    for (auto [depth, amount] : cases)
        EXPECT_FLOAT_EQ(RenderSettings::FogAmount(depth), amount) << depth;
    // A start at or past the end is a hard edge, not a division by zero.
    RenderSettings::fogStartDistance(30.0f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(29.9f), 0.0f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(30.0f), 1.0f);
}

TEST_F(RenderSettingsTest, SceneSettingsApplyWhenTheyWakeAndTheResetRestoresTheDefaults) {
    auto& go = platform::SceneObject::Create("Settings");
    // The object is inactive before the component is added, so the component cannot wake until its
    // fields are filled in. Added to an active object, it would apply its values too early.
    go.SetActive(false);
    auto& settings = go.AddComponent<platform::SceneRenderSettings>();
    settings.fog = true;
    settings.fogStartDistance = 40.0f;
    settings.fogEndDistance = 50.0f;
    settings.fogColor = {0.1f, 0.2f, 0.3f};
    EXPECT_FALSE(RenderSettings::fog());
    go.SetActive(true);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 40.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 50.0f);
    // The colour was given three components; alpha comes out as 1.
    EXPECT_EQ(RenderSettings::fogColor(), platform::Color(0.1f, 0.2f, 0.3f, 1.0f));

    RenderSettings::Reset();
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 300.0f);
}

}  // namespace
}  // namespace velm::test
