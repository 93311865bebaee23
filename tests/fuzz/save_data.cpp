// Saved data as it comes back from storage: the separator-based records and pairs, and a save
// group's import of "key|TYPE|value" lines, into a backend held in memory.

#include <algorithm>
#include <map>
#include <stdexcept>
#include <variant>
#include <vector>

#include "framework/savedata/ISaveDataBackend.h"
#include "framework/savedata/SaveDataGroup.h"
#include "framework/savedata/SimpleDataSerializer.h"
#include "platform/core/StaticReset.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using VelmEngine::ISaveDataBackend;

// Keeps each value in the map with the exact type it was set as, and no getter converts between
// types. After SetInt("a", 3), GetInt("a", 0) gives 3, but GetFloat("a", 1) gives back its default
// of 1.
class MemoryBackend final : public ISaveDataBackend {
  public:
    std::string _pSaveDataBackendId() const override { return "Memory"; }
    // Looks at the key alone, so it can be true for a key whose typed getter still answers with
    // the default.
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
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
        // Written out apart from Get because the default is an optional string, which is not one
        // of the variant's types; std::get_if on it would not compile.
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
        return defaultValue;
    }
    // A setter replaces the type together with the value: SetString on a key that held an int
    // makes GetInt fall back to its default from then on.
    void SetBool(const std::string& key, bool value) override { values_[key] = value; }
    void SetInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
    void SetLong(const std::string& key, std::int64_t value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetDouble(const std::string& key, double value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    // There is nothing to flush, since the setters have already changed the map.
    void Save() override {}

  private:
    using Value = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
    template <class T>
    T Get(const std::string& key, T defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        // get_if gives null when the variant holds another type, so a mismatch ends at the default
        // and does not throw.
        if (const auto* value = std::get_if<T>(&it->second)) return *value;
        return defaultValue;
    }
    std::map<std::string, Value> values_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velm::fuzz::Prepare();
    const std::string text = velm::fuzz::Text(data, size);
    SimpleDataSerializer serializer;
    std::vector<std::vector<std::pair<std::string, SimpleDataSerializer::Text>>> records;
    // The callbacks size the record list, then a record's pairs, then fill in one pair. A negative
    // count is raised to 0 first, because -1 cast to size_t would ask for a huge allocation. at()
    // throws on an index outside the announced sizes, and nothing here catches it, so such a call
    // ends the run.
    serializer.DeserializeRecords(
        text, [&](int count) { records.assign(static_cast<std::size_t>(std::max(count, 0)), {}); },
        [&](int record, int count) {
            records.at(static_cast<std::size_t>(record)).resize(static_cast<std::size_t>(std::max(count, 0)));
        },
        [&](int record, int index, const std::string& key, const SimpleDataSerializer::Text& value) {
            records.at(static_cast<std::size_t>(record)).at(static_cast<std::size_t>(index)) = {key, value};
        });
    // Writes back what was just read. The sizes come from the stored vectors, and the output is
    // dropped, as finishing is all that is asked for.
    serializer.SerializeRecords(
        static_cast<int>(records.size()),
        [&](int record) { return static_cast<int>(records[static_cast<std::size_t>(record)].size()); },
        [&](int record, int index) -> SimpleDataSerializer::Text {
            return records[static_cast<std::size_t>(record)][static_cast<std::size_t>(index)].first;
        },
        [&](int record, int index) {
            return records[static_cast<std::size_t>(record)][static_cast<std::size_t>(index)].second;
        });

    // The group gets the same raw text, not the records above, and a new backend for each input,
    // so no key is left from the one before.
    VelmEngine::SaveData::SaveDataGroup group("Fuzz", true, std::make_shared<MemoryBackend>());
    group.Deserialize(text);
    group.Serialize();
    // One process runs many inputs, so the reset comes at the end of each.
    platform::StaticReset::ResetAll();
    return 0;
}
