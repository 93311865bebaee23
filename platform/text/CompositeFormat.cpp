/*
 * Expands a composite format in one left-to-right pass that checks the syntax and builds the
 * output together. FormatWith copies plain characters, folds doubled braces into one, and reads a
 * placeholder to its closing brace before it looks up the argument. FormatArg::Format then turns
 * that argument into text, which is padded and appended. The parsing lambdas share the position
 * and move it as they read. The first error throws, so a partial result is not returned.
 */
#include "platform/text/CompositeFormat.h"

#include <stdexcept>

#include "platform/text/DateTimeText.h"
#include "platform/text/Utf16.h"
#include "platform/text/ValueText.h"

namespace platform {

namespace {

constexpr int kLimit = 1'000'000;  // largest index and alignment, as the runtime allows

[[noreturn]] void ThrowBadFormat(std::string_view format, std::size_t position, std::string_view why) {
    throw std::invalid_argument("Composite format \"" + std::string(format) + "\" at " +
                                std::to_string(position) + ": " + std::string(why));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The visitor picks the overload for the alternative held. A char ignores the format just as text
// and bool do; an Object calls through its stored function pointer, which casts the untyped
// address back to the real type.
std::string FormatArg::Format(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        std::string operator()(std::string_view text) const { return std::string(text); }
        std::string operator()(char c) const { return std::string(1, c); }
        std::string operator()(bool value) const { return ToText(value); }
        std::string operator()(float value) const { return FormatNumber(value, format); }
        std::string operator()(double value) const { return FormatNumber(value, format); }
        std::string operator()(const IntegerValue& value) const { return FormatNumber(value, format); }
        std::string operator()(const DateTime& value) const { return FormatDateTime(value, format); }
        std::string operator()(const Object& object) const { return object.format(object.object, format); }
    };
    return std::visit(Visitor{format}, value_);
}

std::string FormatWith(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    std::size_t pos = 0;
    const std::size_t size = format.size();
    auto skipSpaces = [&] {
        while (pos < size && format[pos] == ' ')
            ++pos;
    };
    // Needs a digit at the current position, so "{ 0}" and "{0,- 5}" are rejected: spaces are
    // skipped only where the code below asks for it.
    auto readNumber = [&](std::string_view what) {
        if (pos >= size || !IsDigit(format[pos]))
            ThrowBadFormat(format, pos, std::string("expected ") + std::string(what));
        int value = 0;
        while (pos < size && IsDigit(format[pos])) {
            value = value * 10 + (format[pos++] - '0');
            // Testing after each digit keeps the int from overflowing: the value is at most
            // 999,999 before it is multiplied. 1,000,000 itself is refused.
            if (value >= kLimit) ThrowBadFormat(format, pos, std::string(what) + " too large");
        }
        return value;
    };

    while (pos < size) {
        const char c = format[pos];
        if (c == '}') {
            if (pos + 1 < size && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            ThrowBadFormat(format, pos, "unmatched '}'");
        }
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < size && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }

        const std::size_t open = pos++;
        const int index = readNumber("an argument index");
        skipSpaces();
        int alignment = 0;
        if (pos < size && format[pos] == ',') {
            ++pos;
            skipSpaces();
            const bool left = pos < size && format[pos] == '-';
            if (left) ++pos;
            alignment = readNumber("an alignment");
            if (left) alignment = -alignment;
            skipSpaces();
        }
        std::string_view itemFormat;
        // The format runs to the next '}', so braces can't be escaped inside it: in "{0:F1}}}" the
        // first '}' closes the placeholder and the other two give one literal '}'.
        if (pos < size && format[pos] == ':') {
            const std::size_t start = ++pos;
            while (pos < size && format[pos] != '}') {
                if (format[pos] == '{') ThrowBadFormat(format, pos, "'{' inside an item's format");
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        }
        if (pos >= size || format[pos] != '}') ThrowBadFormat(format, open, "unterminated placeholder");
        ++pos;
        if (static_cast<std::size_t>(index) >= args.size()) {
            ThrowBadFormat(
                format, open,
                "index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list");
        }

        std::string text = args[static_cast<std::size_t>(index)].Format(itemFormat);
        // With the text "abc", an alignment of 5 puts two spaces in front and -5 puts two behind;
        // 0 leaves the text alone.
        if (alignment > 0) {
            text = PadLeft(text, static_cast<std::size_t>(alignment));
        } else if (alignment < 0) {
            text = PadRight(text, static_cast<std::size_t>(-alignment));
        }
        out += text;
    }
    return out;
}

}  // namespace platform
