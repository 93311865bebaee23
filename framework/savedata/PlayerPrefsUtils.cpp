#include "framework/savedata/PlayerPrefsUtils.h"

#include "framework/savedata/SaveDataBackendExtensions.h"
#include "framework/savedata/SaveDataBackend_PlayerPrefs.h"
#include "platform/prefs/Preferences.h"
#include "platform/text/ValueText.h"

namespace VelmEngine {

using platform::Preferences;

namespace {

// A value the preferences keep as text, in the form that reads back exactly.
template <class T>
struct TextValue;

template <>
struct TextValue<std::int64_t> {
    static std::optional<std::int64_t> Parse(std::string_view text) { return platform::ParseInt64(text); }
};

template <>
struct TextValue<double> {
    static std::optional<double> Parse(std::string_view text) { return platform::ParseDouble(text); }
};

// Missing or unreadable text gives the default.
template <class T>
T GetText(const std::string& key, T defaultValue) {
    const std::optional<std::string> text = PlayerPrefsUtils::GetString(key, std::nullopt);
    if (!text) return defaultValue;
    return TextValue<T>::Parse(*text).value_or(defaultValue);
}

template <class T>
void SetText(const std::string& key, T value) {
    Preferences::SetString(key, platform::ToText(value));
}

}  // namespace

std::optional<std::string> PlayerPrefsUtils::GetString(const std::string& key,
                                                       const std::optional<std::string>& defaultValue) {
    if (defaultValue) return Preferences::GetString(key, *defaultValue);
    // The preferences know no "none": an empty answer is asked again with another default to
    // tell a stored empty string from a missing one.
    std::string text = Preferences::GetString(key, "");
    if (text.empty() && Preferences::GetString(key, "-") == "-") return std::nullopt;
    return text;
}

bool PlayerPrefsUtils::GetBool(const std::string& saveKey, bool defaultValue) {
    return Preferences::GetInt(saveKey, defaultValue ? 1 : 0) != 0;
}

void PlayerPrefsUtils::SetBool(const std::string& saveKey, bool value) {
    Preferences::SetInt(saveKey, value ? 1 : 0);
}

std::int64_t PlayerPrefsUtils::GetLong(const std::string& saveKey, std::int64_t defaultValue) {
    return GetText(saveKey, defaultValue);
}

void PlayerPrefsUtils::SetLong(const std::string& saveKey, std::int64_t value) {
    SetText(saveKey, value);
}

double PlayerPrefsUtils::GetDouble(const std::string& saveKey, double defaultValue) {
    return GetText(saveKey, defaultValue);
}

void PlayerPrefsUtils::SetDouble(const std::string& saveKey, double value) {
    SetText(saveKey, value);
}

// The date-time forms live in one place: the backend extensions, here over the preferences.
platform::DateTime PlayerPrefsUtils::GetDateTime(const std::string& key,
                                                 const platform::DateTime& defaultValue) {
    SaveData::SaveDataBackend_PlayerPrefs preferences;
    return SaveDataBackendExtensions::GetDateTime(preferences, key, defaultValue);
}

void PlayerPrefsUtils::SetDateTime(const std::string& key, const platform::DateTime& value) {
    SaveData::SaveDataBackend_PlayerPrefs preferences;
    SaveDataBackendExtensions::SetDateTime(preferences, key, value);
}

void PlayerPrefsUtils::SetDate(const std::string& key, const platform::DateTime& value) {
    SaveData::SaveDataBackend_PlayerPrefs preferences;
    SaveDataBackendExtensions::SetDate(preferences, key, value);
}

}  // namespace VelmEngine
