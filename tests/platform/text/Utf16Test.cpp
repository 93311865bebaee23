#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/text/Utf16.h"

namespace platform {
namespace {

const std::string kEAcute = "\xC3\xA9";           // U+00E9, one code unit
const std::string kEuro = "\xE2\x82\xAC";         // U+20AC, one code unit
const std::string kEmoji = "\xF0\x9F\x98\x80";    // U+1F600, a surrogate pair
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf16Test, Length) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf16Length(kEAcute), 1u);
    EXPECT_EQ(Utf16Length("a" + kEuro + "b"), 3u);
    EXPECT_EQ(Utf16Length(kEmoji), 2u);
    // Each byte of broken UTF-8 counts as one unit: a stray byte, a cut sequence, an overlong form.
    EXPECT_EQ(Utf16Length("\xFF"), 1u);
    EXPECT_EQ(Utf16Length("\xE2\x82"), 2u);
    EXPECT_EQ(Utf16Length("\xC0\xAF"), 2u);
    EXPECT_EQ(Utf16Length("\xED\xA0\x80"), 3u);  // an encoded surrogate is not valid UTF-8
}

TEST(Utf16Test, Substring) {
    EXPECT_EQ(Utf16Substring("h" + kEAcute + "llo", 1, 3), kEAcute + "ll");
    EXPECT_EQ(Utf16Substring("a" + kEmoji + "b", 1, 2), kEmoji);
    EXPECT_EQ(Utf16Substring("a" + kEmoji + "b", 3), "b");
    EXPECT_EQ(Utf16Substring("abc", 3, 0), "");
    EXPECT_EQ(Utf16Substring("abc", 0), "abc");
    // Cutting a surrogate pair keeps a replacement character for the half inside the range.
    EXPECT_EQ(Utf16Substring("a" + kEmoji + "b", 1, 1), kReplacement);
    EXPECT_EQ(Utf16Substring("a" + kEmoji + "b", 2, 2), kReplacement + "b");
    EXPECT_EQ(Utf16Substring("a" + kEmoji + "b", 2, 0), "");
    EXPECT_EQ(Utf16Substring("a\xFF"
                             "b",
                             1, 1),
              kReplacement);
    EXPECT_THROW(Utf16Substring("abc", 2, 2), std::out_of_range);
    EXPECT_THROW(Utf16Substring("abc", 4), std::out_of_range);
    EXPECT_THROW(Utf16Substring(kEmoji, 0, 3), std::out_of_range);
}

TEST(Utf16Test, Padding) {
    EXPECT_EQ(PadLeft(kEAcute, 3), "  " + kEAcute);
    EXPECT_EQ(PadRight(kEmoji, 3), kEmoji + " ");
    EXPECT_EQ(PadRight("B", 2), "B ");
    EXPECT_EQ(PadLeft("abc", 2), "abc");
    EXPECT_EQ(PadLeft("7", 3, U'0'), "007");
    EXPECT_EQ(PadRight("x", 3, U'\u00E9'), "x" + kEAcute + kEAcute);
    EXPECT_THROW(PadLeft("x", 3, U'\U0001F600'), std::invalid_argument);
    EXPECT_THROW(PadLeft("x", 3, char32_t{0xD800}), std::invalid_argument);
}

TEST(Utf16Test, ConvertsBothWays) {
    const std::string text = "a" + kEAcute + kEuro + kEmoji;
    const std::u16string units = ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'a', u'\u00E9', u'\u20AC', char16_t{0xD83D}, char16_t{0xDE00}}));
    EXPECT_EQ(FromUtf16(units), text);
    EXPECT_EQ(FromUtf16(std::u16string{char16_t{0xD83D}, u'x'}), kReplacement + "x");  // unpaired surrogate
    EXPECT_EQ(FromUtf16(std::u16string{char16_t{0xDE00}}), kReplacement);
}

}  // namespace
}  // namespace platform
