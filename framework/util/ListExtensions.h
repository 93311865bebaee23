#pragma once
// List helpers shared by the framework.

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/random/Random.h"
#include "platform/text/ValueText.h"

namespace Extensions {

// Shuffles in place so that, with two or more elements, every element leaves its position: for i
// from the last index down to 1, swaps element i with a uniformly chosen j in 0 .. i-1.
template <class List>
void Shuffle(List& list) {
    using std::swap;
    for (std::size_t i = list.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(i)));
        swap(list[i], list[j]);
    }
}

// Appends all `elements` to `list`.
template <class T>
void Add(std::vector<T>& list, const std::vector<T>& elements) {
    list.insert(list.end(), elements.begin(), elements.end());
}

namespace detail {
template <class T>
std::string ElementText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return platform::ToText(value);
    } else {
        return value.ToString();
    }
}
}  // namespace detail

// The elements' text forms joined with `separator`; "NULL" for a none array.
template <class T>
std::string StringJoin(const std::vector<T>* array, const std::string& separator) {
    if (array == nullptr) return "NULL";
    std::string out;
    for (std::size_t i = 0; i < array->size(); ++i) {
        if (i > 0) out += separator;
        out += detail::ElementText((*array)[i]);
    }
    return out;
}
template <class T>
std::string StringJoin(const std::vector<T>& array, const std::string& separator) {
    return StringJoin(&array, separator);
}

// Calls `action` with each key and value in the dictionary's own order.
template <class Dictionary, class Action>
void EnumerateDictionary(const Dictionary& dict, Action&& action) {
    for (const auto& [key, value] : dict)
        action(key, value);
}

}  // namespace Extensions
