#pragma once
// Test helpers for save data: a fixture on a fresh preferences store in a temporary folder, and
// an in-memory backend that records what reaches it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "framework/savedata/ISaveDataBackend.h"
#include "platform/core/StaticReset.h"
#include "platform/prefs/Preferences.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace VelmEngine::SaveData::test {

using velm::test::TempFolder;

// Each test gets its own preferences store and a save-data facade that starts afresh on it.
class PreferencesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform::Preferences::Open(StoreFile()));
        platform::StaticReset::ResetAll();
    }
    void TearDown() override {
        platform::StaticReset::ResetAll();
        platform::Preferences::Close();
    }

    std::filesystem::path StoreFile() const { return folder_.path() / "preferences.sqlite"; }

    // A new run of the program on the same store: the file is closed and opened again and every
    // static (the facade with its groups) starts afresh.
    void Restart() {
        platform::StaticReset::ResetAll();
        platform::Preferences::Close();
        ASSERT_TRUE(platform::Preferences::Open(StoreFile()));
    }

    TempFolder folder_;
    velm::test::LogCapture log_;
};

// Values in memory; every write and delete is recorded as "<operation> <key>=<value>".
class RecordingBackend final : public ISaveDataBackend {
  public:
    using Value = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;

    std::map<std::string, Value> values;
    std::vector<std::string> calls;

    std::string _pSaveDataBackendId() const override { return "Recording"; }
    bool HasKey(const std::string& key) override { return values.count(key) != 0; }
    bool GetBool(const std::string& key, bool defaultValue) override { return Get(key, defaultValue); }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override {
        return Get(key, defaultValue);
    }
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override {
        return Get(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue) override { return Get(key, defaultValue); }
    double GetDouble(const std::string& key, double defaultValue) override { return Get(key, defaultValue); }
    std::optional<std::string> GetString(const std::string& key,
                                         const std::optional<std::string>& defaultValue) override {
        const auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
        return std::get<std::string>(it->second);
    }
    void SetBool(const std::string& key, bool value) override {
        Set("SetBool", key, value, value ? "True" : "False");
    }
    void SetInt(const std::string& key, std::int32_t value) override {
        Set("SetInt", key, value, std::to_string(value));
    }
    void SetLong(const std::string& key, std::int64_t value) override {
        Set("SetLong", key, value, std::to_string(value));
    }
    void SetFloat(const std::string& key, float value) override {
        Set("SetFloat", key, value, std::to_string(value));
    }
    void SetDouble(const std::string& key, double value) override {
        Set("SetDouble", key, value, std::to_string(value));
    }
    void SetString(const std::string& key, const std::string& value) override {
        Set("SetString", key, value, value);
    }
    void DeleteKey(const std::string& key) override {
        values.erase(key);
        calls.push_back("DeleteKey " + key);
    }
    void Save() override { calls.push_back("Save"); }

  private:
    template <class T>
    T Get(const std::string& key, T defaultValue) const {
        const auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<T>(it->second)) return defaultValue;
        return std::get<T>(it->second);
    }
    template <class T>
    void Set(const char* operation, const std::string& key, T value, const std::string& text) {
        values[key] = value;
        calls.push_back(std::string(operation) + " " + key + "=" + text);
    }
};

}  // namespace VelmEngine::SaveData::test
