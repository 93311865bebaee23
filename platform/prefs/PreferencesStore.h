#pragma once
// A persistent key/value store of 32-bit ints, floats and strings in one SQLite file.
//
// Every set is its own committed transaction, so a process killed right after a set keeps the
// value; Flush() also makes everything durable against power loss. Floats are kept as their
// bit pattern and read back bit-identical. Failures never throw: they are logged as errors and
// reported by the return value (or the caller's default for gets). A file that is not a sound
// SQLite database is moved aside (never over an earlier copy) and a fresh store is started.
//
// A write that fails (disk full, file size limit, another writer holding the file past the busy
// timeout and a few retries with back-off) keeps its value in memory: gets see it, and it is
// written again before the next write, at Flush() and on closing. UnsavedKeys() tells what is
// not on disk yet, UnsavedReason() why.
//
// The store carries an id in its header that every write stamps again, so a write-ahead log
// that belongs to another database is recognised and moved aside before it could be replayed.
//
// One store is meant for one thread at a time; Preferences wraps one behind a mutex.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PreferenceEntry.h"

namespace platform {

class PreferencesStore {
  public:
    static constexpr const char* LOG_TAG = "[PreferencesStore] ";
    // The store's file name inside the data folder.
    static constexpr const char* FILE_NAME = "preferences.sqlite";

    enum class Access {
        ReadWrite,
        // Never creates, repairs, moves or writes anything: a damaged store is only reported.
        ReadOnly
    };

    // Opens (or creates) the store in `file`. The folder must exist. Check IsOpen().
    explicit PreferencesStore(std::filesystem::path file, Access access = Access::ReadWrite);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    bool IsOpen() const;
    const std::filesystem::path& File() const;

    // Setting a key under another type replaces its value.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool Set(std::string_view key, const PreferenceValue& value);

    // A missing key, or one holding another type, gives the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Looks a key up whatever its type: false on failure; otherwise `value` is the value, or none
    // when the key is missing.
    bool Find(std::string_view key, std::optional<PreferenceValue>& value) const;

    bool HasKey(std::string_view key) const;
    // Deleting a missing key succeeds.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Checkpoints the write-ahead log into the database file with a full sync.
    bool Flush();

    // Every entry, sorted by key (byte order of the UTF-8 text). False on failure.
    bool List(std::vector<PreferenceEntry>& entries) const;

    // Keys whose latest set or delete is not on disk yet (sorted), and the last failure's reason.
    std::vector<std::string> UnsavedKeys() const;
    std::string UnsavedReason() const;
    // Why the store could not be opened ("" when it is open).
    std::string OpenError() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
