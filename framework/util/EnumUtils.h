#pragma once
// Reading an enumeration value from the text form of any input. The enumeration names its
// values through platform::EnumNames<E> (in value order).

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/FieldTraits.h"

class EnumUtils {
  public:
    // Parses the text form of `input` as a value name of EnumType (or, as the platform's parser
    // did, as an integer); false for anything else, never an error.
    template <class EnumType, class Input>
    static bool ToEnum(const Input& input, EnumType& enumerator) {
        static_assert(std::is_enum_v<EnumType>);
        const std::string text = Trimmed(TextForm(input));
        if (const int at = NameIndex<EnumType>(text); at >= 0) {
            enumerator = static_cast<EnumType>(at);
            return true;
        }
        std::underlying_type_t<EnumType> number{};
        const char* end = text.data() + text.size();
        const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
        auto [ptr, error] = std::from_chars(begin, end, number);
        if (text.empty() || error != std::errc{} || ptr != end) return false;
        enumerator = static_cast<EnumType>(number);
        return true;
    }

    // True when the text form of `input` is a defined value name of EnumType.
    template <class EnumType, class Input>
    static bool EnumHasValue(const Input& input) {
        return NameIndex<EnumType>(TextForm(input)) >= 0;
    }

  private:
    template <class EnumType>
    static int NameIndex(const std::string& text) {
        const auto& names = platform::EnumNames<EnumType>::names;
        for (std::size_t i = 0; i < std::size(names); ++i)
            if (text == names[i]) return static_cast<int>(i);
        return -1;
    }
    template <class Input>
    static std::string TextForm(const Input& input) {
        if constexpr (std::is_convertible_v<const Input&, std::string_view>) {
            return std::string(std::string_view(input));
        } else if constexpr (std::is_enum_v<Input>) {
            const auto i = static_cast<std::size_t>(input);
            const auto& names = platform::EnumNames<Input>::names;
            return i < std::size(names) ? std::string(names[i]) : std::to_string(i);
        } else {
            return std::to_string(input);
        }
    }
    static std::string Trimmed(const std::string& text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) return {};
        return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    }
};
