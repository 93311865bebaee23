/*
 * Formats valid date-times for save data with one pattern for date and time and one for the date
 * alone, gives none for invalid values, and leaves reading back to platform::ParseDateTime.
 */
#include "framework/savedata/SavedDateText.h"

#include "platform/text/DateTimeText.h"

namespace VelmEngine {

std::optional<std::string> SavedDateTimeText(const platform::DateTime& value) {
    if (!value.IsValid()) return std::nullopt;
    return platform::FormatDateTime(value, "G");
}

std::optional<std::string> SavedDateText(const platform::DateTime& value) {
    if (!value.IsValid()) return std::nullopt;
    return platform::FormatDateTime(value, "d");
}

std::optional<platform::DateTime> ParseSavedDateTime(std::string_view text) {
    return platform::ParseDateTime(text);
}

}  // namespace VelmEngine
