/*
 * Checks the calendar rules of DateTime and its conversion to and from text, both in the default
 * form and by patterns. A pattern of one letter names a standard form, and longer ones are read
 * piece by piece as custom patterns. Errors are split in two: a malformed pattern throws, while
 * text that does not fit a good pattern gives an empty result. A fixed morning value is shared by
 * most of the formatting cases and by the round trips.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/DateTimeText.h"

namespace platform {
namespace {

// Its one-digit month, day, hour, minute and second show whether a form pads with zeros, and its
// 45 milliseconds show whether a form keeps the fraction.
const DateTime kMorning{2024, 3, 7, 9, 5, 2, 45};  // a Thursday

TEST(DateTimeTest, Calendar) {
    EXPECT_EQ(DateTime{}.GetDayOfWeek(), DayOfWeek::Monday);  // 01/01/0001
    EXPECT_EQ(kMorning.GetDayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ((DateTime{1970, 1, 1}.GetDayOfWeek()), DayOfWeek::Thursday);
    EXPECT_EQ((DateTime{2000, 2, 29}.GetDayOfWeek()), DayOfWeek::Tuesday);
    EXPECT_EQ((DateTime{9999, 12, 31}.GetDayOfWeek()), DayOfWeek::Friday);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    // 1900 is divisible by 100 but not by 400, so it is no leap year, unlike 2000 above.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    // A month out of range gives 0 days and does not throw.
    EXPECT_EQ(DaysInMonth(2024, 13), 0);
    EXPECT_TRUE((DateTime{2024, 2, 29, 23, 59, 59, 999}.IsValid()));
    EXPECT_FALSE((DateTime{2023, 2, 29}.IsValid()));
    EXPECT_FALSE((DateTime{2024, 1, 1, 24}.IsValid()));
    EXPECT_FALSE((DateTime{0, 1, 1}.IsValid()));
    // The left side is midnight of the same day, so the time of day must take part in the
    // ordering.
    EXPECT_LT((DateTime{2024, 3, 7}), kMorning);
}

TEST(DateTimeTextTest, DefaultAndShortDateForms) {
    EXPECT_EQ(ToText(kMorning), "03/07/2024 09:05:02");  // milliseconds are not shown
    EXPECT_EQ(ToText(DateTime{}), "01/01/0001 00:00:00");
    EXPECT_EQ(FormatDateTime(kMorning, "d"), "03/07/2024");
    // An empty format gives the same form as ToText.
    EXPECT_EQ(FormatDateTime(kMorning, ""), "03/07/2024 09:05:02");
}

TEST(DateTimeTextTest, Patterns) {
    struct Case {
        DateTime value;
        const char* format;
        const char* text;
    };
    // Three "f" print all three digits of the fraction, while "F" drops trailing zeros: 45 ms
    // gives .045 and 450 ms gives .45. On the 12-hour clock, hour 13 prints as 1 and hour 0 as 12.
    // A leading "%" makes a single letter a custom pattern.
    const std::vector<Case> cases = {
        {kMorning, "dd-MM-yy_HH.mm.ss", "07-03-24_09.05.02"},
        {kMorning, "ddd, dd MMM yyyy HH:mm:ss 'GMT'", "Thu, 07 Mar 2024 09:05:02 GMT"},
        {kMorning, "dddd d MMMM", "Thursday 7 March"},
        {kMorning, "yyyy-MM-ddTHH:mm:ss.fff", "2024-03-07T09:05:02.045"},
        {kMorning, "%d", "7"},  // one-letter custom pattern, not the standard "d"
        {kMorning, "%y", "24"},
        {DateTime{2009, 6, 15}, "%y", "9"},  // "y" drops the leading zero
        {DateTime{2009, 6, 15}, "yyyyy", "02009"},
        {kMorning, "\\d", "d"},
        {kMorning, "ss.FFF", "02.045"},
        {DateTime{2024, 3, 7, 9, 5, 2, 450}, "ss.FFF", "02.45"},
        {DateTime{2024, 3, 7, 9, 5, 2, 0}, "ss.FFF", "02"},  // no fraction: the point goes too
        {DateTime{2024, 3, 7, 13, 5}, "h:mm tt", "1:05 PM"},
        {DateTime{2024, 3, 7, 0, 5}, "hh:mm t", "12:05 A"},
        {kMorning, "\"at\" H:m:s", "at 9:5:2"},
        {kMorning, "D", "Thursday, 07 March 2024"},
        {kMorning, "f", "Thursday, 07 March 2024 09:05"},
        {kMorning, "F", "Thursday, 07 March 2024 09:05:02"},
        {kMorning, "g", "03/07/2024 09:05"},
        {kMorning, "M", "March 07"},
        {kMorning, "o", "2024-03-07T09:05:02.0450000"},
        {kMorning, "R", "Thu, 07 Mar 2024 09:05:02 GMT"},
        {kMorning, "s", "2024-03-07T09:05:02"},
        {kMorning, "t", "09:05"},
        {kMorning, "T", "09:05:02"},
        {kMorning, "u", "2024-03-07 09:05:02Z"},
        {kMorning, "Y", "2024 March"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.value, c.format), c.text) << c.format;
}

TEST(DateTimeTextTest, BadPatternsAndValuesThrow) {
    // Both directions must refuse the same patterns. Parsing throws here too, so callers can tell
    // a broken pattern from text that merely fails to match.
    for (const char* format : {"x", "z", "HH zz", "'open", "HH\\", "%", "%%", "ffffffff"}) {
        EXPECT_THROW(FormatDateTime(kMorning, format), std::invalid_argument) << format;
        EXPECT_THROW(ParseDateTimeExact("09", format), std::invalid_argument) << format;
    }
    // The format is fine here; month 13 makes the value itself invalid, and that throws as well.
    EXPECT_THROW(FormatDateTime(DateTime{2024, 13, 1}, "G"), std::invalid_argument);
}

TEST(DateTimeTextTest, ParsesTheInvariantForms) {
    EXPECT_EQ(ParseDateTime("03/07/2024 09:05:02"), (DateTime{2024, 3, 7, 9, 5, 2}));
    EXPECT_EQ(ParseDateTime("03/07/2024"), (DateTime{2024, 3, 7}));
    EXPECT_EQ(ParseDateTime("01/01/0001 00:00:00"), DateTime{});
    // The default form carries no milliseconds, so the 45 ms of the constant come back as 0.
    EXPECT_EQ(ParseDateTime(ToText(kMorning)), (DateTime{2024, 3, 7, 9, 5, 2}));
    // The whole text must match: missing zeros, spaces at either end, a partial time and
    // impossible dates such as February 30 all give an empty result, not an exception.
    for (const char* text : {"", "3/7/2024", "03/07/2024 9:05:02", "02/30/2024 00:00:00", "13/01/2024",
                             "03/07/2024 24:00:00", "03/07/2024 09:05:02 ", " 03/07/2024", "03-07-2024",
                             "03/07/2024 09:05", "03/07/20245", "03/07/2024T09:05:02", "0x/07/2024"}) {
        EXPECT_FALSE(ParseDateTime(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTimeTextTest, ParsesExactPatterns) {
    const char* httpDate = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
    EXPECT_EQ(ParseDateTimeExact("Thu, 07 Mar 2024 09:05:02 GMT", httpDate), (DateTime{2024, 3, 7, 9, 5, 2}));
    // Day and month names match in either case.
    EXPECT_EQ(ParseDateTimeExact("thu, 07 MAR 2024 09:05:02 GMT", httpDate), (DateTime{2024, 3, 7, 9, 5, 2}));
    EXPECT_EQ(ParseDateTimeExact("Thu, 07 Mar 2024 09:05:02 GMT", "R"), (DateTime{2024, 3, 7, 9, 5, 2}));
    EXPECT_FALSE(ParseDateTimeExact("Fri, 07 Mar 2024 09:05:02 GMT", httpDate));  // wrong day of week
    EXPECT_FALSE(ParseDateTimeExact("Thu, 7 Mar 2024 09:05:02 GMT", httpDate));   // "dd" needs two digits
    // The quoted part of the pattern is literal text, so another zone name does not match.
    EXPECT_FALSE(ParseDateTimeExact("Thu, 07 Mar 2024 09:05:02 UTC", httpDate));
    EXPECT_EQ(ParseDateTimeExact("7/3/2024", "d/M/yyyy"), (DateTime{2024, 3, 7}));
    // Fields the pattern does not mention start from 1 January of year 1 at midnight. The
    // designator turns hour 1 into 13, and in the next case 12 am into 0.
    EXPECT_EQ(ParseDateTimeExact("1:05 PM", "h:mm tt"), (DateTime{1, 1, 1, 13, 5}));
    EXPECT_EQ(ParseDateTimeExact("12:00 am", "h:mm tt"), (DateTime{1, 1, 1, 0, 0}));
    EXPECT_FALSE(ParseDateTimeExact("13:00 PM", "h:mm tt"));
    EXPECT_EQ(ParseDateTimeExact("12:30", "h:mm"), (DateTime{1, 1, 1, 12, 30}));  // no designator
    // Two-digit years split between 49 and 50: up to 49 they land in the 2000s, from 50 in the
    // 1900s.
    EXPECT_EQ(ParseDateTimeExact("49", "yy")->year, 2049);
    EXPECT_EQ(ParseDateTimeExact("50", "yy")->year, 1950);
    EXPECT_EQ(ParseDateTimeExact("02.045", "ss.fff"), (DateTime{1, 1, 1, 0, 0, 2, 45}));
    // "F" accepts fewer digits than the pattern has, and .5 means 500 ms, not 5. With "f" the
    // digit count must be exact, so the next line fails.
    EXPECT_EQ(ParseDateTimeExact("02.5", "ss.FFF"), (DateTime{1, 1, 1, 0, 0, 2, 500}));
    EXPECT_FALSE(ParseDateTimeExact("02.5", "ss.fff"));
    // A field may appear twice as long as both readings agree.
    EXPECT_EQ(ParseDateTimeExact("07 07", "dd d"), (DateTime{1, 1, 7}));
    EXPECT_FALSE(ParseDateTimeExact("07 08", "dd d"));  // one field, two values
    // The "o" form writes the fraction, so the milliseconds survive this round trip, unlike the
    // default form.
    EXPECT_EQ(ParseDateTimeExact(FormatDateTime(kMorning, "o"), "o"), kMorning);
}

}  // namespace
}  // namespace platform
