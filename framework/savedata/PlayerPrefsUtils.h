#pragma once
// Booleans, 64-bit integers, doubles and date-times directly on the engine's preferences, which
// hold only ints, floats and strings. Booleans are ints (1 or 0); the others are strings in the
// locale-independent text forms that read back exactly. Unreadable stored text gives the caller's
// default without a log line.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/text/DateTime.h"

namespace VelmEngine {

class PlayerPrefsUtils {
  public:
    // The stored string; `defaultValue` (which may be none) when the key is missing or holds
    // another type.
    static std::optional<std::string> GetString(const std::string& key,
                                                const std::optional<std::string>& defaultValue);
    // Any non-zero integer reads as true.
    static bool GetBool(const std::string& saveKey, bool defaultValue);
    static void SetBool(const std::string& saveKey, bool value);
    static std::int64_t GetLong(const std::string& saveKey, std::int64_t defaultValue);
    static void SetLong(const std::string& saveKey, std::int64_t value);
    static double GetDouble(const std::string& saveKey, double defaultValue);
    static void SetDouble(const std::string& saveKey, double value);
    static platform::DateTime GetDateTime(const std::string& key, const platform::DateTime& defaultValue);
    // As SaveDataBackendExtensions does on a backend.
    static void SetDateTime(const std::string& key, const platform::DateTime& value);
    // Only the day: "MM/dd/yyyy".
    static void SetDate(const std::string& key, const platform::DateTime& value);
};

}  // namespace VelmEngine
