#include "platform/prefs/Preferences.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PreferenceEntry.h"
#include "platform/prefs/PreferencesStore.h"

namespace platform {

namespace {

std::mutex storeMutex;
std::unique_ptr<PreferencesStore> store;
// Set when the data folder could not be found or made, so that it is not retried (and
// reported) on every call; Open() and Close() clear it.
bool dataFolderFailed = false;

// What the store holds, for the keys read or written since it was opened: a value, or none for
// a key known to be missing. Reads are answered from here; every change is written through
// (committed) first and only then remembered, so memory never runs ahead of the file. A key
// whose write failed is forgotten, to be read from the file again.
std::map<std::string, std::optional<PreferenceValue>, std::less<>> known;

// The store to use, opened in the data folder on first use; null when there is none.
// Call with storeMutex held.
PreferencesStore* Current() {
    if (!store && !dataFolderFailed) {
        if (auto folder = DataFolder::Path())
            store = std::make_unique<PreferencesStore>(*folder / PreferencesStore::FILE_NAME);
        else
            dataFolderFailed = true;
    }
    return store.get();
}

// The value of `key`, none when it is missing or cannot be read. Call with storeMutex held.
const std::optional<PreferenceValue>* Lookup(std::string_view key) {
    if (auto found = known.find(key); found != known.end()) return &found->second;
    auto* current = Current();
    std::optional<PreferenceValue> value;
    if (current == nullptr || !current->Find(key, value)) return nullptr;  // asked again next time
    return &known.emplace(std::string(key), std::move(value)).first->second;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    std::lock_guard lock(storeMutex);
    const std::optional<PreferenceValue>* value = Lookup(key);
    if (value == nullptr || !value->has_value()) return defaultValue;
    if (const T* typed = std::get_if<T>(&**value)) return *typed;
    return defaultValue;
}

bool Set(std::string_view key, PreferenceValue value) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    if (current == nullptr) return false;
    if (!current->Set(key, value)) {
        if (auto found = known.find(key); found != known.end()) known.erase(found);
        return false;
    }
    known.insert_or_assign(std::string(key), std::optional<PreferenceValue>(std::move(value)));
    return true;
}

}  // namespace

bool Preferences::SetInt(std::string_view key, std::int32_t value) {
    return Set(key, PreferenceValue(std::in_place_index<0>, value));
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Get<std::int32_t>(key, defaultValue);
}

bool Preferences::SetFloat(std::string_view key, float value) {
    return Set(key, PreferenceValue(value));
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Set(key, PreferenceValue(std::string(value)));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) {
    std::lock_guard lock(storeMutex);
    const std::optional<PreferenceValue>* value = Lookup(key);
    return value != nullptr && value->has_value();
}

bool Preferences::List(std::vector<PreferenceEntry>& entries) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr && current->List(entries);
}

bool Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    if (current == nullptr) return false;
    if (!current->DeleteKey(key)) {
        if (auto found = known.find(key); found != known.end()) known.erase(found);
        return false;
    }
    known.insert_or_assign(std::string(key), std::nullopt);
    return true;
}

bool Preferences::DeleteAll() {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    known.clear();
    return current != nullptr && current->DeleteAll();
}

bool Preferences::Save() {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr && current->Flush();
}

bool Preferences::Open(const std::filesystem::path& file) {
    std::lock_guard lock(storeMutex);
    known.clear();
    store.reset();
    dataFolderFailed = false;
    store = std::make_unique<PreferencesStore>(file);
    return store->IsOpen();
}

void Preferences::Close() {
    std::lock_guard lock(storeMutex);
    known.clear();
    store.reset();
    dataFolderFailed = false;
}

std::optional<std::filesystem::path> Preferences::File() {
    std::lock_guard lock(storeMutex);
    if (!store) return std::nullopt;
    return store->File();
}

std::vector<std::string> Preferences::UnsavedKeys() {
    std::lock_guard lock(storeMutex);
    return store ? store->UnsavedKeys() : std::vector<std::string>{};
}

std::string Preferences::UnsavedReason() {
    std::lock_guard lock(storeMutex);
    return store ? store->UnsavedReason() : std::string();
}

}  // namespace platform
