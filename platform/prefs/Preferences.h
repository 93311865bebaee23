#pragma once
// The engine's persistent preferences, as the framework and the game use them.
//
// A static facade over one PreferencesStore. The store is opened lazily on first use, as
// DataFolder::Path() / "preferences.sqlite", unless Open() chose a file. Meant for the main
// thread; calls from other threads are serialised, never undefined.
//
// Reads are served from memory once a key has been read or written; every set and delete is
// committed to the file before it returns, as the store does it. Changes that another process
// makes to the file while it is open here are seen only after Close() or Open().
//
// Sets return false (with an error logged) when the value could not be stored; gets give the
// caller's default for a missing key, a key holding another type, or an unusable store.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PreferenceEntry.h"

namespace platform {

class Preferences {
  public:
    static bool SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Every stored entry, sorted by key; false (logged) when the store cannot be read.
    static bool List(std::vector<PreferenceEntry>& entries);
    // Flushes the store to permanent storage (durable against power loss).
    static bool Save();

    // Closes the current store and opens `file` instead; false (logged) if it cannot be opened.
    static bool Open(const std::filesystem::path& file);
    // Closes the store; the next use opens the one in the data folder again.
    static void Close();
    // The file of the open store, none before first use or after Close().
    static std::optional<std::filesystem::path> File();
    // Keys whose latest value is only in memory because writing it failed (it is retried at
    // the next write, at Save() and on closing), and why; empty when everything is saved.
    static std::vector<std::string> UnsavedKeys();
    static std::string UnsavedReason();
};

}  // namespace platform
