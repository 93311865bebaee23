#pragma once
// An ObjectPool whose items carry their own list node, so that freeing takes constant time.
// `T` is the handle the pool hands out (a pointer or reference to the item); `obj->` must
// reach an IObjectPoolFFItem<T>.

#include "framework/pools/LinkedList.h"
#include "framework/pools/ObjectPool.h"

namespace VelmEngine {

template <class T>
class IObjectPoolFFItem {
  public:
    virtual ~IObjectPoolFFItem() = default;
    // A node holding the item itself.
    virtual LinkedListNode<T>& _pObjectPoolListNode() = 0;
};

template <class T>
class ObjectPoolFF : public ObjectPool<T> {
  public:
    using typename ObjectPool<T>::Node;

    explicit ObjectPoolFF(int size, typename ObjectPool<T>::DInternalAlloc internalAllocFn = nullptr,
                          typename ObjectPool<T>::DInternalFree internalFreeFn = nullptr)
        : ObjectPool<T>(std::move(internalAllocFn), std::move(internalFreeFn)) {
        this->SetSize(size);
    }
    ~ObjectPoolFF() override = default;

  protected:
    Node* InitListNode(const T& obj) override { return obj == T{} ? nullptr : &obj->_pObjectPoolListNode(); }
    Node* GetActiveListNode(const T& obj) override {
        Node* node = InitListNode(obj);
        return node != nullptr && node->List() == &this->_activeList ? node : nullptr;
    }
};

}  // namespace VelmEngine
