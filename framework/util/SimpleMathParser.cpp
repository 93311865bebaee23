/*
 * Reads an arithmetic expression from left to right and reports its pieces through callbacks,
 * without building a tree or computing a result. ParseExpression alternates between two states,
 * expecting an operand or expecting an operator, and the state decides which of IsNumber, IsName
 * and IsOperator it tries at the current position. Each of these gives the number of characters it
 * recognised, by which the loop moves on. Precedence and bracket matching are left to the receiver
 * of the callbacks.
 */
#include "framework/util/SimpleMathParser.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

using EParseOptions = SimpleMathParser::EParseOptions;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Plain char may be signed, and then the byte 0xC2 would read as -62 and match none of the
// constants below.
unsigned char Byte(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Length of the white-space character at i (0 when there is none): the ASCII controls \t..\r,
// the space, U+0085 and the Unicode separators, read as UTF-8.
std::size_t WhitespaceLength(std::string_view s, std::size_t i) {
    const unsigned char c = Byte(s, i);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    // The remaining length is checked before a following byte is read, so a sequence cut off at
    // the end counts as no white space.
    const std::size_t left = s.size() - i;
    if (c == 0xC2 && left >= 2) {
        const unsigned char c1 = Byte(s, i + 1);
        return (c1 == 0x85 || c1 == 0xA0) ? 2 : 0;
    }
    if (left < 3) return 0;
    const unsigned char c1 = Byte(s, i + 1);
    const unsigned char c2 = Byte(s, i + 2);
    if (c == 0xE1) return (c1 == 0x9A && c2 == 0x80) ? 3 : 0;  // U+1680
    if (c == 0xE3) return (c1 == 0x80 && c2 == 0x80) ? 3 : 0;  // U+3000
    if (c != 0xE2) return 0;
    if (c1 == 0x80 &&
        (c2 <= 0x8A || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF)) {  // U+2000..200A, 2028, 2029, 202F
        return 3;
    }
    return (c1 == 0x81 && c2 == 0x9F) ? 3 : 0;  // U+205F
}

// The decimal value of "-?digits.digits"; a value beyond the float range reads as infinite, one
// below it as zero, as a correctly rounding reader gives them.
float DecimalValue(std::string_view text) {
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)ptr;
    if (ec == std::errc()) return value;
    // Out of range leaves value unmodified for overflow and underflow alike, so the integer part
    // tells them apart: 1 followed by 40 zeros gives infinity, while a 1 after "0." and 50 zeros
    // gives 0.
    const bool negative = !text.empty() && text[0] == '-';
    bool integerPartNonZero = false;
    for (char c : text) {
        if (c == '.') break;
        if (c >= '1' && c <= '9') integerPartNonZero = true;
    }
    const float magnitude = integerPartNonZero ? std::numeric_limits<float>::infinity() : 0.0f;
    return negative ? -magnitude : magnitude;
}

template <class F, class... A>
void Notify(const F& callback, A&&... args) {
    if (callback) callback(std::forward<A>(args)...);
}

}  // namespace

std::string SimpleMathParser::RemoveWhitespaceIfSpaced(std::string_view expr) {
    // Only a plain space starts the clean-up, which then removes tabs and the other kinds as well.
    // A text whose only white space is a tab comes back unchanged.
    if (expr.find(' ') == std::string_view::npos) return std::string(expr);
    std::string result;
    result.reserve(expr.size());
    for (std::size_t i = 0; i < expr.size();) {
        const std::size_t ws = WhitespaceLength(expr, i);
        if (ws > 0) {
            i += ws;
        } else {
            result.push_back(expr[i]);
            ++i;
        }
    }
    return result;
}

bool SimpleMathParser::IsNumber(std::string_view str, std::size_t start, std::size_t& length, float& value) {
    length = 0;
    value = 0.0f;
    std::size_t pos = start;
    // The sign belongs to the literal, so "-2^2" starts with the number -2. Where an operator may
    // stand, ParseExpression tries IsOperator first, so the minus in "5-3" is not taken as a sign.
    if (pos < str.size() && str[pos] == '-') ++pos;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; pos < str.size(); ++pos) {
        const char c = str[pos];
        if (IsDigit(c)) {
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    // A lone "-", "." or "-." is no number, while "5." and ".5" are.
    if (!seenDigit) return false;
    length = pos - start;
    value = DecimalValue(str.substr(start, length));
    return true;
}

bool SimpleMathParser::IsOperator(std::string_view str, std::size_t start, bool isExpectingInfixOrPostfix,
                                  std::size_t& length, int& arity) {
    length = 0;
    arity = 0;
    if (start >= str.size()) return false;
    const char c = str[start];
    if (!isExpectingInfixOrPostfix) {
        // Only a minus may stand before an operand, so a leading "+" is refused. Arity -1 tells it
        // from the infix operators, which leave arity at 0.
        if (c != '-') return false;
        length = 1;
        arity = -1;
        return true;
    }
    switch (c) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
        case '%':
            length = 1;
            return true;
        default:
            return false;
    }
}

