#pragma once
// An engine-free pool of items in two linked lists, free and active, filled through an
// allocation callback. Allocation takes from the front of the free list and appends to the
// active list (oldest first); freeing moves an item to the back of the free list.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/pools/LinkedList.h"
#include "platform/core/Delegate.h"

namespace VelmEngine {

template <class T>
class ObjectPool {
  public:
    using DInternalAlloc = platform::Delegate<T()>;
    using DInternalFree = platform::Delegate<void(T)>;
    using Node = LinkedListNode<T>;

    // Without an allocation callback the pool fills with empty items; without a free
    // callback nothing is called when it shrinks.
    explicit ObjectPool(int size, DInternalAlloc internalAllocFn = nullptr,
                        DInternalFree internalFreeFn = nullptr)
        : ObjectPool(std::move(internalAllocFn), std::move(internalFreeFn)) {
        SetSize(size);
    }
    virtual ~ObjectPool() {
        _freeList.Clear();
        _activeList.Clear();
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The first free item, now active; an empty item when none is free.
    T Allocate() {
        Node* node = _freeList.First();
        if (node == nullptr) return T{};
        _freeList.Remove(*node);
        _activeList.AddLast(*node);
        return node->Value();
    }

    // Returns an active item to the free list; empty items and items not active here are ignored.
    void Free(const T& obj) {
        if (obj == T{}) return;
        Node* node = GetActiveListNode(obj);
        if (node == nullptr || node->List() != &_activeList) return;
        _activeList.Remove(*node);
        _freeList.AddLast(*node);
    }

    // Frees the `count` oldest allocations (fewer when there are fewer).
    void FreeOldest(int count) {
        for (int i = 0; i < count && _activeList.First() != nullptr; ++i)
            MoveToFree(*_activeList.First());
    }

    // Frees each active item, oldest first, for which the predicate holds.
    void FreeSome(const std::function<bool(const T&)>& wantFreePred) {
        if (!wantFreePred) return;
        for (Node* node = _activeList.First(); node != nullptr;) {
            Node* next = node->Next();
            if (wantFreePred(node->Value())) MoveToFree(*node);
            node = next;
        }
    }

    void FreeAll() {
        while (_activeList.First() != nullptr)
            MoveToFree(*_activeList.First());
    }

    int Size() const { return _size(); }
    void Size(int value) { SetSize(value); }
    int _size() const { return _freeList.Count() + _activeList.Count(); }
    int FreeCount() const { return _freeList.Count(); }
    int _numFree() const { return FreeCount(); }
    int ActiveCount() const { return _activeList.Count(); }
    int _numActive() const { return ActiveCount(); }
    const LinkedList<T>& ActiveList() const { return _activeList; }
    // The active items, oldest first.
    std::vector<T> ActiveObjects() const {
        std::vector<T> items;
        items.reserve(static_cast<std::size_t>(_activeList.Count()));
        for (const T& item : _activeList)
            items.push_back(item);
        return items;
    }

    // Grows through the allocation callback, or shrinks: free items first, newest first,
    // then the newest active ones; the free callback sees each item that leaves.
    void SetSize(int newSize) {
        if (newSize < 0) newSize = 0;
        int current = _size();
        for (; current < newSize; ++current) {
            Node* node = InitListNode(_internalAlloc());
            if (node != nullptr) _freeList.AddLast(*node);
        }
        for (; current > newSize; --current) {
            LinkedList<T>& from = _freeList.Last() != nullptr ? _freeList : _activeList;
            Node* node = from.Last();
            if (node == nullptr) break;
            // Unlinked before the callback, which may free an item that owns its node.
            T item = node->Value();
            from.Remove(*node);
            _ownedNodes.erase(node);
            _internalFree(item);
        }
    }

  protected:
    // For derived pools whose nodes come from their items: they size the pool themselves.
    ObjectPool(DInternalAlloc internalAllocFn, DInternalFree internalFreeFn)
        : _internalAlloc(internalAllocFn ? std::move(internalAllocFn) : DInternalAlloc([] { return T{}; })),
          _internalFree(internalFreeFn ? std::move(internalFreeFn) : DInternalFree([](T) {})) {}

    // The node that will hold `obj`; the base makes one that the pool owns.
    virtual Node* InitListNode(const T& obj) {
        auto node = std::make_unique<Node>(obj);
        Node* raw = node.get();
        _ownedNodes.emplace(raw, std::move(node));
        return raw;
    }
    // The node of `obj` in the active list, or null; the base searches the list.
    virtual Node* GetActiveListNode(const T& obj) {
        for (Node* node = _activeList.First(); node != nullptr; node = node->Next())
            if (node->Value() == obj) return node;
        return nullptr;
    }

    LinkedList<T> _freeList;
    LinkedList<T> _activeList;
    DInternalAlloc _internalAlloc;
    DInternalFree _internalFree;

  private:
    void MoveToFree(Node& node) {
        _activeList.Remove(node);
        _freeList.AddLast(node);
    }

    std::unordered_map<const Node*, std::unique_ptr<Node>> _ownedNodes;
};

}  // namespace VelmEngine
