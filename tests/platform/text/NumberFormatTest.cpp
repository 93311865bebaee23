#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/NumberFormat.h"

namespace platform {
namespace {

struct DoubleCase {
    double value;
    const char* format;
    const char* text;
};

struct FloatCase {
    float value;
    const char* format;
    const char* text;
};

struct IntegerCase {
    std::int64_t value;
    const char* format;
    const char* text;
};

void Check(const std::vector<DoubleCase>& cases) {
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value << " with \"" << c.format << '"';
    }
}

TEST(NumberFormatTest, FixedAndNumber) {
    Check({
        {59.5, "F2", "59.50"},
        {16.5, "F2", "16.50"},
        {1234.5678, "F", "1234.57"},  // "F" alone: two decimals
        {60.0, "F0", "60"},
        {0.0, "F2", "0.00"},
        {9.9999, "F2", "10.00"},
        {1e21, "F0", "1000000000000000000000"},
        {0.1, "F20", "0.10000000000000000555"},  // the exact value's digits, not zeros
        {1234567.891, "N", "1,234,567.89"},
        {1234.5, "N0", "1,235"},
        {-1234.5, "N1", "-1,234.5"},
        {999.999, "N2", "1,000.00"},  // the carry adds a group
        {123.0, "N0", "123"},
        {0.25, "N3", "0.250"},
    });
}

// Format strings round half away from zero, on the exact binary value.
TEST(NumberFormatTest, RoundsHalfAwayFromZeroOnTheExactValue) {
    Check({
        {2.5, "F0", "3"},
        {3.5, "F0", "4"},
        {0.5, "F0", "1"},
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},  // 0.125 is exact: a true tie
        {1.005, "F2", "1.00"},  // 1.00499999999999989... as a double
        {2.675, "F2", "2.67"},  // 2.67499999999999982...
        {1.45, "F1", "1.4"},    // 1.44999999999999995...
        {0.4999999999999999, "F0", "0"},
        {1.5, "E0", "2E+000"},
        {2.5, "G1", "3"},
        {0.125, "P0", "13 %"},  // 12.5 exactly
    });
}

// The sign of a negative value survives when it rounds to zero, and -0 keeps its sign.
TEST(NumberFormatTest, NegativeZeroKeepsItsSign) {
    Check({
        {-0.001, "F2", "-0.00"},
        {-0.0, "F2", "-0.00"},
        {-0.0, "G", "-0"},
        {-0.4, "N0", "-0"},
    });
}

TEST(NumberFormatTest, ExponentialGeneralAndPercent) {
    Check({
        {1052.0329112756, "E", "1.052033E+003"},
        {1052.0329112756, "e2", "1.05e+003"},
        {-0.000123, "E1", "-1.2E-004"},
        {0.0, "E", "0.000000E+000"},
        {12345.0, "E10", "1.2345000000E+004"},
        {12345.6789, "G", "12345.6789"},
        {12345.6789, "G4", "1.235E+04"},  // exponent 4 is not below the precision: scientific
        {123.456, "G4", "123.5"},
        {0.0001234, "G2", "0.00012"},
        {0.00001234, "G2", "1.2E-05"},
        {1e15, "G15", "1E+15"},
        {1e14, "G15", "100000000000000"},
        {1.5, "G5", "1.5"},  // no trailing zeros in general format
        {0.1, "G17", "0.10000000000000001"},
        {1e20, "g", "1e+20"},
        {1e20, "G0", "1E+20"},  // "G0" is the shortest round trip, like "G"
        {0.1, "R", "0.1"},
        {1e20, "r", "1e+20"},
        {0.1234, "P", "12.34 %"},
        {0.5, "P0", "50 %"},
        {-0.1234, "P1", "-12.3 %"},
        {12.345678, "P2", "1,234.57 %"},
        {1234.5, "C",
         "\xC2\xA4"
         "1,234.50"},
        {-1234.5, "C0",
         "(\xC2\xA4"
         "1,235)"},
    });
}

TEST(NumberFormatTest, CustomPatterns) {
    Check({
        {1.5, "0.0", "1.5"},
        {100.0, "0.0", "100.0"},
        {0.0, "0.0", "0.0"},
        {1024.0, "0.0", "1024.0"},
        {-1.5, "0.0", "-1.5"},
        {-0.5, "0.0", "-0.5"},
        {1.05, "0.0", "1.1"},  // 1.0500000000000000444: up
        {0.05, "0.0", "0.1"},
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {1.256, "0.##", "1.26"},
        {0.001, "0.##", "0"},
        {0.45, "#.#", ".5"},  // no "0" placeholder: no leading zero
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1234567.891, "#,##0", "1,234,568"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0.0, "#,##0", "0"},
        {5.0, "00", "05"},
        {5.0, "000", "005"},
        {1234.0, "00", "1234"},
        {1234.5, "0.0 'KB'", "1234.5 KB"},
        {1234.5, "0.0 \"KB\"", "1234.5 KB"},
        {5.0, "\\#0", "#5"},
        {0.256, "0.0%", "25.6%"},
        {0.0256, "0.0\xE2\x80\xB0", "25.6\xE2\x80\xB0"},  // per mille
        {1234567.0, "0,,.0", "1.2"},                      // each comma before the point: / 1000
        {1234.0, "0.00E+00", "1.23E+03"},
        {0.000123, "0.0e0", "1.2e-4"},
        {12345.0, "00.00E-0", "12.35E3"},
        {1e20, "0", "100000000000000000000"},
        {12.0, "x0x", "x12x"},
    });
}

