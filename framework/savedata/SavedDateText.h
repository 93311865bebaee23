#pragma once
// The one text form of date-times in save data, independent of any locale: date-times as
// "MM/dd/yyyy HH:mm:ss" and dates as "MM/dd/yyyy".

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/DateTime.h"

namespace VelmEngine {

// None for a value that is not a real date and time (it cannot be stored).
std::optional<std::string> SavedDateTimeText(const platform::DateTime& value);
std::optional<std::string> SavedDateText(const platform::DateTime& value);
// Reads either form back; none for any other text.
std::optional<platform::DateTime> ParseSavedDateTime(std::string_view text);

}  // namespace VelmEngine
