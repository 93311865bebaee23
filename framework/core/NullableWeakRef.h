#pragma once
// A weak reference to a shared object that reads as none once the object is gone.

#include <memory>
#include <optional>

template <class T>
class NullableWeakRef {
  public:
    static constexpr const char* LOG_TAG = "[NullableWeakRef] ";

    // None when never set or when the target has gone.
    std::shared_ptr<T> _pTarget() const { return _ref ? _ref->lock() : nullptr; }
    void _pTarget(const std::shared_ptr<T>& value) {
        if (_ref)
            *_ref = value;
        else
            _ref.emplace(value);
    }

  private:
    std::optional<std::weak_ptr<T>> _ref;  // made on the first write
};
