/*
 * Pins down colour arithmetic in floats and in bytes: defaults, blending, operators, conversion
 * and colour space. Float colours may leave the range 0 to 1, while byte colours are held within 0
 * to 255, and the expected values show where each clamp applies.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/math/MathExpect.h"

namespace platform {
namespace {

using test::Near;

TEST(Color, DefaultIsTransparentBlackAndNamedColoursAreOpaque) {
    // A tolerance of 0 asks for exact values.
    EXPECT_TRUE(Near(Color(), {0, 0, 0, 0}, 0.0f));
    EXPECT_TRUE(Near(Color::clear, {0, 0, 0, 0}, 0.0f));
    EXPECT_TRUE(Near(Color(0.1f, 0.2f, 0.3f), {0.1f, 0.2f, 0.3f, 1}, 0.0f));
    EXPECT_TRUE(Near(Color::yellow, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, 0.0f));
    EXPECT_TRUE(Color::gray == Color::grey);
    EXPECT_TRUE(Near(Color::magenta, {1, 0, 1, 1}, 0.0f));
}

TEST(Color, LerpClampsAndLerpUnclampedDoesNot) {
    EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 0.5f), {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 4.0f), Color::white));
    EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, -4.0f), Color::black));
    // 0 + (1 - 0) * 2 gives 2, while alpha stays 1 because both ends have alpha 1.
    EXPECT_TRUE(Near(Color::LerpUnclamped(Color::black, Color::white, 2.0f), {2, 2, 2, 1}));
}

TEST(Color, OperatorsAreComponentWise) {
    EXPECT_TRUE(Near(Color(0.5f, 1, 0, 1) * Color(0.5f, 0.5f, 1, 0.5f), {0.25f, 0.5f, 0, 0.5f}));
    EXPECT_TRUE(Near(Color::white * 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}));
    // Alpha is added like the other components and not clamped: 1 + 1 = 2.
    EXPECT_TRUE(Near(Color::red + Color::blue, {1, 0, 1, 2}));
    // Equality allows a tiny difference, here about 0.000001.
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1) == Color(0.5f, 0.5f, 0.500001f, 1));
    EXPECT_FALSE(Color::red == Color::magenta);
}

TEST(Color32, ConversionClampsAndRounds) {
    // NaN has no place in the byte range and must become 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Color32 c = Color32::FromColor(Color(2.0f, -1.0f, 0.5f, nan));
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 128);  // 127.5 rounds to even
    EXPECT_EQ(c.a, 0);
    EXPECT_TRUE(Near(Color32(255, 0, 51, 255).ToColor(), {1, 0, 0.2f, 1}));
    EXPECT_TRUE(Color32::FromColor(Color::yellow) == Color32(255, 235, 4, 255));
}

TEST(Color32, LerpStaysInByteRange) {
    // Alpha is 255 * 0.5 = 127.5 and gives 127: blending drops the fraction, where FromColor
    // rounds the same value to 128.
    EXPECT_TRUE(Color32::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f) == Color32(100, 50, 25, 127));
    EXPECT_TRUE(Color32::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 9.0f) == Color32(200, 100, 50, 255));
    EXPECT_TRUE(Color32::LerpUnclamped({0, 0, 0, 0}, {200, 100, 50, 255}, 2.0f) ==
                Color32(255, 200, 100, 255));
    // Red would be 10 - 190 = -180, which is held at 0 and does not wrap around.
    EXPECT_TRUE(Color32::LerpUnclamped({10, 10, 10, 10}, {200, 100, 50, 255}, -1.0f) == Color32(0, 0, 0, 0));
}

TEST(Color, LinearAndGammaKeepAlpha) {
    const Color c(0.5f, 0.25f, 1.0f, 0.3f);
    EXPECT_TRUE(Near(c.linear().gamma(), c, 1e-5f));
    EXPECT_EQ(c.linear().a, 0.3f);
    // Blue is 1, so its weight 0.114 stands alone.
    EXPECT_NEAR(c.grayscale(), 0.299f * 0.5f + 0.587f * 0.25f + 0.114f, 1e-6f);
    EXPECT_EQ(c.maxColorComponent(), 1.0f);
}

}  // namespace
}  // namespace platform
