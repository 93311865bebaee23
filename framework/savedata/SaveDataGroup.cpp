/*
 * Keeps typed values in a backend together with a register of which keys exist and of which type.
 * A write is checked, its key is registered, and only then does the value go to the backend; a
 * read looks in the register first and asks the backend only for a key found there. The register
 * is a dictionary plus an ordered list of pointers into it, and the two must change together,
 * inside a KeyListChange bracket whose outermost end runs StoreKeyList. Giving the group a backend
 * rebuilds the register from that backend's stored list. Export and import go through the same
 * getters and checked writes, one text line per entry.
 */
#include "framework/savedata/SaveDataGroup.h"

#include <algorithm>
#include <utility>

#include "framework/savedata/SaveDataBackendExtensions.h"
#include "framework/savedata/SaveDataFacade.h"
#include "framework/savedata/SimpleDataSerializer.h"
#include "platform/core/Log.h"
#include "platform/text/DateTimeText.h"
#include "platform/text/ValueText.h"

namespace VelmEngine::SaveData {

using platform::Log;

namespace {

// One bracket of key-list changes; it keeps its counter alive even if the group is given another
// backend (and counter) meanwhile.
class KeyListChange {
  public:
    explicit KeyListChange(std::shared_ptr<JobCounter> counter) : counter_(std::move(counter)) {
        counter_->BeginJob();
    }
    // When this closes the outermost bracket, StoreKeyList runs right here, so the dictionary and
    // the list must already agree when the scope ends.
    ~KeyListChange() { counter_->EndJob(); }
    KeyListChange(const KeyListChange&) = delete;
    KeyListChange& operator=(const KeyListChange&) = delete;

