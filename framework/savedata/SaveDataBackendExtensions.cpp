/*
 * Turns date-times into text and back on top of a backend's plain string calls, so no backend
 * needs a date type of its own. Both setters go through one helper that refuses a value without a
 * text form.
 */
#include "framework/savedata/SaveDataBackendExtensions.h"

#include "framework/savedata/SavedDateText.h"
#include "platform/core/Log.h"

namespace VelmEngine {

namespace {

bool Write(ISaveDataBackend& backend, const std::string& key, const std::optional<std::string>& text,
           const char* operation) {
    // Checked before the backend is touched, so a refused value leaves whatever the key held. For
    // key "k", SetDate logs "SetDate( k ): Not a valid date-time".
    if (!text) {
        platform::Log::Error(SaveDataBackendExtensions::LOG_TAG,
                             std::string(operation) + "( " + key + " ): Not a valid date-time");
        return false;
    }
    backend.SetString(key, *text);
    return true;
}

}  // namespace

platform::DateTime SaveDataBackendExtensions::GetDateTime(ISaveDataBackend& backend, const std::string& key,
                                                          const platform::DateTime& defaultValue) {
    // Asking with a none default lets a missing key be told apart without turning the default into
    // text.
    const std::optional<std::string> text = backend.GetString(key, std::nullopt);
    if (!text || text->empty()) return defaultValue;
    return ParseSavedDateTime(*text).value_or(defaultValue);
}

bool SaveDataBackendExtensions::SetDateTime(ISaveDataBackend& backend, const std::string& key,
                                            const platform::DateTime& value) {
    return Write(backend, key, SavedDateTimeText(value), "SetDateTime");
}

bool SaveDataBackendExtensions::SetDate(ISaveDataBackend& backend, const std::string& key,
                                        const platform::DateTime& value) {
    return Write(backend, key, SavedDateText(value), "SetDate");
}

}  // namespace VelmEngine
