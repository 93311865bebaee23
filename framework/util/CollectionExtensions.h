#pragma once
// List and collection helpers. Lists are std::vector-like (size(), operator[], push_back); a
// list that may be none is passed by pointer.

#include <cstddef>
#include <functional>
#include <vector>

#include "framework/util/UtilErrors.h"
#include "platform/random/Random.h"

namespace CollectionExtensions {

template <class List>
using ElementOf = typename List::value_type;

// The first or last element; the element type's default for an empty list.
template <class List>
ElementOf<List> First(const List& targ) {
    return targ.empty() ? ElementOf<List>{} : ElementOf<List>(targ.front());
}
template <class List>
ElementOf<List> Last(const List& targ) {
    return targ.empty() ? ElementOf<List>{} : ElementOf<List>(targ.back());
}

// A uniformly chosen element; the default for an empty list.
template <class List>
ElementOf<List> GetRandom(const List& list) {
    if (list.empty()) return ElementOf<List>{};
    return list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

template <class List>
ElementOf<List> GetRandom(List& list, bool doRemove) {
    if (list.empty()) return ElementOf<List>{};
    const auto index = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())));
    ElementOf<List> chosen = list[index];
    if (doRemove) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return chosen;
}

// Any element but `excluding`: from the first position of `excluding`, a random step of 1 ..
// count-1 (wrapping), so every other position is equally likely, duplicates included.
template <class List>
ElementOf<List> GetRandom(const List& list, const ElementOf<List>& excluding) {
    std::size_t at = 0;
    while (at < list.size() && !(list[at] == excluding))
        ++at;
    if (at == list.size()) return GetRandom(list);
    const auto count = static_cast<int>(list.size());
    if (count < 2) return ElementOf<List>{};
    const auto step = static_cast<std::size_t>(platform::Random::Range(1, count));
    return list[(at + step) % list.size()];
}

// A new array: `targ` followed by `item`.
template <class T>
std::vector<T> Push(const std::vector<T>& targ, const T& item) {
    std::vector<T> result(targ);
    result.push_back(item);
    return result;
}

// A new array: the elements of `targ`, then those of `other`.
template <class ListA, class ListB>
std::vector<ElementOf<ListA>> Concat(const ListA& targ, const ListB& other) {
    std::vector<ElementOf<ListA>> result(targ.begin(), targ.end());
    result.insert(result.end(), other.begin(), other.end());
    return result;
}
template <class List, class T>
std::vector<ElementOf<List>> Add(const List& targ, const std::vector<T>& others) {
    return Concat(targ, others);
}

// Removes, for each of `items`, the first equal element of `targ`.
template <class List, class Items>
void Remove(List& targ, const Items& items) {
    for (const auto& item : items) {
        for (auto it = targ.begin(); it != targ.end(); ++it) {
            if (*it == item) {
                targ.erase(it);
                break;
            }
        }
    }
}

// Clears a list that exists; none is ignored.
template <class List>
void SafeClear(List* list) {
    if (list != nullptr && !list->empty()) list->clear();
}

template <class List>
void ForEach(const List& targ, const std::function<void(const ElementOf<List>&)>& action) {
    if (!action) return;
    for (std::size_t i = 0; i < targ.size(); ++i)
        action(targ[i]);
}

// A new list of the matching elements in order; every element without a predicate.
template <class List>
std::vector<ElementOf<List>> FindAll(const List& targ,
                                     const std::function<bool(const ElementOf<List>&)>& match) {
    std::vector<ElementOf<List>> result;
    for (std::size_t i = 0; i < targ.size(); ++i)
        if (!match || match(targ[i])) result.push_back(targ[i]);
    return result;
}

// Makes `toList` an element-by-element copy of `thisList` in place; nothing when it is none.
template <class From, class To>
void CloneTo(const From& thisList, To* toList) {
    if (toList == nullptr) return;
    const std::size_t common = thisList.size() < toList->size() ? thisList.size() : toList->size();
    for (std::size_t i = 0; i < common; ++i)
        (*toList)[i] = thisList[i];
    for (std::size_t i = common; i < thisList.size(); ++i)
        toList->push_back(thisList[i]);
    while (toList->size() > thisList.size())
        toList->pop_back();
}

using IndexCallback = std::function<void(int)>;

template <class List>
void SetCountAtLeast(List* list, int countAtLeast, const ElementOf<List>& value,
                     const IndexCallback& onPreAdd = {}, const IndexCallback& onAdded = {}) {
    if (list == nullptr) throw VelmEngine::NullReferenceError("list is null");
    while (static_cast<long long>(list->size()) < countAtLeast) {
        if (onPreAdd) onPreAdd(static_cast<int>(list->size()));
        list->push_back(value);
        if (onAdded) onAdded(static_cast<int>(list->size() - 1));
    }
}

template <class List>
void SetCountAtMost(List* list, int countAtMost, const IndexCallback& onPreRemove = {},
                    const IndexCallback& onRemoved = {}) {
    if (list == nullptr) throw VelmEngine::NullReferenceError("list is null");
    if (countAtMost < 0)
        throw VelmEngine::ArgumentOutOfRangeError("countAtMost", "expected non-negative value");
    while (list->size() > static_cast<std::size_t>(countAtMost)) {
        const auto last = static_cast<int>(list->size() - 1);
        if (onPreRemove) onPreRemove(last);
        list->pop_back();
        if (onRemoved) onRemoved(last);
    }
}

template <class List>
void SetCount(List* list, int count, const ElementOf<List>& defaultValue = {},
              const IndexCallback& onPreAdd = {}, const IndexCallback& onAdded = {},
              const IndexCallback& onPreRemove = {}, const IndexCallback& onRemoved = {}) {
    if (list == nullptr) throw VelmEngine::NullReferenceError("list is null");
    if (count < 0) throw VelmEngine::ArgumentOutOfRangeError("count", "expected non-negative value");
    SetCountAtLeast(list, count, defaultValue, onPreAdd, onAdded);
    SetCountAtMost(list, count, onPreRemove, onRemoved);
}

}  // namespace CollectionExtensions
