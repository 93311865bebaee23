#pragma once
// Date-times on any save-data backend, stored as strings in the locale-independent forms
// "MM/dd/yyyy HH:mm:ss" (SetDateTime) and "MM/dd/yyyy" (SetDate).

#include <string>

#include "framework/savedata/ISaveDataBackend.h"
#include "platform/text/DateTime.h"

namespace VelmEngine {

class SaveDataBackendExtensions {
  public:
    static constexpr const char* LOG_TAG = "[SaveDataBackendExtensions] ";

    // The default for a missing, empty or unreadable value.
    static platform::DateTime GetDateTime(ISaveDataBackend& backend, const std::string& key,
                                          const platform::DateTime& defaultValue);
    // False (with an error, nothing written) for a value that is not a real date-time.
    static bool SetDateTime(ISaveDataBackend& backend, const std::string& key,
                            const platform::DateTime& value);
    static bool SetDate(ISaveDataBackend& backend, const std::string& key, const platform::DateTime& value);
};

}  // namespace VelmEngine
