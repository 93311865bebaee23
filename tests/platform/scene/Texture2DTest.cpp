/*
 * Checks the pixel store of Texture2D: where a coordinate lands in the pixel list, what happens
 * outside the edges, which sizes are allowed, and how writes and Apply() drive the flag for
 * pending changes. No world or fixture is needed, as each test works on its own small texture.
 */
#include "platform/scene/Texture2D.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace velm::test {
namespace {

using platform::Color;
using platform::Texture2D;

TEST(Texture2DTest, PixelsStartClearAndAreAddressedFromTheBottomLeft) {
    Texture2D texture(3, 2);
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.GetPixels(), std::vector<Color>(6, Color(0, 0, 0, 0)));
    // The list index is y * width + x, here 1 * 3 + 2 = 5, the last of six.
    texture.SetPixel(2, 1, Color::red);
    EXPECT_EQ(texture.GetPixel(2, 1), Color::red);
    EXPECT_EQ(texture.GetPixels()[5], Color::red);  // row by row from the bottom
    EXPECT_EQ(texture.GetPixel(1, 1), Color(0, 0, 0, 0));
}

TEST(Texture2DTest, OutsideTheTextureWritesAreIgnoredAndReadsTakeTheNearestEdge) {
    Texture2D texture(2, 2);
    texture.SetPixel(0, 0, Color::blue);
    texture.SetPixel(1, 1, Color::green);
    texture.SetPixel(-1, 0, Color::red);
    // With a height of 2 the rows are 0 and 1, so this is the first row outside.
    texture.SetPixel(0, 2, Color::red);
    for (const Color& pixel : texture.GetPixels())
        EXPECT_NE(pixel, Color::red);
    // Each coordinate is clamped on its own: (-5, -5) reads (0, 0) and (9, 9) reads (1, 1).
    EXPECT_EQ(texture.GetPixel(-5, -5), Color::blue);
    EXPECT_EQ(texture.GetPixel(9, 9), Color::green);
}

TEST(Texture2DTest, SetPixelsNeedsExactlyOneColourPerPixel) {
    Texture2D texture(2, 1);
    // One colour for two pixels is refused as a whole; the first pixel is not written either.
    EXPECT_FALSE(texture.SetPixels({Color::red}));
    EXPECT_EQ(texture.GetPixel(0, 0), Color(0, 0, 0, 0));
    EXPECT_TRUE(texture.SetPixels({Color::red, Color::blue}));
    EXPECT_EQ(texture.GetPixel(1, 0), Color::blue);
}

TEST(Texture2DTest, ApplyTakesTheChangesSoFar) {
    Texture2D texture(1, 1);
    // A new texture already counts as changed, before any write.
    EXPECT_TRUE(texture.hasUnappliedChanges());
    texture.Apply();
    EXPECT_FALSE(texture.hasUnappliedChanges());
    EXPECT_EQ(texture.applyCount(), 1u);
    texture.Fill(Color::white);
    EXPECT_TRUE(texture.hasUnappliedChanges());
    texture.SetPixel(5, 5, Color::red);  // outside: no change
    texture.Apply();
    texture.SetPixel(5, 5, Color::red);
    EXPECT_FALSE(texture.hasUnappliedChanges());
    EXPECT_EQ(texture.applyCount(), 2u);
}

TEST(Texture2DTest, SizesOutsideOneToTheMaximumAreRefused) {
    const int sizes[][2] = {{0, 1}, {1, 0}, {-1, 4}, {Texture2D::kMaxSize + 1, 1}};
    for (const auto& size : sizes) {
        EXPECT_FALSE(Texture2D::IsValidSize(size[0], size[1]));
        EXPECT_THROW(Texture2D(size[0], size[1]), std::invalid_argument);
    }
    // Both limits are inclusive.
    EXPECT_TRUE(Texture2D::IsValidSize(1, Texture2D::kMaxSize));
}

}  // namespace
}  // namespace velm::test
