/*
 * Checks that Format replaces numbered placeholders with the text of its arguments, covering plain
 * substitution, escaped braces, padding and rejected format text. A placeholder has an index, then
 * optionally a comma with a width and a colon with a format, and that format is handed on to the
 * number, date or user type being printed. The two small structs stand for user types with and
 * without a formatted ToString.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/text/CompositeFormat.h"

namespace platform {
namespace {

// Has only the plain ToString, so its text can come from nowhere else.
struct Labelled {
    std::string ToString() const { return "(1, 2)"; }
};

// Offers both overloads with different results, which lets a test tell which one Format called:
// the plain one for {0}, the other with "F1" for {0:F1}.
struct WithFormat {
    std::string ToString() const { return "plain"; }
    std::string ToString(std::string_view format) const { return "as " + std::string(format); }
};

TEST(CompositeFormatTest, FillsPlaceholders) {
    EXPECT_EQ(Format("{0} of {1:F2}", 3, 7.5), "3 of 7.50");
    EXPECT_EQ(Format("Level index {0} is out of bounds - max level index = {1}", 12, 9),
              "Level index 12 is out of bounds - max level index = 9");
    EXPECT_EQ(Format("{1}{0}{1}", "a", std::string("b")), "bab");
    EXPECT_EQ(Format("{0}/{1}", true, false), "True/False");
    EXPECT_EQ(Format("{0:F2}", true), "True");  // text and bools ignore the format
    EXPECT_EQ(Format("{0:F2}", "text"), "text");
    EXPECT_EQ(Format("{0} {1}", 12.5f, 1e-5f), "12.5 1E-05");
    EXPECT_EQ(Format("{0:0.0}", 1536.0f / 1024.0f), "1.5");
    EXPECT_EQ(Format("{0:N0}", std::int64_t{1234567}), "1,234,567");
    // Each argument is padded to two hexadecimal digits: 255 gives FF, 127 gives 7F and 0 gives
    // 00.
    EXPECT_EQ(Format("{0:X2}{1:X2}{2:X2}", 255, 127, 0), "FF7F00");
    EXPECT_EQ(Format("{0}", 'x'), "x");
    EXPECT_EQ(Format("[{0},{1}]", Labelled{}, Labelled{}), "[(1, 2),(1, 2)]");
    EXPECT_EQ(Format("{0} {0:F1}", WithFormat{}), "plain as F1");
    // A null C string prints as empty text and does not throw. The cast is needed to pick the
    // pointer type, as a bare nullptr has its own type.
    EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(Format("asset_report_{0:dd-MM-yy_HH.mm.ss}.txt", DateTime{2024, 3, 7, 9, 5, 2}),
              "asset_report_07-03-24_09.05.02.txt");
}

TEST(CompositeFormatTest, EscapedBraces) {
    EXPECT_EQ(Format("plain {{text}}"), "plain {text}");
    // Braces pair up from the left: "{{" gives a brace, "{0}" gives 5, and the remaining "}}"
    // gives the closing brace.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("}}{{"), "}{");
}

// Alignment counts UTF-16 code units: "é" is one, the emoji two.
TEST(CompositeFormatTest, AlignsInUtf16Units) {
    // A positive width pads on the left and a negative one on the right: "ab" is two units, so
    // width 5 adds three spaces.
    EXPECT_EQ(Format("{0,5}|{0,-5}|", "ab"), "   ab|ab   |");
    EXPECT_EQ(Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");
    EXPECT_EQ(Format("[{0,3}]", "\xF0\x9F\x98\x80"), "[ \xF0\x9F\x98\x80]");
    // The width is a minimum, so longer text is kept whole.
    EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
    EXPECT_EQ(Format("[{0 , -4 :D2}]", 5), "[05  ]");  // spaces around the alignment are allowed
    // The format is applied before the padding: -2.25 becomes "-2.3", four units, and width 6 adds
    // two spaces.
    EXPECT_EQ(Format("[{0,6:F1}]", -2.25), "[  -2.3]");
}

TEST(CompositeFormatTest, BadFormatTextThrows) {
    // One argument is passed, so "{1}" fails for its index while the other entries fail for their
    // syntax or the size of a number.
    for (const char* format : {"{", "}", "{0", "{a}", "{ 0}", "{-1}", "{1}", "{0,}", "{0,-}", "{0:F2", "x}y",
                               "{0:{}", "{0;1}", "{0,1000000}", "{99999999999}"}) {
        EXPECT_THROW(Format(format, 1.5), std::invalid_argument) << format;
    }
    EXPECT_THROW(Format("{0:Z}", 1.5), std::invalid_argument);  // a bad format for the argument
    EXPECT_THROW(Format("{0}"), std::invalid_argument);         // no arguments at all
}

}  // namespace
}  // namespace platform