  private:
    std::shared_ptr<JobCounter> counter_;
};

// Keys are joined into the stored key list without escaping.
bool IsStorableKey(const std::string& key) {
    // A key "a;b" of type INT would be stored as "a;b:INT" and load as a piece "a", dropped for
    // want of a type, and an INT key "b".
    return key.find(':') == std::string::npos && key.find(';') == std::string::npos;
}

// An entry is one line split at "|": a key holding "|" or a line break, or a value holding a line
// break, would come back from an import as other keys or a cut value.
bool IsExportableEntry(const std::string& key, const std::string& value) {
    // A "|" in the value is allowed, because DeserializeEntry splits at the first two bars only:
    // "k|STRING|a|b" gives back the value "a|b".
    return key.find_first_of("|\r\n") == std::string::npos &&
           value.find_first_of("\r\n") == std::string::npos;
}

// The lines of a text as a line reader gives them: split at "\n", "\r" or "\r\n", with no empty
// line after a final line break.
std::vector<std::string_view> Lines(std::string_view text) {
    // The pieces are views into the text, which must outlive them. "a\r\nb\n" gives "a" and "b":
    // the "\r" at 1 ends the first, the "\n" at 2 is skipped, and after the last break start
    // equals the size, 5, which ends the loop.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

}  // namespace

// These names are also the type ids in stored key lists and exported lines, through the
// one-argument ValueTypeData constructor. Changing one makes existing data with the old name
// unreadable: LoadKeyList drops such keys and an import rejects such lines.
const char* ToString(SaveDataGroup::EValueType valueType) {
    using E = SaveDataGroup::EValueType;
    switch (valueType) {
        case E::NULL_:
            return "NULL";
        case E::INT:
            return "INT";
        case E::FLOAT:
            return "FLOAT";
        case E::STRING:
            return "STRING";
        case E::BOOL:
            return "BOOL";
        case E::LONG:
            return "LONG";
        case E::DOUBLE:
            return "DOUBLE";
        case E::DATE_TIME:
            return "DATE_TIME";
    }
    return "UNKNOWN";
}

SaveDataGroup::ValueTypeData::ValueTypeData(EValueType valueType)
    : _valueType(valueType), _serializedTypeId(ToString(valueType)) {}

SaveDataGroup::ValueTypeData::ValueTypeData(EValueType valueType, std::string serializedTypeId)
    : _valueType(valueType), _serializedTypeId(std::move(serializedTypeId)) {}

const std::vector<SaveDataGroup::ValueTypeData>& SaveDataGroup::s_valueTypeData() {
    // NULL_ has no row, so looking it up, by value or by the text "NULL", gives null and is
    // handled as an unknown type. The table is built once and not changed afterwards, so the
    // pointers the lookups return into it stay valid.
    static const std::vector<ValueTypeData> table{
        ValueTypeData(EValueType::INT),       ValueTypeData(EValueType::FLOAT),
        ValueTypeData(EValueType::STRING),    ValueTypeData(EValueType::BOOL),
        ValueTypeData(EValueType::LONG),      ValueTypeData(EValueType::DOUBLE),
        ValueTypeData(EValueType::DATE_TIME),
    };
    return table;
}

SimpleDataSerializer& SaveDataGroup::s_keyListSerializer() {
    static SimpleDataSerializer serializer(KEY_LIST_KEY_SEPARATOR, KEY_LIST_TYPE_SEPARATOR, "null");
    return serializer;
}

// The default backend is taken once, here; a later change of the facade's default does not reach a
// group that already exists.
SaveDataGroup::SaveDataGroup(std::string groupId, bool isPrefixKeys)
    : SaveDataGroup(std::move(groupId), isPrefixKeys, SaveDataFacade::_pDefaultBackend()) {}

// _logTag reads the member _groupId, not the parameter that was moved from. This relies on
// _groupId being declared before _logTag in the class, since members are initialized in
// declaration order.
SaveDataGroup::SaveDataGroup(std::string groupId, bool isPrefixKeys,
                             std::shared_ptr<ISaveDataBackend> backend)
    : _groupId(std::move(groupId)),
      _isPrefixKeys(isPrefixKeys),
      _logTag("[SaveDataGroup(" + _groupId + ")] ") {
    // Needed even though LoadKeyList makes a counter of its own: with no backend SetBackend
    // returns early, and Deserialize still opens a bracket on this one.
    _keyListChanges = std::make_shared<JobCounter>([this] { StoreKeyList(); });
    SetBackend(std::move(backend));
}

void SaveDataGroup::SetBackend(std::shared_ptr<ISaveDataBackend> backend) {
    // Giving the same backend again does not reload the list. Setting none and then the old
    // backend does, because by then the comparison is with none.
    if (backend == _backend) return;
    _backend = std::move(backend);
    if (_backend) LoadKeyList();
}

std::string SaveDataGroup::FullKey(const std::string& key) const {
    // In the prefixed group "user1" the key "gold" is stored as "user1_gold"; without prefixing it
    // stays "gold".
    return _isPrefixKeys ? _groupId + "_" + key : key;
}

const SaveDataGroup::KeyData* SaveDataGroup::FindKeyData(const std::string& key) const {
    const auto it = _keyDataDict.find(key);
    // The pointer stays valid while other keys are added, since an unordered_map does not move its
    // elements when it grows. It dangles once this key is removed.
    return it != _keyDataDict.end() ? &it->second : nullptr;
}

bool SaveDataGroup::HasKey(const std::string& key) const {
    // This is also true for the key list key itself as soon as the list has been stored once,
    // because StoreKeyList registers it.
    return FindKeyData(key) != nullptr;
}

// ---- Reads ----

namespace {

// How one value type is read from and written to a backend, and how a write names itself.
template <class T>
struct SaveValueTrait;

// GET and SET are pointers to backend members, so one ReadValue and one WriteValue serve all these
// types, and KIND is the type a write registers. A type without a specialization does not compile;
// date-times have none because they go through SaveDataBackendExtensions.
template <>
struct SaveValueTrait<bool> {
    static constexpr const char* SET_NAME = "SetBool";
    static constexpr SaveDataGroup::EValueType KIND = SaveDataGroup::EValueType::BOOL;
    static constexpr auto GET = &ISaveDataBackend::GetBool;
    static constexpr auto SET = &ISaveDataBackend::SetBool;
};
template <>
struct SaveValueTrait<std::int32_t> {
    static constexpr const char* SET_NAME = "SetInt";
    static constexpr SaveDataGroup::EValueType KIND = SaveDataGroup::EValueType::INT;
    static constexpr auto GET = &ISaveDataBackend::GetInt;
    static constexpr auto SET = &ISaveDataBackend::SetInt;
};
template <>
struct SaveValueTrait<std::int64_t> {
    static constexpr const char* SET_NAME = "SetLong";
    static constexpr SaveDataGroup::EValueType KIND = SaveDataGroup::EValueType::LONG;
    static constexpr auto GET = &ISaveDataBackend::GetLong;
    static constexpr auto SET = &ISaveDataBackend::SetLong;
};
template <>
struct SaveValueTrait<float> {
    static constexpr const char* SET_NAME = "SetFloat";
    static constexpr SaveDataGroup::EValueType KIND = SaveDataGroup::EValueType::FLOAT;
    static constexpr auto GET = &ISaveDataBackend::GetFloat;
    static constexpr auto SET = &ISaveDataBackend::SetFloat;
};
template <>
struct SaveValueTrait<double> {
    static constexpr const char* SET_NAME = "SetDouble";
    static constexpr SaveDataGroup::EValueType KIND = SaveDataGroup::EValueType::DOUBLE;
    static constexpr auto GET = &ISaveDataBackend::GetDouble;
    static constexpr auto SET = &ISaveDataBackend::SetDouble;
};
template <>
struct SaveValueTrait<std::string> {
    static constexpr const char* SET_NAME = "SetString";
    static constexpr SaveDataGroup::EValueType KIND = SaveDataGroup::EValueType::STRING;
    static constexpr auto GET = &ISaveDataBackend::GetString;
    static constexpr auto SET = &ISaveDataBackend::SetString;
};

// What a read of T gives: the value, or for strings the value or none.
template <class T>
struct ReadType {
    using type = T;
};
// GetString passes an optional default, so ReadValue's T is optional<string>, while the trait is
// written for string. This maps the one to the other.
template <>
struct ReadType<std::optional<std::string>> {
    using type = std::string;
};

}  // namespace

template <class T>
T SaveDataGroup::ReadValue(const std::string& key, const T& defaultValue) {
    // A key that is not registered gives the default even if the backend holds a value under its
    // full name.
    const KeyData* data = _backend ? FindKeyData(key) : nullptr;
    // shared_ptr has no "->*" operator, so the member pointer is applied to the raw pointer.
    return data ? (_backend.get()->*SaveValueTrait<typename ReadType<T>::type>::GET)(data->_fullKey,
                                                                                     defaultValue)
                : defaultValue;
}

template <class T>
bool SaveDataGroup::WriteValue(const std::string& key, const T& value) {
    using Trait = SaveValueTrait<T>;
    // Registering comes first, so outside a bracket a new key is in the stored list before its
    // value is written. Should the value never arrive, the next LoadKeyList finds the key without
    // a value and removes it.
    const KeyData* data = PrepareWrite(Trait::SET_NAME, key, Trait::KIND);
    if (data) (_backend.get()->*Trait::SET)(data->_fullKey, value);
    return data != nullptr;
}

bool SaveDataGroup::GetBool(const std::string& key, bool defaultValue) {
    return ReadValue(key, defaultValue);
}

std::int32_t SaveDataGroup::GetInt(const std::string& key, std::int32_t defaultValue) {
    return ReadValue(key, defaultValue);
}

std::int64_t SaveDataGroup::GetLong(const std::string& key, std::int64_t defaultValue) {
    return ReadValue(key, defaultValue);
}

float SaveDataGroup::GetFloat(const std::string& key, float defaultValue) {
    return ReadValue(key, defaultValue);
}

double SaveDataGroup::GetDouble(const std::string& key, double defaultValue) {
    return ReadValue(key, defaultValue);
}

std::optional<std::string> SaveDataGroup::GetString(const std::string& key,
                                                    const std::optional<std::string>& defaultValue) {
    return ReadValue(key, defaultValue);
}

platform::DateTime SaveDataGroup::GetDateTime(const std::string& key,
                                              const platform::DateTime& defaultValue) {
    const KeyData* data = _backend ? FindKeyData(key) : nullptr;
    return data ? SaveDataBackendExtensions::GetDateTime(*_backend, data->_fullKey, defaultValue)
                : defaultValue;
}

// ---- Writes ----

const SaveDataGroup::KeyData* SaveDataGroup::PrepareWrite(const char* operation, const std::string& key,
                                                          EValueType valueType) {
    // Logs the reason and gives null, so each refusal is a single return, taken before anything is
    // registered.
    const auto refuse = [&](const char* reason) {
        Log::Error(_logTag + operation + "( " + key + " ): " + reason);
        return nullptr;
    };
    if (!_backend) return refuse("No backend");
    // The key list is written only by the group itself; a caller's value would be replaced by
    // the next list change, or replace the list until then.
    if (key == KEY_LIST_KEY) return refuse("The key is reserved for the key list");
    if (!IsStorableKey(key)) return refuse("A key must not contain ':' or ';'");
    // The address is that of the dictionary's entry, so it still holds after this call returns.
    return &EnsureKeyData(key, valueType);
}

// The Write forms tell whether the write was accepted, which SetValue passes on to Deserialize.
// The public Set forms drop the answer, the refusal having been logged already.
bool SaveDataGroup::WriteBool(const std::string& key, bool value) {
    return WriteValue(key, value);
}

bool SaveDataGroup::WriteInt(const std::string& key, std::int32_t value) {
    return WriteValue(key, value);
}

bool SaveDataGroup::WriteLong(const std::string& key, std::int64_t value) {
    return WriteValue(key, value);
}

bool SaveDataGroup::WriteFloat(const std::string& key, float value) {
    return WriteValue(key, value);
}

bool SaveDataGroup::WriteDouble(const std::string& key, double value) {
    return WriteValue(key, value);
}

bool SaveDataGroup::WriteString(const std::string& key, const std::string& value) {
    return WriteValue(key, value);
}

bool SaveDataGroup::WriteDateTime(const std::string& key, const platform::DateTime& value) {
    // Without a backend this check is passed over, so that PrepareWrite below reports the missing
    // backend instead.
    if (_backend && !value.IsValid()) {
        // Checked before the key is registered, so a refused value leaves no key behind.
        Log::Error(_logTag + "SetDateTime( " + key + " ): Not a valid date-time");
        return false;
    }
    const KeyData* data = PrepareWrite("SetDateTime", key, EValueType::DATE_TIME);
    if (data) SaveDataBackendExtensions::SetDateTime(*_backend, data->_fullKey, value);
    return data != nullptr;
}

void SaveDataGroup::SetBool(const std::string& key, bool value) {
    WriteBool(key, value);
}
void SaveDataGroup::SetInt(const std::string& key, std::int32_t value) {
    WriteInt(key, value);
}
void SaveDataGroup::SetLong(const std::string& key, std::int64_t value) {
    WriteLong(key, value);
}
void SaveDataGroup::SetFloat(const std::string& key, float value) {
    WriteFloat(key, value);
}
void SaveDataGroup::SetDouble(const std::string& key, double value) {
    WriteDouble(key, value);
}
void SaveDataGroup::SetString(const std::string& key, const std::string& value) {
    WriteString(key, value);
}
void SaveDataGroup::SetDateTime(const std::string& key, const platform::DateTime& value) {
    WriteDateTime(key, value);
}

void SaveDataGroup::DeleteKey(const std::string& key) {
    if (!_backend) return;
    if (key == KEY_LIST_KEY) {
        Log::Error(_logTag + "DeleteKey( " + key + " ): The key is reserved for the key list");
        return;
    }
    const KeyData* data = FindKeyData(key);
    if (data == nullptr) return;
    // The value goes before the register entry: data points into the dictionary, and RemoveKeyData
    // destroys what it points to.
    _backend->DeleteKey(data->_fullKey);
    RemoveKeyData(key);
}

void SaveDataGroup::DeleteAll() {
    if (!_backend) return;
    // The key list key is registered like any other once the list has been stored, so this loop
    // also deletes the stored list.
    for (const KeyData* data : _keyDataList)
        _backend->DeleteKey(data->_fullKey);
    // With the register empty, StoreKeyList returns without writing, so closing the bracket does
    // not bring the deleted list back.
    KeyListChange change(_keyListChanges);
    _keyDataList.clear();
    _keyDataDict.clear();
}

void SaveDataGroup::Save() {
    if (!_backend) return;
    // Raised before the backend saves, so values that handlers write here are part of this save.
    _onPreSave.Raise();
    _backend->Save();
}

// ---- The key list ----

void SaveDataGroup::LoadKeyList() {
    _keyDataList.clear();
    _keyDataDict.clear();
    // A fresh counter has no open brackets. Changes made on the new backend are therefore stored
    // when their own brackets end, even while a bracket on the old counter is still open.
    _keyListChanges = std::make_shared<JobCounter>([this] { StoreKeyList(); });

    // Read straight from the backend, since GetString would give its default: the register was
    // just emptied and does not hold this key yet.
    const std::optional<std::string> stored = _backend->GetString(FullKey(KEY_LIST_KEY), std::nullopt);
    if (!stored || stored->empty()) return;
    {
        // Without this outer bracket each registered pair would store the list again, with the
        // later keys not yet in it.
        KeyListChange change(_keyListChanges);
        // A piece without a type separator (an empty one from a doubled ";", say) gives no pair
        // and is dropped; storing the list at the end of the bracket writes it without it.
        s_keyListSerializer().DeserializePairs(
            *stored, nullptr,
            [this](int, const std::string& key, const std::optional<std::string>& typeText) {
                // A key with an unknown type is left out of the register. Its value is not deleted
                // from the backend, but the group no longer reads it.
                const ValueTypeData* type = typeText ? GetValueTypeData(*typeText) : nullptr;
                if (type == nullptr) {
                    Log::Error(
                        _logTag +
                        "DeserializeKeyList: Failed to find value type data for deserialized value type: " +
                        typeText.value_or(""));
                    return;
                }
                // If a key comes twice with different types, the last one wins:
                // "gold:INT;gold:LONG" registers INT, then logs the mismatch and registers LONG at
                // the end.
                EnsureKeyData(key, type->_valueType);
            });
    }
    // Keys whose value is gone from the backend are removed. They are collected first, as copies,
    // because RemoveKeyData changes the list being walked and destroys the entry that holds the
    // key's text.
    std::vector<std::string> missing;
    for (const KeyData* data : _keyDataList)
        if (!_backend->HasKey(data->_fullKey)) missing.push_back(data->_key);
    if (missing.empty()) return;
    // One bracket around all removals, so the shortened list is stored once.
    KeyListChange change(_keyListChanges);
    for (const std::string& key : missing)
        RemoveKeyData(key);
}

void SaveDataGroup::StoreKeyList() {
    if (!_backend || _keyDataList.empty()) return;
    // The list names itself. Registering the key list key here, before the text is made, writes
    // the whole list once; registering it through a nested write would let the inner, fuller
    // list be overwritten by the outer, shorter one.
    if (FindKeyData(KEY_LIST_KEY) == nullptr) AppendKeyData(KEY_LIST_KEY, EValueType::STRING);
    // Pairs follow registration order. After a first write of INT "gold" the text is
    // "gold:INT;SDGKLK:STRING"; a later STRING "name" comes after both.
    const std::string text = s_keyListSerializer().SerializePairs(
        static_cast<int>(_keyDataList.size()),
        [this](int index) {
            return std::optional<std::string>(_keyDataList[static_cast<std::size_t>(index)]->_key);
        },
        [this](int index) {
            const ValueTypeData* type =
                GetValueTypeData(_keyDataList[static_cast<std::size_t>(index)]->_valueType);
            return type ? std::optional<std::string>(type->_serializedTypeId) : std::nullopt;
        });
    if (text.empty()) return;
    // Written directly to the backend, because PrepareWrite refuses this key to setters.
    _backend->SetString(FullKey(KEY_LIST_KEY), text);
}

const SaveDataGroup::KeyData& SaveDataGroup::EnsureKeyData(const std::string& key, EValueType valueType) {
    if (const KeyData* data = FindKeyData(key)) {
        // Writing a registered key again with the same type opens no bracket, so the list is not
        // stored again for every changed value.
        if (data->_valueType == valueType) return *data;
        Log::Error(_logTag + "EnsureKeyData: Value type mismatch for key: " + key + "(" +
                   ToString(data->_valueType) + " != " + ToString(valueType) + ")");
        // Only the registration goes; the old value stays in the backend until the caller writes
        // the new one. Outside an outer bracket the list is stored twice, once without the key and
        // once with it at the end.
        RemoveKeyData(key);
    }
    // The bracket closes after the result is formed, and StoreKeyList may then add the key list
    // key. The returned reference survives that, as dictionary entries do not move.
    KeyListChange change(_keyListChanges);
    return AppendKeyData(key, valueType);
}

// The key must not be registered yet, or the list would hold the same entry twice; both callers
// check that first. No bracket is opened here, because StoreKeyList calls this while a bracket is
// ending.
const SaveDataGroup::KeyData& SaveDataGroup::AppendKeyData(const std::string& key, EValueType valueType) {
    KeyData& data = _keyDataDict[key];
    data = KeyData{key, FullKey(key), valueType};
    _keyDataList.push_back(&data);
    return data;
}

void SaveDataGroup::RemoveKeyData(const std::string& key) {
    const auto it = _keyDataDict.find(key);
    if (it == _keyDataDict.end()) return;
    KeyListChange change(_keyListChanges);
    // The list entry is found by the address of the dictionary's entry, so it has to be erased
    // while that entry still exists.
    _keyDataList.erase(std::find(_keyDataList.begin(), _keyDataList.end(), &it->second));
    _keyDataDict.erase(it);
}

// ---- Export and import ----

std::string SaveDataGroup::Serialize() {
    std::string out;
    for (std::size_t index = 0; index < _keyDataList.size(); ++index) {
        const KeyData& data = *_keyDataList[index];
        // The key list is the group's own bookkeeping; an import stores the importing group's.
        if (data._key == KEY_LIST_KEY) continue;
        const ValueTypeData* type = GetValueTypeData(data._valueType);
        const std::optional<std::string> value = type ? EntryValueText(data) : std::nullopt;
        // One entry that cannot be exported does not stop the rest. Without a backend no entry has
        // a value text, so each is logged and the result is empty.
        if (!value || !IsExportableEntry(data._key, *value)) {
            Log::Error(_logTag + "Serialize: Failed to serialize entry: " + std::to_string(index) + ": " +
                       data._key);
            continue;
        }
        out += SerializeEntry(data._key, *type, *value);
        out += '\n';
    }
    return out;
}

std::optional<std::string> SaveDataGroup::EntryValueText(const KeyData& data) {
    if (!_backend) return std::nullopt;
    const std::string& key = data._key;
    switch (data._valueType) {
        case EValueType::INT:
            return platform::ToText(GetInt(key, 0));
        case EValueType::FLOAT:
            return platform::ToText(GetFloat(key, 0.0f));
        case EValueType::BOOL:
            return platform::ToText(GetBool(key, false));
        case EValueType::LONG:
            return platform::ToText(GetLong(key, 0));
        case EValueType::DOUBLE:
            return platform::ToText(GetDouble(key, 0.0));
        case EValueType::DATE_TIME:
            return platform::ToText(GetDateTime(key, platform::DateTime{}));
        case EValueType::STRING: {
            // Asking with none as the default tells a missing string, which is left out of the
            // export, from an empty one, which is exported.
            std::optional<std::string> value = GetString(key, std::nullopt);
            if (!value) Log::Info(_logTag + "SerializeEntry: Failed to get value string for key: " + key);
            return value;
        }
        case EValueType::NULL_:
            break;
    }
    return std::nullopt;
}

void SaveDataGroup::Deserialize(std::string_view serialized) {
    // One bracket: the key list is stored once, from memory, when the import ends.
    KeyListChange change(_keyListChanges);
    // Lines are applied on top of what the group holds: keys the text does not name keep their
    // values, and a bad line does not stop the lines after it.
    for (std::string_view lineView : Lines(serialized)) {
        const std::string line(lineView);
        std::string key;
        const ValueTypeData* type = nullptr;
        std::string value;
        bool applied = DeserializeEntry(line, key, type, value);
        if (!applied) {
            Log::Error(_logTag + "DeserializeEntry: Failed to deserialize entry: " + line);
        } else {
            // type is set only when DeserializeEntry succeeds, so it is dereferenced in this
            // branch alone.
            applied = SetValue(key, *type, value);
        }
        // This comes on top of the more exact error logged before it: "gold|INT|x" first logs the
        // failed parse in SetValue, then this line.
        if (!applied) Log::Error(_logTag + "Deserialize: Failed to deserialize entry: " + line);
    }
}

bool SaveDataGroup::SetValue(const std::string& key, const ValueTypeData& valueTypeData,
                             const std::string& valueStr) {
    const auto failed = [&](const char* typeName) {
        Log::Error(_logTag + "SetValue: Failed to parse value as " + typeName + ": " + valueStr);
        return false;
    };
    // The text is parsed before anything is written, so a value that does not parse registers no
    // key and leaves an existing value as it was.
    switch (valueTypeData._valueType) {
        case EValueType::INT: {
            const auto value = platform::ParseInt32(valueStr);
            return value ? WriteInt(key, *value) : failed("int");
        }
        case EValueType::FLOAT: {
            const auto value = platform::ParseFloat(valueStr);
            return value ? WriteFloat(key, *value) : failed("float");
        }
        case EValueType::BOOL: {
            const auto value = platform::ParseBool(valueStr);
            return value ? WriteBool(key, *value) : failed("bool");
        }
        case EValueType::LONG: {
            const auto value = platform::ParseInt64(valueStr);
            return value ? WriteLong(key, *value) : failed("long");
        }
        case EValueType::DOUBLE: {
            const auto value = platform::ParseDouble(valueStr);
            return value ? WriteDouble(key, *value) : failed("double");
        }
        case EValueType::DATE_TIME: {
            const auto value = platform::ParseDateTime(valueStr);
            return value ? WriteDateTime(key, *value) : failed("DateTime");
        }
        case EValueType::STRING:
            // Text needs no parsing. A line for the key list key is still refused, in
            // PrepareWrite, so an import cannot replace the stored list.
            return WriteString(key, valueStr);
        case EValueType::NULL_:
            break;
    }
    return false;
}

// ---- No save server ----

void SaveDataGroup::UploadToServer(const std::string&, const Action& onComplete) {
    // An empty callback is allowed. A given one runs before this call returns, so the caller's
    // state must be ready by then; the two methods below work the same way.
    if (onComplete) onComplete();
}

void SaveDataGroup::SearchServer(const std::string&, const std::string&, int, int, const Action& onResult) {
    if (onResult) onResult();
}

void SaveDataGroup::DownloadFromServer(int, const Action& onComplete) {
    if (onComplete) onComplete();
}

// ---- Entry text ----

const SaveDataGroup::ValueTypeData* SaveDataGroup::GetValueTypeData(EValueType valueType) {
    for (const ValueTypeData& data : s_valueTypeData())
        if (data._valueType == valueType) return &data;
    return nullptr;
}

const SaveDataGroup::ValueTypeData* SaveDataGroup::GetValueTypeData(std::string_view serializedValueTypeid) {
    // The match is exact, including case: "INT" is found, "int" is not.
    for (const ValueTypeData& data : s_valueTypeData())
        if (data._serializedTypeId == serializedValueTypeid) return &data;
    return nullptr;
}

std::string SaveDataGroup::SerializeEntry(const std::string& key, const ValueTypeData& valueTypeData,
                                          const std::string& valueStr) {
    // The value comes last, so bars in it do no harm. Nothing is checked here; Serialize tests the
    // key and value beforehand.
    return key + "|" + valueTypeData._serializedTypeId + "|" + valueStr;
}

bool SaveDataGroup::DeserializeEntry(std::string_view serialized, std::string& keyOut,
                                     const ValueTypeData*& valueTypeDataOut, std::string& valueStrOut) {
    const std::string line(serialized);
    // For "gold|INT|25" the bars are at 4 and 8, so the key is characters 0 to 3, the type 5 to 7,
    // and the value starts at 9.
    const std::size_t keyEnd = serialized.find('|');
    if (keyEnd == std::string_view::npos || keyEnd == 0) {
        Log::Error(S_LOG_TAG, "DeserializeEntry: Failed to find key string in entry: " + line);
        return false;
    }
    const std::size_t typeEnd = serialized.find('|', keyEnd + 1);
    if (typeEnd == std::string_view::npos || typeEnd == keyEnd + 1) {
        Log::Error(S_LOG_TAG, "DeserializeEntry: Failed to find value type string in entry: " + line);
        return false;
    }
    const std::string_view typeId = serialized.substr(keyEnd + 1, typeEnd - keyEnd - 1);
    const ValueTypeData* type = GetValueTypeData(typeId);
    if (type == nullptr) {
        Log::Error(S_LOG_TAG, "DeserializeEntry: Failed to find value type: '" + std::string(typeId) +
                                  "' for entry '" + line + "'");
        return false;
    }
    // The outputs are set only after every check has passed, so a failed call leaves the caller's
    // variables untouched.
    keyOut = std::string(serialized.substr(0, keyEnd));
    valueTypeDataOut = type;
    // An empty value is valid: in "name|STRING|" the second bar is at 11 and the size is 12, and
    // substr at the very end gives an empty string.
    valueStrOut = std::string(serialized.substr(typeEnd + 1));
    return true;
}

}  // namespace VelmEngine::SaveData
