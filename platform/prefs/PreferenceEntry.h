#pragma once
// One stored preference: its key and its typed value.

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

enum class PreferenceType { Int, Float, String };

// "int", "float" or "string": the names the store and the tools show.
const char* ToString(PreferenceType type);

// The variant's alternatives are in the order of PreferenceType.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

PreferenceType TypeOf(const PreferenceValue& value);

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;

    PreferenceType type() const { return TypeOf(value); }
    bool operator==(const PreferenceEntry&) const = default;
};

}  // namespace platform
