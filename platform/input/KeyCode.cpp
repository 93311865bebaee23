/*
 * Converts key codes to names and back through one table, indexed by the code's numeric value.
 * Both directions depend on the table's order, so the two stay consistent as long as the table
 * matches the enum.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace platform {

namespace {
// Entry i names the key whose value is i: "A" sits at 1 and "Alpha0" at 27. Too many names fail to
// compile, but too few leave null pointers at the end, which the lookup by name cannot compare.
constexpr std::array<const char*, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "Alpha0",
    "Alpha1",      "Alpha2",
    "Alpha3",      "Alpha4",
    "Alpha5",      "Alpha6",
    "Alpha7",      "Alpha8",
    "Alpha9",      "Space",
    "Return",      "Escape",
    "Backspace",   "Tab",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
    "UpArrow",     "DownArrow",
    "LeftArrow",   "RightArrow",
    "F1",          "F2",
    "F3",          "F4",
    "F5",          "F6",
    "F7",          "F8",
    "F9",          "F10",
    "F11",         "F12"};
}  // namespace

const char* ToString(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

// Needs an exact, case-sensitive match. "None" is found like the others and gives the code 0, not
// an empty result.
std::optional<KeyCode> KeyCodeFromName(const std::string& name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace platform
