#pragma once
// A doubly linked list whose nodes live outside it, so that a node can move between lists in
// constant time and an item can own the node that holds it.

#include <cstddef>
#include <utility>

namespace VelmEngine {

template <class T>
class LinkedList;

template <class T>
class LinkedListNode {
  public:
    explicit LinkedListNode(T value) : _value(std::move(value)) {}
    LinkedListNode(const LinkedListNode&) = delete;
    LinkedListNode& operator=(const LinkedListNode&) = delete;
    ~LinkedListNode() {
        if (_list != nullptr) _list->Remove(*this);
    }

    const T& Value() const { return _value; }
    // The list the node is in, or null.
    const LinkedList<T>* List() const { return _list; }
    LinkedListNode* Next() const { return _next; }
    LinkedListNode* Previous() const { return _prev; }

  private:
    friend class LinkedList<T>;
    T _value;
    LinkedList<T>* _list = nullptr;
    LinkedListNode* _prev = nullptr;
    LinkedListNode* _next = nullptr;
};

template <class T>
class LinkedList {
  public:
    using Node = LinkedListNode<T>;

    LinkedList() = default;
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() { Clear(); }

    Node* First() const { return _first; }
    Node* Last() const { return _last; }
    int Count() const { return _count; }

    // Appends a node that is in no list; a node of another list is left where it is.
    bool AddLast(Node& node) {
        if (node._list != nullptr) return false;
        node._list = this;
        node._prev = _last;
        node._next = nullptr;
        if (_last != nullptr)
            _last->_next = &node;
        else
            _first = &node;
        _last = &node;
        ++_count;
        return true;
    }

    // Removes a node of this list; false for a node of another list.
    bool Remove(Node& node) {
        if (node._list != this) return false;
        if (node._prev != nullptr)
            node._prev->_next = node._next;
        else
            _first = node._next;
        if (node._next != nullptr)
            node._next->_prev = node._prev;
        else
            _last = node._prev;
        node._list = nullptr;
        node._prev = node._next = nullptr;
        --_count;
        return true;
    }

    // Unlinks every node (the nodes themselves are not freed).
    void Clear() {
        while (_first != nullptr)
            Remove(*_first);
    }

    class Iterator {
      public:
        explicit Iterator(Node* node) : _node(node) {}
        const T& operator*() const { return _node->Value(); }
        Iterator& operator++() {
            _node = _node->Next();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _node == other._node; }

      private:
        Node* _node;
    };
    Iterator begin() const { return Iterator(_first); }
    Iterator end() const { return Iterator(nullptr); }

  private:
    Node* _first = nullptr;
    Node* _last = nullptr;
    int _count = 0;
};

}  // namespace VelmEngine
