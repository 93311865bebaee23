#pragma once
// The default save-data backend: every value in the engine's preferences. Ints, floats and
// strings are stored as such, booleans as ints and 64-bit integers and doubles as text
// (PlayerPrefsUtils); Save() flushes the preferences to permanent storage.

#include "framework/savedata/ISaveDataBackend.h"

namespace VelmEngine::SaveData {

class SaveDataBackend_PlayerPrefs final : public ISaveDataBackend {
  public:
    static constexpr const char* LOG_TAG = "[SaveDataBackend_PlayerPrefs] ";
    static constexpr const char* BACKEND_ID = "PlayerPrefs";

    std::string _pSaveDataBackendId() const override { return BACKEND_ID; }
    bool HasKey(const std::string& key) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    double GetDouble(const std::string& key, double defaultValue) override;
    std::optional<std::string> GetString(const std::string& key,
                                         const std::optional<std::string>& defaultValue) override;
    void SetBool(const std::string& key, bool value) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetDouble(const std::string& key, double value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void Save() override;
};

}  // namespace VelmEngine::SaveData
