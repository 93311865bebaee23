#pragma once
// A date and time counted in 100-nanosecond ticks since 01/01/0001 00:00:00, tagged as universal,
// local or unspecified, and a signed span of ticks. Local time is universal time shifted by the
// device's zone, which tests replace with a fixed offset (LocalTimeZone).

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/DateTime.h"

namespace platform {

struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

    std::int64_t ticks = 0;

    // Rounded to the nearest tick; NaN gives zero and out-of-range values are clamped.
    static TimeSpan FromSeconds(double seconds);
    static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan{t}; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class TickDateTime {
  public:
    // Ticks of 12/31/9999 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks from 01/01/0001 to the Unix epoch.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The earliest representable value, 01/01/0001 00:00:00.
    constexpr TickDateTime() = default;
    // Clamped to 0..MaxTicks.
    TickDateTime(std::int64_t ticks, DateTimeKind kind);
    static TickDateTime MinValue() { return {}; }

    // None for fields that are not IsValid().
    static std::optional<TickDateTime> FromFields(const DateTime& fields, DateTimeKind kind);
    // A wall-clock reading as universal time.
    static TickDateTime FromSystemClock(std::chrono::system_clock::time_point now);

    std::int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    // Calendar fields, milliseconds truncated.
    DateTime ToFields() const;
    // The same day at midnight, same kind.
    TickDateTime Date() const;

    // Local values are returned unchanged by ToLocalTime and universal ones by ToUniversalTime;
    // unspecified values count as the other kind.
    TickDateTime ToLocalTime() const;
    TickDateTime ToUniversalTime() const;

    // Clamped to the representable range.
    TickDateTime operator+(TimeSpan span) const;
    TickDateTime operator-(TimeSpan span) const { return *this + TimeSpan{-span.ticks}; }
    TimeSpan operator-(const TickDateTime& other) const { return {ticks_ - other.ticks_}; }

    // Values compare by their ticks alone, whatever their kind.
    friend bool operator==(const TickDateTime& a, const TickDateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const TickDateTime& a, const TickDateTime& b) { return a.ticks_ <=> b.ticks_; }

  private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The device's time zone as a whole offset from universal time. By default the system's zone
// (daylight saving included); SetFixedOffset replaces it until UseSystemZone.
class LocalTimeZone {
  public:
    static void SetFixedOffset(std::chrono::minutes offset);
    static void UseSystemZone();
    // The offset in force at the universal time `utc`.
    static TimeSpan OffsetAt(const TickDateTime& utc);
};

// The HTTP date form "ddd, dd MMM yyyy HH:mm:ss 'GMT'", read exactly, as universal time.
std::optional<TickDateTime> ParseHttpDate(std::string_view text);
std::string FormatHttpDate(const TickDateTime& utc);

}  // namespace platform
