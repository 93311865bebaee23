#pragma once
// Tokeniser of arithmetic text: reports numbers, operators, brackets, names and separators in
// order, so that a caller can build whatever form of the expression it needs.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class SimpleMathParser {
  public:
    static constexpr const char* LOG_TAG = "[SimpleMathParser] ";

    // A bit set.
    enum class EParseOptions : int {
        NONE = 0,
        // Juxtaposition multiplies: 2x, 3(x+1), x(x+1).
        IMPLICIT_MULTIPLICATION = 1,
        // A variable is one letter, so xy is x times y.
        SINGLE_LETTER_VARIABLES = 2,
        ALGEBRA = 3,
        PROGRAM = 0,
    };

    using DOnNumber = std::function<void(std::string_view text, float value)>;
    // Arity -1 is the prefix minus, 0 an infix operator.
    using DOnOperator = std::function<void(std::string_view text, int arity)>;
    // An empty name is a plain bracket, otherwise the name of the function being called.
    using DOnOpenParenthesis = std::function<void(std::string_view functionName)>;
    using DOnCloseParenthesis = std::function<void()>;
    using DOnVariable = std::function<void(std::string_view name)>;
    using DOnSeparator = std::function<void()>;
    // The position where reading stopped: the text's length on success.
    using DOnEnd = std::function<void(std::size_t position)>;

    // Reads the whole text; false when a character fits nowhere. Brackets need not balance.
    // Any callback may be empty.
    static bool ParseExpression(std::string_view expr, const DOnNumber& onNumber,
                                const DOnOperator& onOperator, const DOnOpenParenthesis& onOpenParenthesis,
                                const DOnCloseParenthesis& onCloseParenthesis, const DOnVariable& onVariable,
                                const DOnSeparator& onSeparator, const DOnEnd& onEnd,
                                EParseOptions parseOptions);

    // An optional "-", then decimal digits with at most one "." (at least one digit).
    static bool IsNumber(std::string_view str, std::size_t start, std::size_t& length, float& value);
    // Where an operand is expected only the prefix "-" (arity -1); otherwise + - * / ^ % (arity 0).
    static bool IsOperator(std::string_view str, std::size_t start, bool isExpectingInfixOrPostfix,
                           std::size_t& length, int& arity);
    static bool IsName(std::string_view str, std::size_t start, std::size_t& length, std::string_view& name,
                       bool& isFunction, EParseOptions options);

    // The text with every run of white space removed when it holds a space, else unchanged.
    static std::string RemoveWhitespaceIfSpaced(std::string_view expr);
};

constexpr SimpleMathParser::EParseOptions operator|(SimpleMathParser::EParseOptions a,
                                                    SimpleMathParser::EParseOptions b) {
    return static_cast<SimpleMathParser::EParseOptions>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasOption(SimpleMathParser::EParseOptions set, SimpleMathParser::EParseOptions option) {
    return (static_cast<int>(set) & static_cast<int>(option)) != 0;
}
