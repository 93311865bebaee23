/*
 * Names the preference types and derives a value's type from the position of its variant
 * alternative.
 */
#include "platform/prefs/PreferenceEntry.h"

namespace platform {

const char* ToString(PreferenceType type) {
    switch (type) {
        case PreferenceType::Int:
            return "int";
        case PreferenceType::Float:
            return "float";
        case PreferenceType::String:
            return "string";
    }
    return "unknown";
}

PreferenceType TypeOf(const PreferenceValue& value) {
    // A float is alternative 1, which is PreferenceType::Float.
    return static_cast<PreferenceType>(value.index());
}

}  // namespace platform
