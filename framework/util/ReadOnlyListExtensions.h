#pragma once
// Searching and walking read-only lists (anything with size() and operator[], views included).

#include <cstddef>
#include <functional>
#include <vector>

namespace VelmEngine::ReadOnlyListExtensions {

// Index of the first element equal to `item`, -1 when absent.
template <class List, class T>
int IndexOf(const List& targ, const T& item) {
    for (std::size_t i = 0; i < targ.size(); ++i)
        if (targ[i] == item) return static_cast<int>(i);
    return -1;
}

template <class List, class T>
bool Contains(const List& targ, const T& item) {
    return IndexOf(targ, item) != -1;
}

template <class List, class T = typename List::value_type>
void ForEach(const List& targ, const std::function<void(const T&)>& action) {
    if (!action) return;
    for (std::size_t i = 0; i < targ.size(); ++i)
        action(targ[i]);
}

template <class List, class T = typename List::value_type>
std::vector<T> FindAll(const List& targ, const std::function<bool(const T&)>& match) {
    std::vector<T> result;
    for (std::size_t i = 0; i < targ.size(); ++i)
        if (!match || match(targ[i])) result.push_back(targ[i]);
    return result;
}

}  // namespace VelmEngine::ReadOnlyListExtensions