// A custom pattern rounds the double to 15 significant digits first (the float to 7), then to the
// pattern: so 1.005 gives 1.01 here but 1.00 with "F2", which rounds the exact value.
TEST(NumberFormatTest, CustomPatternsRoundTwice) {
    EXPECT_EQ(FormatNumber(1.005, "0.00"), "1.01");
    EXPECT_EQ(FormatNumber(1.005, "F2"), "1.00");
    EXPECT_EQ(FormatNumber(0.1f, "0.000000000"), "0.100000000");
    EXPECT_EQ(FormatNumber(0.1f, "F9"), "0.100000001");
    // -0.001 rounds to zero under "0.##" but keeps its minus sign, as the runtime's floats do.
    EXPECT_EQ(FormatNumber(-0.001, "0.##"), "-0");
}

TEST(NumberFormatTest, Floats) {
    const std::vector<FloatCase> cases = {
        {59.5f, "F2", "59.50"},
        {2.5f, "F0", "3"},
        {1536.0f / 1024.0f, "0.0", "1.5"},
        {512.0f, "0.0", "512.0"},
        {1.2345678f, "0.##", "1.23"},
        {0.1f, "G", "0.1"},
        {0.1f, "G9", "0.100000001"},
        {1e9f, "R", "1E+09"},
        {0.1f, "E3", "1.000E-001"},
        {std::numeric_limits<float>::quiet_NaN(), "F2", "NaN"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value << " with \"" << c.format << '"';
    }
}

TEST(NumberFormatTest, NonFiniteValuesIgnoreTheFormat) {
    Check({
        {std::numeric_limits<double>::quiet_NaN(), "0.0", "NaN"},
        {std::numeric_limits<double>::infinity(), "F2", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "N0", "-Infinity"},
    });
}

TEST(NumberFormatTest, Integers) {
    const std::vector<IntegerCase> cases = {
        {1234, "D", "1234"},
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {0, "D0", "0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {127, "X2", "7F"},
        {0, "X2", "00"},
        {0x1234, "X2", "1234"},  // the precision is a minimum
        {1234567, "N0", "1,234,567"},
        {-1234567, "N", "-1,234,567.00"},
        {5, "F2", "5.00"},
        {5, "P", "500.00 %"},
        {12345, "E2", "1.23E+004"},
        {12345, "G3", "1.23E+04"},
        {12355, "G4", "1.236E+04"},
        {5, "G", "5"},
        {-5, "G3", "-5"},
        {1000, "G", "1000"},
        {std::numeric_limits<std::int64_t>::max(), "G", "9223372036854775807"},
        {5, "C",
         "\xC2\xA4"
         "5.00"},
        {1536, "#,##0", "1,536"},
        {0, "#,##0", "0"},
        {-1234567, "#,##0", "-1,234,567"},
        {5, "00", "05"},
        {7, "0.0", "7.0"},
        {-5, "0,", "0"},  // scaled to -0.005, rounds to zero; integers have no negative zero
    };
    for (const IntegerCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value << " with \"" << c.format << '"';
    }
    EXPECT_EQ(FormatNumber(-5.0, "0,"), "-0");  // a double does keep it
}

TEST(NumberFormatTest, HexadecimalUsesTheTypesWidth) {
    EXPECT_EQ(FormatNumber(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(FormatNumber(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(FormatNumber(static_cast<std::int8_t>(-1), "X"), "FF");
    EXPECT_EQ(FormatNumber(static_cast<std::int16_t>(-2), "X"), "FFFE");
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max(), "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max(), "D"), "18446744073709551615");
}

TEST(NumberFormatTest, BadFormatsThrow) {
    EXPECT_THROW(FormatNumber(1.5, "D"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(1.5f, "X2"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(1.5, "Z"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(5, "R"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(5, "Q1"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(1.5, "F1000"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(1.5, "0.0;(0.0)"), std::invalid_argument);
    // A quoted ';' is literal text, not a section separator.
    EXPECT_EQ(FormatNumber(1.5, "0.0';'"), "1.5;");
}

}  // namespace
}  // namespace platform
