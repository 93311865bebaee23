#pragma once
// A calendar date and time of day (proleptic Gregorian, no time zone), as plain fields. The default
// value is the zero date-time, 01/01/0001 00:00:00.

#include <compare>

namespace platform {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // Years 1..9999, an existing day, hours 0..23, minutes and seconds 0..59, milliseconds 0..999.
    bool IsValid() const;
    // Meaningful for a valid value only.
    DayOfWeek GetDayOfWeek() const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace platform
