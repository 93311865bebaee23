#pragma once
// Where a text label places its text inside its rectangle. Shared by the UI canvas and the
// immediate-mode GUI, so header-only.

#include <cstddef>

#include "platform/core/FieldTraits.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

inline const char* ToString(TextAnchor anchor) {
    auto index = static_cast<std::size_t>(anchor);
    return index < std::size(EnumNames<TextAnchor>::names) ? EnumNames<TextAnchor>::names[index] : "?";
}

// The share of the free horizontal space left of the text: 0 left, 0.5 centre, 1 right.
constexpr float HorizontalShare(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// The share of the free vertical space below the text, y up: 1 upper, 0.5 middle, 0 lower.
constexpr float VerticalShare(TextAnchor anchor) {
    return 1.0f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace platform
