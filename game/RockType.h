#pragma once
// The six ore kinds. Stone is never collected or deposited.

#include <cstdint>

#include "platform/core/FieldTraits.h"

enum class RockType : std::int32_t {
    Stone = 0,
    Silver = 1,
    Gold = 2,
    Topaz = 3,
    Ruby = 4,
    Emerald = 5,
};

template <>
struct platform::EnumNames<RockType> {
    static constexpr const char* names[] = {"Stone", "Silver", "Gold", "Topaz", "Ruby", "Emerald"};
};

const char* ToString(RockType type);
