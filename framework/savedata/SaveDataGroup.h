#pragma once
// A group of typed save-data values under string keys, on a storage backend. The group knows
// which keys it holds and of which type, and keeps that key list in the backend beside the
// values, under "SDGKLK" (prefixed like every key of a prefixed group), as pairs
// "key:TYPE;key:TYPE". The key list key is one of the group's own keys, so the stored list names
// it too; it is the store's bookkeeping and cannot be written or deleted by callers.
//
// Every change of the key list happens inside a bracket of a JobCounter; brackets nest and the
// outermost end stores the list once, synchronously.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/JobCounter.h"
#include "framework/savedata/ISaveDataBackend.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/text/DateTime.h"

class SimpleDataSerializer;

namespace VelmEngine::SaveData {

class SaveDataGroup {
  public:
    using Action = platform::Delegate<void()>;

    static constexpr const char* S_LOG_TAG = "[SaveDataGroup] ";
    static constexpr const char* KEY_LIST_KEY = "SDGKLK";
    static constexpr char16_t KEY_LIST_KEY_SEPARATOR = u';';
    static constexpr char16_t KEY_LIST_TYPE_SEPARATOR = u':';

    enum class EValueType : std::int32_t {
        NULL_ = 0,
        INT = 1,
        FLOAT = 2,
        STRING = 3,
        BOOL = 4,
        LONG = 5,
        DOUBLE = 6,
        DATE_TIME = 7,
    };

    class ValueTypeData {
      public:
        // The id is the value type's name ("INT", "DATE_TIME", ...).
        explicit ValueTypeData(EValueType valueType);
        ValueTypeData(EValueType valueType, std::string serializedTypeId);

        EValueType _valueType;
        std::string _serializedTypeId;
    };

    class KeyData {
      public:
        std::string _key;
        std::string _fullKey;
        EValueType _valueType = EValueType::NULL_;
    };

    // On the save-data facade's default backend, whose stored key list is loaded now.
    SaveDataGroup(std::string groupId, bool isPrefixKeys);
    SaveDataGroup(std::string groupId, bool isPrefixKeys, std::shared_ptr<ISaveDataBackend> backend);
    SaveDataGroup(const SaveDataGroup&) = delete;
    SaveDataGroup& operator=(const SaveDataGroup&) = delete;

    const std::string& _pGroupId() const { return _groupId; }
    // "[SaveDataGroup(<id>)] ", the prefix of the group's log lines.
    const std::string& LOG_TAG() const { return _logTag; }

    // A different, non-none backend reloads the key list from it. None keeps the key list in
    // memory: HasKey still answers, reads give their defaults and writes are refused.
    void SetBackend(std::shared_ptr<ISaveDataBackend> backend);

    // Whether the key is in the key list; the backend is not asked.
    bool HasKey(const std::string& key) const;

    // The backend's value for a registered key, else the default (the registered type is not
    // compared with the type asked for).
    bool GetBool(const std::string& key, bool defaultValue);
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    float GetFloat(const std::string& key, float defaultValue);
    double GetDouble(const std::string& key, double defaultValue);
    std::optional<std::string> GetString(const std::string& key,
                                         const std::optional<std::string>& defaultValue);
    platform::DateTime GetDateTime(const std::string& key, const platform::DateTime& defaultValue);

    // Registers the key with the setter's type (a key registered under another type is moved to
    // the end of the list with an error) and writes the value. Refused with an error, writing
    // nothing: without a backend, for the key list key, and for a key holding ":" or ";".
    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, std::int32_t value);
    void SetLong(const std::string& key, std::int64_t value);
    void SetFloat(const std::string& key, float value);
    void SetDouble(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);
    void SetDateTime(const std::string& key, const platform::DateTime& value);

    // Removes every registered value, the stored key list included.
    void DeleteAll();
    void DeleteKey(const std::string& key);
    // Raises _onPreSave, then asks the backend to make everything permanent.
    void Save();

    platform::Event<> _onPreSave;

    // Every entry but the key list as lines "key|TYPE|value". An entry that could not be read back
    // as it is (a missing string, a key with "|" or a line break, a value with a line break) is
    // left out with an error.
    std::string Serialize();
    // Applies such lines as writes; failures are logged per line. The key list is stored again
    // from memory at the end.
    void Deserialize(std::string_view serialized);

    // There is no save server: each calls its callback at once.
    void UploadToServer(const std::string& tag, const Action& onComplete);
    void SearchServer(const std::string& deviceID, const std::string& tag, int resultsPerPage, int pageIdx,
                      const Action& onResult);
    void DownloadFromServer(int saveDataId, const Action& onComplete);

    static const ValueTypeData* GetValueTypeData(EValueType valueType);
    static const ValueTypeData* GetValueTypeData(std::string_view serializedValueTypeid);
    static std::string SerializeEntry(const std::string& key, const ValueTypeData& valueTypeData,
                                      const std::string& valueStr);
    static bool DeserializeEntry(std::string_view serialized, std::string& keyOut,
                                 const ValueTypeData*& valueTypeDataOut, std::string& valueStrOut);

  private:
    static const std::vector<ValueTypeData>& s_valueTypeData();
    static SimpleDataSerializer& s_keyListSerializer();

    std::string FullKey(const std::string& key) const;
    const KeyData* FindKeyData(const std::string& key) const;
    // Checks a write and registers its key; null (with an error) when the write is refused.
    const KeyData* PrepareWrite(const char* operation, const std::string& key, EValueType valueType);

    // Every value type but the date-time reads and writes the same way, through the value
    // trait of its type (SaveDataGroup.cpp).
    template <class T>
    T ReadValue(const std::string& key, const T& defaultValue);
    template <class T>
    bool WriteValue(const std::string& key, const T& value);

    bool WriteBool(const std::string& key, bool value);
    bool WriteInt(const std::string& key, std::int32_t value);
    bool WriteLong(const std::string& key, std::int64_t value);
    bool WriteFloat(const std::string& key, float value);
    bool WriteDouble(const std::string& key, double value);
    bool WriteString(const std::string& key, const std::string& value);
    bool WriteDateTime(const std::string& key, const platform::DateTime& value);

    void LoadKeyList();
    void StoreKeyList();
    const KeyData& EnsureKeyData(const std::string& key, EValueType valueType);
    const KeyData& AppendKeyData(const std::string& key, EValueType valueType);
    void RemoveKeyData(const std::string& key);

    std::optional<std::string> EntryValueText(const KeyData& keyData);
    bool SetValue(const std::string& key, const ValueTypeData& valueTypeData, const std::string& valueStr);

    std::string _groupId;
    bool _isPrefixKeys;
    std::shared_ptr<ISaveDataBackend> _backend;
    // The list holds the dictionary's entries (whose addresses are stable) in registration order.
    std::vector<const KeyData*> _keyDataList;
    std::unordered_map<std::string, KeyData> _keyDataDict;
    std::shared_ptr<JobCounter> _keyListChanges;
    std::string _logTag;
};

const char* ToString(SaveDataGroup::EValueType valueType);

}  // namespace VelmEngine::SaveData
