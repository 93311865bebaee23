#pragma once
// Typed key/value storage under the save-data groups. Every getter gives its default for a missing
// key; writes are visible to later reads at once, and Save() is where they must survive the process.
// Backends are not told which type a key was written with: reading it as another type gives
// whatever the backend has for that key and type.

#include <cstdint>
#include <optional>
#include <string>

namespace VelmEngine {

class ISaveDataBackend {
  public:
    virtual ~ISaveDataBackend() = default;

    virtual std::string _pSaveDataBackendId() const = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) = 0;
    // None stands for "no string": a missing key with a none default gives none.
    virtual std::optional<std::string> GetString(const std::string& key,
                                                 const std::optional<std::string>& defaultValue) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetDouble(const std::string& key, double value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void Save() = 0;
};

}  // namespace VelmEngine
