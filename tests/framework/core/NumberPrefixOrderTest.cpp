#include "framework/core/NumberPrefixOrder.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* a;
    const char* b;
    int expected;  // sign of the comparison
};

int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(NumberPrefixOrder, ComparesNamesByTheirNumberSegments) {
    const Case cases[] = {
        {"C", "D", 0},     // unnumbered names are all equal
        {"C", "1 A", -1},  // unnumbered before numbered
        {"1 A", "C", 1},
        {"1 Setup", "1.0 Setup", 0},  // a missing segment counts as 0
        {"1 Setup", "1.2 Login", -1},
        {"1.2 Login", "1.10 Friends", -1},  // segments compare as numbers, not text
        {"1.10 Friends", "2 Store", -1},
        {"2 Store", "1.10 Friends", 1},
        {"10 Late", "9 Early", 1},
        {"007 Agent", "7 Agent", 0},                                    // leading zeros do not count
        {"99999999999999999999999 A", "99999999999999999999998 B", 1},  // no overflow on long runs
        {"1.", "1", 0},
        {"1..2 A", "1.0.2 B", 0},
        {"3", "3 Anything", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(Sign(CompareNumberPrefixes(c.a, c.b)), c.expected);
    }
}

TEST(NumberPrefixOrder, NumberedMeansFirstCharacterIsADigit) {
    EXPECT_TRUE(IsNumberPrefixed("0 Zero"));
    EXPECT_FALSE(IsNumberPrefixed(" 1 Space"));
    EXPECT_FALSE(IsNumberPrefixed(""));
    EXPECT_FALSE(IsNumberPrefixed("A1"));
}

}  // namespace
