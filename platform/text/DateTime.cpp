/*
 * Calendar arithmetic on plain fields: DaysInMonth builds on the leap-year rule, IsValid on
 * DaysInMonth, and the weekday is computed on its own.
 */
#include "platform/text/DateTime.h"

namespace platform {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

DayOfWeek DateTime::GetDayOfWeek() const {
    // Sakamoto's method: offsets of each month's first day, counting March as the year's start.
    static constexpr int kMonthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = month < 3 ? year - 1 : year;
    const int index = month >= 1 && month <= 12 ? month - 1 : 0;
    // For 29 February 2024, y is 2023 and the sum is 2023 + 505 - 20 + 5 + 3 + 29 = 2545, which
    // leaves 4 modulo 7: Thursday, counting from Sunday as 0.
    const int days = y + y / 4 - y / 100 + y / 400 + kMonthOffset[index] + day;
    return static_cast<DayOfWeek>(((days % 7) + 7) % 7);
}

}  // namespace platform
