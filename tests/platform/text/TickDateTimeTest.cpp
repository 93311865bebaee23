/*
 * Checks a date and time stored as a tick count with a kind, UTC or local. The tests convert it to
 * and from calendar fields, add and subtract spans, move it between zones and read and write HTTP
 * dates. The local zone is shared by the whole process, so the fixture restores the system's zone
 * after each test.
 */
#include "platform/text/TickDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// Dereferences the result without a check, so it must be given only valid fields.
TickDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return *TickDateTime::FromFields({y, mo, d, h, mi, s, ms}, DateTimeKind::Utc);
}

class TickDateTimeTest : public ::testing::Test {
  protected:
    // Runs even after a failed assertion, so a fixed offset does not leak into the next test.
    void TearDown() override { LocalTimeZone::UseSystemZone(); }
};

TEST_F(TickDateTimeTest, FieldsAndTicksConvertBothWaysAcrossTheCalendar) {
    // The last row lies 9,999 ticks below the maximum: a millisecond is 10,000 ticks, and fields
    // stop at whole milliseconds, so the final ticks of year 9999 cannot be expressed.
    struct Case {
        DateTime fields;
        std::int64_t ticks;
    };
    // Ticks worked out from the day counts: 1970-01-01 is day 719162, 2024-02-29 day 738944.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0, 0}, TickDateTime::UnixEpochTicks},
        {{2024, 2, 29, 23, 59, 59, 999},
         738'944 * TimeSpan::TicksPerDay + 86'399'999 * TimeSpan::TicksPerMillisecond},
        {{2000, 12, 31, 12, 0, 0, 0},
         730'484 * TimeSpan::TicksPerDay + 12 * 3'600 * TimeSpan::TicksPerSecond},
        {{9999, 12, 31, 23, 59, 59, 999}, TickDateTime::MaxTicks - 9'999},
    };
    for (const Case& c : cases) {
        const auto value = TickDateTime::FromFields(c.fields, DateTimeKind::Utc);
        // An ASSERT, because the lines below dereference the value.
        ASSERT_TRUE(value);
        EXPECT_EQ(value->ticks(), c.ticks) << c.fields.year;
        EXPECT_EQ(value->ToFields(), c.fields) << c.fields.year;
    }
    EXPECT_FALSE(TickDateTime::FromFields({2023, 2, 29, 0, 0, 0, 0}, DateTimeKind::Utc));
}

TEST_F(TickDateTimeTest, SpansAddClampAndSubtract) {
    const TickDateTime noon = Utc(2024, 1, 1, 12);
    EXPECT_EQ((noon + TimeSpan::FromSeconds(10.5)).ToFields(), (DateTime{2024, 1, 1, 12, 0, 10, 500}));
    EXPECT_EQ((Utc(2024, 1, 1, 12, 0, 1, 200) - noon).ticks, 12'000'000);
    // Sums clamp to the valid range and do not wrap: one second before the minimum stays at 0, and
    // a huge span stops at the maximum. NaN seconds become an empty span.
    EXPECT_EQ((TickDateTime::MinValue() - TimeSpan::FromSeconds(1)).ticks(), 0);
    EXPECT_EQ((noon + TimeSpan::FromSeconds(1e300)).ticks(), TickDateTime::MaxTicks);
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).ticks, 0);
    EXPECT_EQ(noon.Date(), Utc(2024, 1, 1));
}

TEST_F(TickDateTimeTest, LocalTimeFollowsTheInjectedZone) {
    // The offset is minus two and a half hours, so 01:00 UTC on 1 January becomes 22:30 on 31
    // December, which crosses the day, month and year.
    LocalTimeZone::SetFixedOffset(std::chrono::minutes(-150));
    const TickDateTime utc = Utc(2024, 1, 1, 1, 0);
    const TickDateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToFields(), (DateTime{2023, 12, 31, 22, 30, 0, 0}));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    // Converting a value that is already local must not apply the offset twice.
    EXPECT_EQ(local.ToLocalTime(), local);
    const auto epoch = std::chrono::system_clock::time_point{};
    // The fixed offset is still in force, yet the clock's epoch reads as midnight UTC.
    EXPECT_EQ(TickDateTime::FromSystemClock(epoch), Utc(1970, 1, 1));
}

TEST_F(TickDateTimeTest, HttpDatesReadExactlyAsUniversalTime) {
    struct Case {
        const char* text;
        std::optional<DateTime> fields;
    };
    // An empty optional marks text that must be refused, such as a weekday that contradicts the
    // date or a one-digit day.
    const Case cases[] = {
        {"Mon, 01 Jan 2024 12:00:10 GMT", DateTime{2024, 1, 1, 12, 0, 10, 0}},
        {"mon, 01 jan 2024 12:00:10 GMT", DateTime{2024, 1, 1, 12, 0, 10, 0}},
        {"Tue, 01 Jan 2024 12:00:10 GMT", std::nullopt},  // 1 January 2024 was a Monday
        {"Mon, 1 Jan 2024 12:00:10 GMT", std::nullopt},
        {"Mon, 01 Jan 2024 12:00:10 UTC", std::nullopt},
        {"Monday, 01-Jan-24 12:00:10 GMT", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseHttpDate(c.text);
        // Stops the test on a mismatch, so the expected fields are dereferenced below only when
        // both sides hold a value.
        ASSERT_EQ(parsed.has_value(), c.fields.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->ToFields(), *c.fields);
            EXPECT_EQ(parsed->kind(), DateTimeKind::Utc);
        }
    }
    EXPECT_EQ(FormatHttpDate(Utc(2024, 1, 1, 12, 0, 10)), "Mon, 01 Jan 2024 12:00:10 GMT");
}

}  // namespace