bool SimpleMathParser::IsName(std::string_view str, std::size_t start, std::size_t& length,
                              std::string_view& name, bool& isFunction, EParseOptions options) {
    length = 0;
    name = {};
    isFunction = false;
    if (start >= str.size()) return false;
    const bool singleLetter = HasOption(options, EParseOptions::SINGLE_LETTER_VARIABLES);
    const char first = str[start];
    if (!IsAsciiLetter(first) && (first != '_' || singleLetter)) return false;
    std::size_t end = start + 1;
    while (end < str.size() && (IsAsciiLetter(str[end]) || IsDigit(str[end]) || str[end] == '_'))
        ++end;
    length = end - start;
    isFunction = end < str.size() && str[end] == '(';
    if (singleLetter) {
        // "xy" yields x now and y on a later pass, but "sin(" stays whole because a bracket
        // follows. "x(2)" is a call of x unless implicit multiplication is also on; then x is a
        // variable and the bracket becomes a factor.
        if (length > 1 && !isFunction) {
            length = 1;
        } else if (length == 1 && isFunction && HasOption(options, EParseOptions::IMPLICIT_MULTIPLICATION)) {
            isFunction = false;
        }
    }
    name = str.substr(start, length);
    return true;
}

bool SimpleMathParser::ParseExpression(std::string_view expr, const DOnNumber& onNumber,
                                       const DOnOperator& onOperator,
                                       const DOnOpenParenthesis& onOpenParenthesis,
                                       const DOnCloseParenthesis& onCloseParenthesis,
                                       const DOnVariable& onVariable, const DOnSeparator& onSeparator,
                                       const DOnEnd& onEnd, EParseOptions parseOptions) {
    // Callbacks receive views into this local copy, so they must copy what they keep beyond the
    // parse. The index given to onEnd counts in this text, not in expr.
    const std::string text = RemoveWhitespaceIfSpaced(expr);
    const std::string_view s = text;
    const bool implicitMultiplication = HasOption(parseOptions, EParseOptions::IMPLICIT_MULTIPLICATION);
    bool expectingOperator = false;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t length = 0;
        float value = 0.0f;
        std::string_view name;
        bool isFunction = false;
        int arity = 0;
        if (!expectingOperator) {
            if (IsNumber(s, pos, length, value)) {
                Notify(onNumber, s.substr(pos, length), value);
                expectingOperator = true;
            } else if (IsName(s, pos, length, name, isFunction, parseOptions)) {
                if (isFunction) {
                    Notify(onOpenParenthesis, name);
                    // The state stays at operand after the bracket, so "f()" fails at the ")".
                    ++length;  // the "(" of the call
                } else {
                    Notify(onVariable, name);
                    expectingOperator = true;
                }
            } else if (s[pos] == '(') {
                Notify(onOpenParenthesis, std::string_view());
                length = 1;
            } else if (IsOperator(s, pos, false, length, arity)) {
                Notify(onOperator, s.substr(pos, length), arity);
            } else {
                Notify(onEnd, pos);
                return false;
            }
        } else {
            if (IsOperator(s, pos, true, length, arity)) {
                Notify(onOperator, s.substr(pos, length), arity);
                expectingOperator = false;
            } else if (s[pos] == ')') {
                // The state stays at operator, since a closed bracket completes an operand.
                // Whether one was opened is not checked here.
                Notify(onCloseParenthesis);
                length = 1;
            } else if (s[pos] == ',') {
                Notify(onSeparator);
                length = 1;
                expectingOperator = false;
            } else if (implicitMultiplication &&
                       (IsNumber(s, pos, length, value) ||
                        IsName(s, pos, length, name, isFunction, parseOptions) || s[pos] == '(')) {
                Notify(onOperator, std::string_view("*"), 0);
                // Nothing is consumed: the tests above may have set length, and the same position
                // must be read again as an operand. "2x" gives 2, "*", x.
                length = 0;
                expectingOperator = false;
            } else {
                Notify(onEnd, pos);
                return false;
            }
        }
        pos += length;
    }
    // onEnd runs once per parse, here with the full length and on failure with the index where
    // reading stopped. The end may come while an operand is still expected, so "3+" and an empty
    // text return true.
    Notify(onEnd, s.size());
    return true;
}
