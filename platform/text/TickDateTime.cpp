/*
 * Converts between tick counts and calendar fields, shifts times between universal and local, and
 * reads and writes HTTP dates. Values built from ticks pass through a clamping constructor, so
 * they stay within years 1 to 9999. Zone shifts go through LocalTimeZone::OffsetAt, which uses
 * either a fixed offset shared by the whole process or the system's zone. HTTP dates go through
 * calendar fields and the date-time text functions with one common pattern.
 */
#include "platform/text/TickDateTime.h"

#include <time.h>

#include <atomic>
#include <cmath>
#include <limits>

#include "platform/text/DateTimeText.h"

namespace platform {

namespace {

// The quotes make GMT literal text; without them the M would be read as a month field.
constexpr const char* kHttpDateFormat = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";

// Days from 01/01/0001 to the first of `month` in `year` (proleptic Gregorian).
std::int64_t DaysBefore(int year, int month) {
    // Only the years already completed count, each adding 365 days plus the leap days among them.
    // For January of year 5, y is 4 and the result is 1460 + 1 = 1461.
    const std::int64_t y = year - 1;
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m)
        days += DaysInMonth(year, m);
    return days;
}

// Shared by all threads; the offset means something only while the flag is set.
std::atomic<bool> useFixedOffset{false};
std::atomic<std::int64_t> fixedOffsetTicks{0};

std::int64_t ClampTicks(std::int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > TickDateTime::MaxTicks) return TickDateTime::MaxTicks;
    return ticks;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    if (std::isnan(seconds)) return {};
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // 9.2e18 is the largest double safely below the int64 limit.
    constexpr double kLimit = 9.2e18;
    // The limits are tested before the cast, because converting a double outside the int64 range
    // is undefined. Infinities end here too.
    if (ticks >= kLimit) return {static_cast<std::int64_t>(kLimit)};
    if (ticks <= -kLimit) return {-static_cast<std::int64_t>(kLimit)};
    return {static_cast<std::int64_t>(ticks)};
}

TickDateTime::TickDateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

std::optional<TickDateTime> TickDateTime::FromFields(const DateTime& f, DateTimeKind kind) {
    if (!f.IsValid()) return std::nullopt;
    // Day 1 of a month has no full day behind it, hence the subtraction.
    const std::int64_t days = DaysBefore(f.year, f.month) + (f.day - 1);
    const std::int64_t seconds = days * 86'400 + f.hour * 3'600 + f.minute * 60 + f.second;
    return TickDateTime(seconds * TimeSpan::TicksPerSecond + f.millisecond * TimeSpan::TicksPerMillisecond,
                        kind);
}

TickDateTime TickDateTime::FromSystemClock(std::chrono::system_clock::time_point now) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch());
    // A tick is 100 nanoseconds, so the division drops any finer part. Times before 1970 have a
    // negative count and land below the epoch constant.
    return TickDateTime(UnixEpochTicks + sinceEpoch.count() / 100, DateTimeKind::Utc);
}

