#pragma once
// Indexed access to the float fields of a value type, shared by the vectors, Quaternion and Color.
// Internal to the math module.

#include <cstddef>
#include <stdexcept>

namespace platform::math_detail {

// The field `index` of `value` among `fields`; std::out_of_range with `message` otherwise.
template <class T, class Fields, std::size_t N>
auto& FieldAt(T& value, int index, float Fields::*const (&fields)[N], const char* message) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) throw std::out_of_range(message);
    return value.*fields[index];
}

}  // namespace platform::math_detail
