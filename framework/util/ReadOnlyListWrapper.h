#pragma once
// A read-only view of a list that someone else owns and changes. The list is either held by
// the view or fetched through a function each time it is read; reads go to it, every change
// raises NotImplementedError.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "framework/util/ElementIndex.h"
#include "framework/util/UtilErrors.h"

namespace VelmEngine {

template <class ElementT>
class ReadOnlyListWrapperBase {
  public:
    using List = std::vector<ElementT>;

    ReadOnlyListWrapperBase() = default;
    explicit ReadOnlyListWrapperBase(std::shared_ptr<const List> list) : _wrappedList(std::move(list)) {}
    explicit ReadOnlyListWrapperBase(std::function<const List*()> getList)
        : _getWrappedList(std::move(getList)) {}

    // The held list, else what the function gives, else none.
    const List* _pWrappedList() const {
        if (_wrappedList) return _wrappedList.get();
        if (_getWrappedList) return _getWrappedList();
        return nullptr;
    }

  protected:
    std::shared_ptr<const List> _wrappedList;
    std::function<const List*()> _getWrappedList;
};

template <class ElementT>
class ReadOnlyListWrapper : public ReadOnlyListWrapperBase<ElementT> {
  public:
    using value_type = ElementT;
    using const_iterator = typename std::vector<ElementT>::const_iterator;
    using ReadOnlyListWrapperBase<ElementT>::ReadOnlyListWrapperBase;
    using ReadOnlyListWrapperBase<ElementT>::_pWrappedList;

    // Walking a view of none walks nothing.
    const_iterator begin() const { return _pWrappedList() ? _pWrappedList()->begin() : Empty().begin(); }
    const_iterator end() const { return _pWrappedList() ? _pWrappedList()->end() : Empty().end(); }

    // The element at `index`; an index out of range logs an error and gives the default.
    ElementT operator[](int index) const {
        if (!CheckElementIndex(index, Count())) return ElementT{};
        return (*_pWrappedList())[static_cast<std::size_t>(index)];
    }
    void Set(int, const ElementT&) { throw NotImplementedError("Cannot set item in readonly list"); }
    int IndexOf(const ElementT& item) const {
        for (std::size_t i = 0; i < size(); ++i)
            if ((*_pWrappedList())[i] == item) return static_cast<int>(i);
        return -1;
    }
    void Insert(int, const ElementT&) { throw NotImplementedError("Cannot insert item in readonly list"); }
    void RemoveAt(int) { throw NotImplementedError("Cannot remove item in readonly list"); }
    std::size_t Count() const { return _pWrappedList() ? _pWrappedList()->size() : 0; }
    std::size_t size() const { return Count(); }
    bool IsReadOnly() const { return true; }
    void Add(const ElementT&) { throw NotImplementedError("Cannot add item in readonly list"); }
    void Clear() { throw NotImplementedError("Cannot clear items in readonly list"); }
    bool Contains(const ElementT& item) const { return IndexOf(item) != -1; }
    // Copies the elements into `array` from `arrayIndex` on; what does not fit logs an error.
    void CopyTo(std::vector<ElementT>& array, int arrayIndex) const {
        for (std::size_t i = 0; i < size(); ++i) {
            const long long at = static_cast<long long>(arrayIndex) + static_cast<long long>(i);
            if (!CheckElementIndex(at, array.size())) return;
            array[static_cast<std::size_t>(at)] = (*_pWrappedList())[i];
        }
    }
    bool Remove(const ElementT&) { throw NotImplementedError("Cannot remove item in readonly list"); }

  private:
    static const std::vector<ElementT>& Empty() {
        static const std::vector<ElementT> empty;
        return empty;
    }
};

}  // namespace VelmEngine
