#pragma once
// A value bound to one preferences key, read once and then cached. Reading and writing go through
// functions the caller supplies (PlayerPrefsUtils::GetLong, say), so any type can be kept. A write
// of the cached value again does not reach the store. Copies cache independently.

#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Delegate.h"
#include "platform/prefs/Preferences.h"

namespace VelmEngine {

// Something that computes a default value of type T when called with no arguments.
template <class F, class T>
concept ComputedDefault = std::is_invocable_r_v<T, F&>;

template <class T>
class PlayerPrefsValue {
  public:
    static constexpr const char* LOG_TAG = "[PlayerPrefsValue] ";

    using DGetValue = platform::Delegate<T(const std::string& key, T defaultValue)>;
    using DSetValue = platform::Delegate<void(const std::string& key, T value)>;
    using DGetDefaultValue = platform::Delegate<T()>;

    PlayerPrefsValue(std::string key, DGetValue getValue, DSetValue setValue, T defaultValue)
        : _defaultValue(std::move(defaultValue)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)) {}
    // A template, so that a callable is taken as it is rather than converted: a lambda without
    // captures also converts to bool, which made the call ambiguous for a bool value.
    template <ComputedDefault<T> F>
    PlayerPrefsValue(std::string key, DGetValue getValue, DSetValue setValue, F&& getDefaultValue)
        : _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _getDefaultValue(std::forward<F>(getDefaultValue)) {}
    // Start with `value` cached; it is not written.
    PlayerPrefsValue(T value, std::string key, DGetValue getValue, DSetValue setValue, T defaultValue)
        : PlayerPrefsValue(std::move(key), std::move(getValue), std::move(setValue),
                           std::move(defaultValue)) {
        _value = std::move(value);
        _hasValue = true;
    }
    template <ComputedDefault<T> F>
    PlayerPrefsValue(T value, std::string key, DGetValue getValue, DSetValue setValue, F&& getDefaultValue)
        : PlayerPrefsValue(std::move(key), std::move(getValue), std::move(setValue),
                           std::forward<F>(getDefaultValue)) {
        _value = std::move(value);
        _hasValue = true;
    }

    // The stored value (or the default when the key is missing), read on first use.
    const T& _pValue() {
        if (!_hasValue) {
            if (platform::Preferences::HasKey(_key) && _getValue) {
                _value = _getValue(_key, _pDefaultValue());
            } else {
                _value = _pDefaultValue();
            }
            _hasValue = true;
        }
        return _value;
    }
    void _pValue(T value) {
        if (_hasValue && value == _value) return;
        _value = value;
        _hasValue = true;
        if (_setValue) _setValue(_key, std::move(value));
    }

    T _pDefaultValue() const { return _getDefaultValue ? _getDefaultValue() : _defaultValue; }

    // Forgets the cached value and removes the key from the preferences.
    void Delete() {
        _value = T{};
        _hasValue = false;
        platform::Preferences::DeleteKey(_key);
    }

  private:
    T _value{};
    T _defaultValue{};
    std::string _key;
    DGetValue _getValue;
    DSetValue _setValue;
    DGetDefaultValue _getDefaultValue;
    bool _hasValue = false;
};

}  // namespace VelmEngine
