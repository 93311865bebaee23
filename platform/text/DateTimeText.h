#pragma once
// Date-time text in the invariant culture.
//
// Standard formats (one letter): "d" MM/dd/yyyy, "G" (the default) MM/dd/yyyy HH:mm:ss,
// "g" MM/dd/yyyy HH:mm, "D" dddd, dd MMMM yyyy, "f"/"F" "D" with HH:mm / HH:mm:ss, "t" HH:mm,
// "T" HH:mm:ss, "M"/"m" MMMM dd, "Y"/"y" yyyy MMMM, "s" yyyy-MM-ddTHH:mm:ss,
// "u" yyyy-MM-dd HH:mm:ssZ, "R"/"r" ddd, dd MMM yyyy HH:mm:ss GMT, "O"/"o" with seven fraction digits.
// Custom patterns: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh H HH, m mm, s ss, f.. and F..
// (up to seven fraction digits), t tt (AM/PM), g (era), K (nothing: no time zone is kept), ":" "/",
// '...' and "..." literals, "\" escapes, "%" before a one-letter pattern; other characters are copied.
// A bad or unsupported pattern ("z" time-zone offsets, for one) throws std::invalid_argument.

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/DateTime.h"

namespace platform {

// The default text form: "MM/dd/yyyy HH:mm:ss" (milliseconds are not shown).
std::string ToText(const DateTime& value);
// Throws std::invalid_argument for a bad pattern or a value that is not IsValid().
std::string FormatDateTime(const DateTime& value, std::string_view format);

// Exactly "MM/dd/yyyy HH:mm:ss" or "MM/dd/yyyy" (midnight) describing an existing date and time.
std::optional<DateTime> ParseDateTime(std::string_view text);
// The whole text read after `format` (standard or custom, as above): fixed-width fields need all
// their digits, one-letter fields take one or two, names match in any letter case, literals match
// exactly, a day name must agree with the date. Two-digit years are 1950..2049. Fields the pattern
// lacks keep the zero date-time's. Gives no value for text that does not match; throws
// std::invalid_argument for a bad pattern.
std::optional<DateTime> ParseDateTimeExact(std::string_view text, std::string_view format);

}  // namespace platform
