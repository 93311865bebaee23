#include "platform/prefs/Preferences.h"

#include <memory>
#include <mutex>

#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PreferencesStore.h"

namespace platform {

namespace {

std::mutex storeMutex;
std::unique_ptr<PreferencesStore> store;
// Set when the data folder could not be found or made, so that it is not retried (and
// reported) on every call; Open() and Close() clear it.
bool dataFolderFailed = false;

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

}  // namespace

bool Preferences::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr && current->SetInt(key, value);
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr ? current->GetInt(key, defaultValue) : defaultValue;
}

bool Preferences::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr && current->SetFloat(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr ? current->GetFloat(key, defaultValue) : defaultValue;
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr && current->SetString(key, value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr ? current->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr && current->HasKey(key);
}

bool Preferences::List(std::vector<PreferenceEntry>& entries) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr && current->List(entries);
}

bool Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr && current->DeleteKey(key);
}

bool Preferences::DeleteAll() {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr && current->DeleteAll();
}

bool Preferences::Save() {
    std::lock_guard lock(storeMutex);
    auto* current = Current();
    return current != nullptr && current->Flush();
}

bool Preferences::Open(const std::filesystem::path& file) {
    std::lock_guard lock(storeMutex);
    store.reset();
    dataFolderFailed = false;
    store = std::make_unique<PreferencesStore>(file);
    return store->IsOpen();
}

void Preferences::Close() {
    std::lock_guard lock(storeMutex);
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
