/*
 * Turns an enum value into its name by table index; negative or too large values give "UNKNOWN".
 */
#include "framework/core/EInitializeType.h"

#include <iterator>

namespace VelmEngine {

const char* ToString(EInitializeType type) {
    const auto index = static_cast<std::size_t>(type);
    const auto& names = platform::EnumNames<EInitializeType>::names;
    return index < std::size(names) ? names[index] : "UNKNOWN";
}

}  // namespace VelmEngine
