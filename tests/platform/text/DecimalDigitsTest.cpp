/*
 * Checks how floating-point values are turned into decimal digits and how those digits are
 * rounded. A number is held as a digit string, a scale and a sign, and its size is 0.digits times
 * ten to the scale. One conversion gives the exact binary value, the other the fewest digits that
 * still identify it, and rounding then edits such a number in place.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/text/DecimalDigits.h"

namespace platform {
namespace {

TEST(DecimalDigitsTest, ExactExpansion) {
    const DecimalDigits tenth = ExactDigits(0.1);
    EXPECT_EQ(tenth.digits, "1000000000000000055511151231257827021181583404541015625");
    EXPECT_EQ(tenth.scale, 0);

    const DecimalDigits large = ExactDigits(-1e23);  // the double nearest 1e23 lies below it
    EXPECT_EQ(large.digits, "99999999999999991611392");
    EXPECT_EQ(large.scale, 23);
    EXPECT_TRUE(large.negative);

    // Trailing zeros are not stored: "1" with scale 3 is 0.1 * 1000 = 100.
    const DecimalDigits hundred = ExactDigits(100.0);
    EXPECT_EQ(hundred.digits, "1");
    EXPECT_EQ(hundred.scale, 3);

    // 2^-1074: 751 significant digits, the first at the 324th decimal place.
    const DecimalDigits tiny = ExactDigits(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(tiny.digits.size(), 751u);
    EXPECT_EQ(tiny.digits.substr(0, 10), "4940656458");
    EXPECT_EQ(tiny.scale, -323);

    // Zero has no digits at all, so its sign must be kept separately.
    EXPECT_TRUE(ExactDigits(-0.0).digits.empty());
    EXPECT_TRUE(ExactDigits(-0.0).negative);
}

TEST(DecimalDigitsTest, ShortestDigits) {
    const DecimalDigits large = ShortestDigits(1e23);
    EXPECT_EQ(large.digits, "1");
    EXPECT_EQ(large.scale, 24);
    // These are floats; widened to double first, they would need many more digits to identify.
    EXPECT_EQ(ShortestDigits(0.1f).digits, "1");
    EXPECT_EQ(ShortestDigits(1.0f / 3.0f).digits, "33333334");
}

TEST(DecimalDigitsTest, RoundsHalfAwayFromZero) {
    struct Case {
        const char* digits;
        int scale;
        int count;
        const char* rounded;
        int roundedScale;
    };
    // The count is how many leading digits to keep. "999" with scale 1 is 9.99; keeping two
    // carries to 10, stored as "1" with scale 2. Keeping none of "5" still rounds up to a new
    // leading digit, but a negative count leaves nothing.
    const Case cases[] = {
        {"125", 0, 2, "13", 0}, {"124", 0, 2, "12", 0}, {"999", 1, 2, "1", 2},
        {"5", 0, 0, "1", 1},    {"4", 0, 0, "", 0},     {"45", 0, -1, "", 0},
        {"105", 1, 2, "11", 1}, {"101", 1, 2, "1", 1},  {"12", 3, 5, "12", 3},
    };
    for (const Case& c : cases) {
        // Each number starts negative, to show that rounding keeps the sign even when no digits
        // remain.
        DecimalDigits number{c.digits, c.scale, true};
        RoundDigits(number, c.count);
        EXPECT_EQ(number.digits, c.rounded) << c.digits << " to " << c.count;
        EXPECT_EQ(number.scale, c.roundedScale) << c.digits << " to " << c.count;
        EXPECT_TRUE(number.negative);
    }
}

}  // namespace
}  // namespace platform