DateTime TickDateTime::ToFields() const {
    DateTime f;
    std::int64_t days = ticks_ / TimeSpan::TicksPerDay;
    std::int64_t rest = ticks_ % TimeSpan::TicksPerDay;
    // Whole 400-year cycles first, then years one by one (at most 400 steps).
    const std::int64_t cycle = 146'097;
    // 146'097 days is 400 × 365 plus 97 leap days, after which the calendar repeats. Years count
    // from 1, so day 0 falls in year 1.
    int year = 1 + static_cast<int>(days / cycle) * 400;
    days %= cycle;
    while (true) {
        const int length = IsLeapYear(year) ? 366 : 365;
        if (days < length) break;
        days -= length;
        ++year;
    }
    int month = 1;
    // The days left are fewer than the year's length, so the loop stops by December.
    while (days >= DaysInMonth(year, month)) {
        days -= DaysInMonth(year, month);
        ++month;
    }
    f.year = year;
    f.month = month;
    f.day = static_cast<int>(days) + 1;
    f.hour = static_cast<int>(rest / (3'600 * TimeSpan::TicksPerSecond));
    rest %= 3'600 * TimeSpan::TicksPerSecond;
    f.minute = static_cast<int>(rest / (60 * TimeSpan::TicksPerSecond));
    rest %= 60 * TimeSpan::TicksPerSecond;
    f.second = static_cast<int>(rest / TimeSpan::TicksPerSecond);
    rest %= TimeSpan::TicksPerSecond;
    // Ticks below a millisecond are dropped, so going to fields and back can lose up to 9'999
    // ticks.
    f.millisecond = static_cast<int>(rest / TimeSpan::TicksPerMillisecond);
    return f;
}

TickDateTime TickDateTime::Date() const {
    return TickDateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

TickDateTime TickDateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // OffsetAt looks only at the ticks, so an unspecified value is treated as universal. Near
    // either end of the range the result stops at the limit.
    return TickDateTime(ClampTicks(ticks_ + LocalTimeZone::OffsetAt(*this).ticks), DateTimeKind::Local);
}

TickDateTime TickDateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset is looked up at the local reading taken as universal, then once more at the
    // result, which settles every hour that is not inside a daylight-saving change.
    const TickDateTime guess(ticks_ - LocalTimeZone::OffsetAt(TickDateTime(ticks_, DateTimeKind::Utc)).ticks,
                             DateTimeKind::Utc);
    // Suppose the offset goes from +1 to +2 hours at 01:00 universal. The local reading 01:30,
    // looked up as universal, gives +2 and a guess of 23:30 the day before. The offset there is
    // +1, so the result is the correct 00:30.
    return TickDateTime(ticks_ - LocalTimeZone::OffsetAt(guess).ticks, DateTimeKind::Utc);
}

TickDateTime TickDateTime::operator+(TimeSpan span) const {
    // The room left is compared rather than the sum, since a large span added to the ticks could
    // overflow int64 before the constructor clamps it.
    if (span.ticks > 0 && ticks_ > MaxTicks - span.ticks) return TickDateTime(MaxTicks, kind_);
    if (span.ticks < 0 && ticks_ < -span.ticks) return TickDateTime(0, kind_);
    return TickDateTime(ticks_ + span.ticks, kind_);
}

void LocalTimeZone::SetFixedOffset(std::chrono::minutes offset) {
    // The offset is stored before the flag, so a thread that sees the flag set here reads this
    // offset or a later one.
    fixedOffsetTicks.store(offset.count() * 60 * TimeSpan::TicksPerSecond);
    useFixedOffset.store(true);
}

void LocalTimeZone::UseSystemZone() {
    useFixedOffset.store(false);
}

TimeSpan LocalTimeZone::OffsetAt(const TickDateTime& utc) {
    // A fixed offset applies at every date, with no daylight-saving changes.
    if (useFixedOffset.load()) return {fixedOffsetTicks.load()};
    const std::int64_t unixSeconds = (utc.ticks() - TickDateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // A time that time_t cannot hold gets a zero offset, as does one that localtime_r cannot
    // convert.
    if (unixSeconds < std::numeric_limits<time_t>::min() || unixSeconds > std::numeric_limits<time_t>::max())
        return {};
    const time_t when = static_cast<time_t>(unixSeconds);
    tm local{};
    if (localtime_r(&when, &local) == nullptr) return {};
    // tm_gmtoff is in seconds, positive east of Greenwich, and includes daylight saving.
    return {static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond};
}

std::optional<TickDateTime> ParseHttpDate(std::string_view text) {
    const std::optional<DateTime> fields = ParseDateTimeExact(text, kHttpDateFormat);
    if (!fields) return std::nullopt;
    // The text names GMT, so the fields are tagged as universal with no shift.
    return TickDateTime::FromFields(*fields, DateTimeKind::Utc);
}

// The fields are written as they stand, whatever the value's kind, so a local time must go through
// ToUniversalTime first.
std::string FormatHttpDate(const TickDateTime& utc) {
    return FormatDateTime(utc.ToFields(), kHttpDateFormat);
}

}  // namespace platform
