/*
 * Checks texture creation, label formatting and memory-size text, mostly as tables of input and
 * expected output. Refused input is checked through captured log errors together with the fallback
 * result.
 */
#include "game/Utils.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Texture2D.h"
#include "tests/support/LogCapture.h"

namespace velm::test {
namespace {

TEST(UtilsTest, SolidTexturesHaveTheColourEverywhereAndAreApplied) {
    const platform::Color colour(0.25f, 0.5f, 0.75f, 1);
    const auto texture = Utils::GetSolidTexture(colour, 3, 2);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // 3 x 2 gives six pixels, each with the exact colour.
    EXPECT_EQ(texture->GetPixels(), std::vector<platform::Color>(6, colour));
    EXPECT_FALSE(texture->hasUnappliedChanges());
}

TEST(UtilsTest, ASizeNoTextureCanHaveGivesNoneWithAnError) {
    LogCapture log;
    EXPECT_EQ(Utils::GetSolidTexture(platform::Color::red, 0, 4), nullptr);
    EXPECT_EQ(Utils::GetSolidTexture(platform::Color::red, 4, -1), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[Utils] Cannot make a texture of 0 x 4",
                                                      "[Utils] Cannot make a texture of 4 x -1"}));
}

TEST(UtilsTest, VariableNamesBecomeInspectorLabels) {
    struct Case {
        const char* name;
        const char* label;
    };
    // Leading spaces, underscores and hyphens are dropped and the first letter becomes a capital.
    // A space goes before a digit that follows a letter, but not between a digit and a capital:
    // "hp2Max" gives "Hp 2Max".
    const Case cases[] = {
        {"_myVariableName", "My Variable Name"},
        {"hp2Max", "Hp 2Max"},
        {"HTTPServer", "HTTPServer"},  // capitals in a row stay together
        {"m_Speed", "M_Speed"},        // no space after an underscore
        {"__9lives", "9lives"},
        {"  _-x", "X"},
        {"", ""},
        {"___", ""},
        {"_état2", "état 2"},  // non-ASCII letters are kept as they are
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::FormatLikeInspectorVariable(c.name), c.label) << c.name;
}

TEST(UtilsTest, MemorySizesUseTheLargestFittingUnitUpToTerabytes) {
    struct Case {
        std::int64_t bytes;
        const char* format;
        int minSuffixLength;
        const char* text;
    };
    // The unit is padded on the right to the minimum length, so "B" becomes "B " at 2. Terabytes
    // are the last unit, hence 1024.0 TB for 2^50. The smallest 64-bit value has no positive
    // counterpart in its type, so its size cannot be found by plain negation; it is -2^63 / 2^40 =
    // -8388608 TB.
    const Case cases[] = {
        {0, "0.0", 0, "0.0 B"},
        {1536, "0.0", 2, "1.5 KB"},
        {100, "0.0", 2, "100.0 B "},
        {1023, "0.0", 0, "1023.0 B"},
        {1024, "0.0", 3, "1.0 KB "},
        {-1536, "0.0", 2, "-1.5 KB"},
        {std::int64_t{3} << 30, "0.##", 2, "3 GB"},
        {std::int64_t{1} << 50, "0.0", 2, "1024.0 TB"},
        {std::numeric_limits<std::int64_t>::min(), "0.0", 2, "-8388608.0 TB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::MemSizeToString(c.bytes, c.format, c.minSuffixLength), c.text) << c.bytes;
}

TEST(UtilsTest, ABadNumberFormatFallsBackToTheGeneralFormWithAnError) {
    LogCapture log;
    EXPECT_EQ(Utils::MemSizeToString(1536, "0;0", 2), "1.5 KB");
    ASSERT_EQ(log.Errors().size(), 1u);
    // `rfind` from position 0 tests only the start of the message, so the reason after the colon
    // is left open.
    EXPECT_EQ(log.Errors()[0].rfind("[Utils] Bad number format '0;0': ", 0), 0u);
}

}  // namespace
}  // namespace velm::test
