/*
 * Checks a sum of power terms in x, both evaluated at a point and printed as text. Both work on a
 * vector of optional segments, in which a missing segment adds nothing to the sum and no term to
 * the text. Two small builders make the two kinds of segment, one with a whole power and one with
 * a float power. Printing also sorts the vector it is given by falling power, the same order that
 * the last test checks on pairs.
 */
#include "framework/util/FunctionOfX.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Segment = FunctionOfX::FunctionSegment;

// Leaves _doUsePowerFloat at its default, which has to mean that _powerInt is the power in use.
Segment IntPower(float multiplier, int power) {
    Segment s;
    s._multiplier = multiplier;
    s._powerInt = power;
    return s;
}

Segment FloatPower(float multiplier, float power) {
    Segment s;
    s._multiplier = multiplier;
    s._doUsePowerFloat = true;
    s._powerFloat = power;
    return s;
}

TEST(FunctionOfX, RunSumsTheSegments) {
    FunctionOfX f;
    f._segments = {IntPower(2, 2),      IntPower(-3, 1), IntPower(1, 0),   std::nullopt,
                   FloatPower(4, 0.5f), IntPower(5, -2), FloatPower(1, 1), FloatPower(3, 0)};
    // 2*9 - 3*3 + 1 + 4*sqrt(3) + 5 + 3 + 3
    EXPECT_FLOAT_EQ(18.0f - 9.0f + 1.0f + 4.0f * std::sqrt(3.0f) + 5.0f + 3.0f + 3.0f, f.Run(3.0f));
    EXPECT_EQ(0.0f, FunctionOfX().Run(3.0f));
}

TEST(FunctionOfX, DescriptionSortsByPowerAndWritesTheTerms) {
    std::vector<std::optional<Segment>> segments = {IntPower(1, 0), IntPower(-3, 1), IntPower(2, 2)};
    EXPECT_EQ("2x^2 -3x + 1", FunctionOfX::MakeFunctionDescriptionString(segments));
    // Sorted in place.
    EXPECT_EQ(2, segments[0]->_powerInt);

    struct Case {
        std::vector<std::optional<Segment>> segments;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "0"},
        {{IntPower(1, 1)}, "x"},
        {{IntPower(1, 0)}, "1"},
        {{IntPower(2.5f, 3)}, "2.5x^3"},
        {{FloatPower(1, 0.5f), std::nullopt, FloatPower(-0.25f, 1.5f)}, "-0.25x^1.5 + x^0.5"},
        {{std::nullopt, IntPower(0, 0), IntPower(1, 2)}, "x^2 + 0"},
        {{std::nullopt}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The call sorts its argument and the table is const, so each case works on a copy.
        std::vector<std::optional<Segment>> copy = c.segments;
        EXPECT_EQ(c.expected, FunctionOfX::MakeFunctionDescriptionString(copy));
    }
}

TEST(FunctionOfX, SortOrderPutsHigherPowersFirstAndMissingLast) {
    EXPECT_LT(FunctionOfX::sortSegmentByPower(IntPower(1, 3), FloatPower(1, 2.5f)), 0);
    EXPECT_GT(FunctionOfX::sortSegmentByPower(IntPower(1, 1), IntPower(1, 2)), 0);
    // Only the powers are compared: the multipliers 1 and 7 differ, yet a whole 2 and a float 2
    // tie.
    EXPECT_EQ(0, FunctionOfX::sortSegmentByPower(IntPower(1, 2), FloatPower(7, 2)));
    EXPECT_LT(FunctionOfX::sortSegmentByPower(IntPower(1, -5), std::nullopt), 0);
    EXPECT_GT(FunctionOfX::sortSegmentByPower(std::nullopt, IntPower(1, -5)), 0);
    EXPECT_EQ(0, FunctionOfX::sortSegmentByPower(std::nullopt, std::nullopt));
}

}  // namespace
