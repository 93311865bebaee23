/*
 * Maps the backend interface onto the engine's preferences. Types the preferences hold themselves
 * go straight to them, while the others, and strings read with a possible none, pass through
 * PlayerPrefsUtils. The class has no fields, so separate instances see the same keys;
 * PlayerPrefsUtils relies on this when it makes a short-lived one for its date-time calls, which
 * then come back here for their strings.
 */
#include "framework/savedata/SaveDataBackend_PlayerPrefs.h"

#include "framework/savedata/PlayerPrefsUtils.h"
#include "platform/prefs/Preferences.h"

namespace VelmEngine::SaveData {

using platform::Preferences;

bool SaveDataBackend_PlayerPrefs::HasKey(const std::string& key) {
    return Preferences::HasKey(key);
}

// Shares the integer form with GetInt: after SetBool(key, true), GetInt gives 1, and a stored 5
// reads here as true.
bool SaveDataBackend_PlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    return PlayerPrefsUtils::GetBool(key, defaultValue);
}

std::int32_t SaveDataBackend_PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Preferences::GetInt(key, defaultValue);
}

std::int64_t SaveDataBackend_PlayerPrefs::GetLong(const std::string& key, std::int64_t defaultValue) {
    return PlayerPrefsUtils::GetLong(key, defaultValue);
}

float SaveDataBackend_PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Preferences::GetFloat(key, defaultValue);
}

double SaveDataBackend_PlayerPrefs::GetDouble(const std::string& key, double defaultValue) {
    return PlayerPrefsUtils::GetDouble(key, defaultValue);
}

// Not a direct preferences call, because those cannot express a none default.
std::optional<std::string> SaveDataBackend_PlayerPrefs::GetString(
    const std::string& key, const std::optional<std::string>& defaultValue) {
    return PlayerPrefsUtils::GetString(key, defaultValue);
}

void SaveDataBackend_PlayerPrefs::SetBool(const std::string& key, bool value) {
    PlayerPrefsUtils::SetBool(key, value);
}

void SaveDataBackend_PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
    Preferences::SetInt(key, value);
}

// Goes in as a string, so GetLong has to be the one to read it back; GetInt asks for an integer
// entry instead.
void SaveDataBackend_PlayerPrefs::SetLong(const std::string& key, std::int64_t value) {
    PlayerPrefsUtils::SetLong(key, value);
}

void SaveDataBackend_PlayerPrefs::SetFloat(const std::string& key, float value) {
    Preferences::SetFloat(key, value);
}

void SaveDataBackend_PlayerPrefs::SetDouble(const std::string& key, double value) {
    PlayerPrefsUtils::SetDouble(key, value);
}

void SaveDataBackend_PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Preferences::SetString(key, value);
}

void SaveDataBackend_PlayerPrefs::DeleteKey(const std::string& key) {
    Preferences::DeleteKey(key);
}

void SaveDataBackend_PlayerPrefs::Save() {
    Preferences::Save();
}

}  // namespace VelmEngine::SaveData
