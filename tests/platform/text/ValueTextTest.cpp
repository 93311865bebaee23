/*
 * Checks the text form of numbers and bools from both sides: ToText must give an exact spelling,
 * and the Parse functions must read such text back or return an empty optional. The tests are
 * mostly tables of values or strings run through one loop, with the text streamed into the failure
 * message to name the row. Writing and reading meet in the round-trip test, which compares bits.
 * Floating-point input out of range still gives a value, while integer input out of range gives
 * none.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/text/ValueText.h"

namespace platform {
namespace {

// One row of the table: the text is both the expected result and the label shown on failure.
struct DoubleCase {
    double value;
    const char* text;
};

// Kept apart from DoubleCase so that the value stays a float. Widened to double, 0.1f would need
// the digits 0.10000000149011612 to read back.
struct FloatCase {
    float value;
    const char* text;
};

// The shortest text that reads back, laid out in fixed form while the decimal exponent is at least
// -4 and below 17 (double) or 9 (float) — the digits a round trip may need — else as d.dddE+XX.
TEST(ValueTextTest, DoubleDefaultForm) {
    // Zero and minus zero compare equal as numbers, so just the text shows whether the sign
    // survived. The smallest denormal is about 4.94e-324, yet one digit, 5E-324, is enough to read
    // back to it.
    const std::vector<DoubleCase> cases = {
        {0.0, "0"},
        {-0.0, "-0"},
        {3000.0, "3000"},
        {12.5, "12.5"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},  // all 17 digits: nothing shorter reads back
        {3.141592653589793, "3.141592653589793"},
        {1.5e20, "1.5E+20"},
        {1e100, "1E+100"},
        // Lower switch-over: 1E-04 still in fixed form, 1E-05 no longer.
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-05"},
        {1.2345e-5, "1.2345E-05"},
        // Upper switch-over at exponent 17: the fixed form is kept while it needs at most 17 digits.
        {1e15, "1000000000000000"},
        {1e16, "10000000000000000"},
        {12345678901234568.0, "12345678901234568"},
        {1e17, "1E+17"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(ToText(c.value), c.text) << c.text;
}

TEST(ValueTextTest, FloatDefaultForm) {
    const std::vector<FloatCase> cases = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {3000.0f, "3000"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},  // the float's shortest digits, not those of its exact value (0.100000001...)
        {0.3f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {1.0000001f, "1.0000001"},  // 8 digits: a 7-digit form ("1") would not read back
        {1e-05f, "1E-05"},
        {0.0001f, "0.0001"},
        {1.5e20f, "1.5E+20"},
        // Upper switch-over at exponent 9 for floats.
        {16777216.0f, "16777216"},
        {1e8f, "100000000"},
        {1e9f, "1E+09"},
        // 123456789 is stored as 123456792; its shortest digits 12345679 are padded with a zero.
        {123456789.0f, "123456790"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(ToText(c.value), c.text) << c.text;
}

// Covers the ends of the 64-bit ranges. The int64 minimum has no positive counterpart, so it
// cannot be printed by negating it first, and the uint64 maximum does not fit a signed type.
TEST(ValueTextTest, IntegersAndBools) {
    EXPECT_EQ(ToText(0), "0");
    EXPECT_EQ(ToText(-5), "-5");
    EXPECT_EQ(ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    // int8_t is usually a character type, so it has to be printed as a number and not as the
    // character with that code.
    EXPECT_EQ(ToText(static_cast<std::int8_t>(-128)), "-128");
    // A bool converts to int without a cast, so it needs handling of its own to avoid coming out
    // as 1 or 0.
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(false), "False");
}

// What ToText writes reads back bit for bit.
TEST(ValueTextTest, StoredTextReadsBackExactly) {
    // Mixes both text forms, both zeros, the limits and 1 + 2^-52, the next double after 1, which
    // is lost if even the last digit is dropped.
    const std::vector<double> doubles = {0.0,
                                         -0.0,
                                         0.1,
                                         1.0 / 3.0,
                                         2.0 / 3.0,
                                         1e-5,
                                         1e16,
                                         1e17,
                                         -1e300,
                                         5e-324,
                                         123456789012345680.0,
                                         250.0,
                                         59.5,
                                         std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::min(),
                                         std::nextafter(1.0, 2.0)};
    for (double value : doubles) {
        const std::optional<double> back = ParseDouble(ToText(value));
        // ASSERT ends the test here on a failed parse, before the empty optional would be
        // dereferenced below.
        ASSERT_TRUE(back.has_value()) << ToText(value);
        // Compares the bits because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << ToText(value);
    }
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       1e-5f,
                                       1e9f,
                                       123456789.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::nextafter(1.0f, 2.0f)};
    for (float value : floats) {
        const std::optional<float> back = ParseFloat(ToText(value));
        ASSERT_TRUE(back.has_value()) << ToText(value);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << ToText(value);
    }
    // NaN is unequal even to itself, so it is tested with isnan instead of joining the bitwise
    // list; its exact bits are not promised.
    EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
    EXPECT_EQ(*ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(*ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
}

// A minus sign, a missing digit before the point and an exponent in either letter case are all
// accepted. An empty optional is unequal to any number, so a rejected text fails these comparisons
// too.
TEST(ValueTextTest, ParsesPlainDecimalNumbers) {
    EXPECT_EQ(ParseDouble("250"), 250.0);
    EXPECT_EQ(ParseDouble("-12.5"), -12.5);
    EXPECT_EQ(ParseDouble("1E+15"), 1e15);
    EXPECT_EQ(ParseDouble("2.5e-3"), 2.5e-3);
    EXPECT_EQ(ParseDouble(".5"), 0.5);
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    // Out of the type's range: an infinity or zero, as the runtime reads it.
    EXPECT_EQ(ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("-1e400"), -std::numeric_limits<double>::infinity());
    // Overflow through the number of digits, with no exponent: a 1 and 400 zeros is 1e400.
    EXPECT_EQ(ParseDouble("1" + std::string(400, '0')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("1e-400"), 0.0);
    // The value is -1e-409, which underflows to minus zero. A comparison with 0.0 could not see
    // the sign.
    EXPECT_TRUE(std::signbit(*ParseDouble("-0.000000001e-400")));
    // The limits are the float's own: 1e39 fits a double but lies above the float maximum of about
    // 3.4e38, and 1e-50 lies below the smallest denormal, about 1.4e-45.
    EXPECT_EQ(ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
}

// The whole text must be a number, with no spaces, plus sign or leftover characters. NaN and
// Infinity count just in the spelling ToText uses. Parsing through strtod alone would let " 1",
// "+1", "0x10" and "inf" through.
TEST(ValueTextTest, RejectsAnythingElse) {
    for (const char* text : {"", "-", ".", "1.5x", " 1", "1 ", "+1", "1,5", "--1", "1e", "1e+", "0x10", "inf",
                             "-inf", "nan", "infinity", "NAN", "Infinity ", "True"}) {
        EXPECT_FALSE(ParseDouble(text).has_value()) << '"' << text << '"';
        EXPECT_FALSE(ParseFloat(text).has_value()) << '"' << text << '"';
    }
}

// One past the limit gives no value, neither a wrapped nor a clamped one. A fraction or exponent
// is refused even when the number is whole, as in 1.0 and 1e3.
TEST(ValueTextTest, ParsesIntegers) {
    EXPECT_EQ(ParseInt32("0"), 0);
    EXPECT_EQ(ParseInt32("-42"), -42);
    EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    for (const char* text : {"", "-", "12x", "1.0", " 1", "+1", "2147483648", "1e3"}) {
        EXPECT_FALSE(ParseInt32(text).has_value()) << '"' << text << '"';
    }
    // The same digits are valid with a minus sign, so the sign has to be known before the range is
    // judged.
    EXPECT_FALSE(ParseInt64("9223372036854775808").has_value());
}

// Letter case is free, but the word must be complete and without spaces around it, and 1 does not
// stand for true.
TEST(ValueTextTest, ParsesBools) {
    EXPECT_EQ(ParseBool("True"), true);
    EXPECT_EQ(ParseBool("False"), false);
    EXPECT_EQ(ParseBool("true"), true);  // the runtime ignores letter case
    EXPECT_EQ(ParseBool("FALSE"), false);
    for (const char* text : {"", "1", "yes", " True", "True ", "Tru"}) {
        EXPECT_FALSE(ParseBool(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace platform
