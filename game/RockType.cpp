/*
 * Looks up an ore's name by its number; values beyond the table, negative ones included, give "?".
 */
#include "game/RockType.h"

const char* ToString(RockType type) {
    const auto index = static_cast<std::size_t>(type);
    const auto& names = platform::EnumNames<RockType>::names;
    return index < std::size(names) ? names[index] : "?";
}
