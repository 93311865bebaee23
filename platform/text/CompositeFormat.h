#pragma once
// Composite formatting as .NET's String.Format does it: "{index[,alignment][:format]}" placeholders,
// "{{" and "}}" for literal braces. For example Format("{0} of {1:F2}", 3, 7.5) gives "3 of 7.50".
//
// Arguments: text (as it is; a null const char* is empty text), integers and floating-point numbers
// (NumberFormat.h), bool ("True"/"False"), char, DateTime (DateTimeText.h), and any type with a
// `ToString()` member (given the format too when it has `ToString(std::string_view)`). Text and bool
// ignore the format. The alignment pads to that many UTF-16 code units, on the left when positive,
// on the right when negative. Bad format text — an unmatched brace, a missing or out-of-range index,
// a malformed alignment, a bad format for the argument — throws std::invalid_argument.

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/text/DateTime.h"
#include "platform/text/NumberFormat.h"

namespace platform {

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept HasFormattedToString = requires(const T& value, std::string_view format) {
    { value.ToString(format) } -> std::convertible_to<std::string>;
};

// One argument of a composite format, referring to the caller's value for the duration of the call.
class FormatArg {
  public:
    FormatArg(std::string_view text) : value_(text) {}
    FormatArg(const std::string& text) : value_(std::string_view(text)) {}
    FormatArg(const char* text) : value_(text == nullptr ? std::string_view() : std::string_view(text)) {}
    FormatArg(char c) : value_(c) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    template <FormattableInteger T>
    FormatArg(T value) : value_(IntegerValue::Of(value)) {}
    FormatArg(const DateTime& value) : value_(value) {}
    template <class T>
    requires(HasToString<T> && !std::convertible_to<const T&, std::string_view>) FormatArg(const T& object)
        : value_(Object{&object, &FormatObject<T>}) {}

    // The argument's text under `format` (empty: its default form).
    std::string Format(std::string_view format) const;

  private:
    struct Object {
        const void* object;
        std::string (*format)(const void* object, std::string_view format);
    };

    template <class T>
    static std::string FormatObject(const void* object, std::string_view format) {
        const T& value = *static_cast<const T*>(object);
        if constexpr (HasFormattedToString<T>) {
            if (!format.empty()) return std::string(value.ToString(format));
        }
        return std::string(value.ToString());
    }

    std::variant<std::string_view, char, bool, float, double, IntegerValue, DateTime, Object> value_;
};

std::string FormatWith(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatWith(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatWith(format, list);
    }
}

}  // namespace platform
