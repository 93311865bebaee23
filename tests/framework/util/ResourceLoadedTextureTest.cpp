/*
 * Checks a texture reference that yields either a texture assigned to it or an image loaded from
 * its resource path. The fixture writes a real PNG under its root, so the load includes decoding.
 * A path without an image gives null and a warning.
 */
#include "framework/util/ResourceLoadedTexture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempAssetsFixture.h"

namespace {

// A 2 x 1 PNG: a red pixel, then a blue one.
const std::string kTwoPixelPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06"
    "\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\xff\x01\x0f"
    "\xf9\x03\xfd\x85\x11\x99\x76\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    71);

class ResourceLoadedTextureTest : public velm::test::TempAssetsFixture {
  protected:
    void WriteImage(const std::string& relative) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        // The stream is a temporary, so the file is closed when the statement ends, before a load
        // reads it. Binary mode keeps the newline bytes in the data unchanged.
        std::ofstream(root_ / relative, std::ios::binary) << kTwoPixelPng;
    }
};

}  // namespace

TEST_F(ResourceLoadedTextureTest, PrefersThePreLoadedTextureAndOtherwiseLoadsThePathOnEveryRead) {
    WriteImage("resources/ui/pic.png");
    ResourceLoadedTexture ref;
    EXPECT_FALSE(ref._pIsValid());
    EXPECT_EQ(ref._pTexture(), nullptr);
    EXPECT_EQ(ref.ToString(), "");

    // The path leaves out the resources folder and the .png extension.
    ref._resourcePath = "ui/pic";
    EXPECT_TRUE(ref._pIsValid());
    auto first = ref._pTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 2);
    EXPECT_EQ(first->GetPixel(0, 0), platform::Color(1, 0, 0, 1));
    EXPECT_EQ(first->GetPixel(1, 0), platform::Color(0, 0, 1, 1));
    // first is still held, so the new texture cannot have reused its address.
    EXPECT_NE(ref._pTexture(), first);  // loaded again
    EXPECT_EQ(ref.ToString(), "ui/pic");

    // The path stays set, yet the assigned texture decides both the result and the text.
    ref._preLoadedTexture = std::make_shared<platform::Texture2D>(4, 3);
    EXPECT_EQ(ref._pTexture(), ref._preLoadedTexture);
    EXPECT_EQ(ref.ToString(), "Texture2D(4x3)");
}

TEST_F(ResourceLoadedTextureTest, APathThatNamesNoImageGivesNoneWithAWarning) {
    Write("resources/notes.txt", "not an image");
    for (const char* path : {"missing", "notes.txt", "../outside.png", "/etc/passwd"}) {
        ResourceLoadedTexture ref;
        ref._resourcePath = path;
        EXPECT_EQ(ref._pTexture(), nullptr) << path;
    }
    EXPECT_EQ(log_.Warnings().size(), 4u);
    EXPECT_EQ(log_.Warnings()[0], "[ResourceLoadedTexture] No texture at 'missing'");
}
