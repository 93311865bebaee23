/*
 * Scans JSON text for excessive nesting, parses it, and turns failures into data errors with a
 * position. The depth scan runs first, so the parser never sees text that is nested too deeply.
 */
#include "platform/data/JsonText.h"

#include <algorithm>

namespace platform::JsonText {

namespace {

// nlohmann's messages end with the last token read, which may be long: keep the reason only.
std::string Reason(const std::string& message) {
    std::string reason = message;
    if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    if (auto lastRead = reason.find("; last read"); lastRead != std::string::npos) reason.resize(lastRead);
    // Cutting to 57 characters leaves room for the dots within the limit of 60.
    if (reason.size() > MAX_QUOTE) reason = reason.substr(0, MAX_QUOTE - 3) + "...";
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    return reason;
}

}  // namespace

// Counts open brackets outside strings; with a limit of 2, "[[[" gives offset 2. Whether bracket
// kinds match is left to the parser.
std::optional<std::size_t> FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return std::nullopt;
}

std::string Position(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, DataErrors& errors) {
    if (auto deep = FindTooDeep(text)) {
        errors.push_back({file, Position(text, *deep),
                          "JSON nested at most " + std::to_string(MAX_DEPTH) + " levels deep"});
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The byte count is one past the character that failed (or the size at the end).
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        errors.push_back({file, Position(text, at), "well-formed JSON (" + Reason(e.what()) + ")"});
    } catch (const nlohmann::json::exception& e) {
        // Other JSON exceptions carry no byte offset, so the path stays empty and prints as
        // "(top)".
        errors.push_back({file, "", "well-formed JSON (" + Reason(e.what()) + ")"});
    }
    return std::nullopt;
}

// Invalid UTF-8 is replaced while dumping, since the default handler would throw in the middle of
// reporting an error.
std::string Quote(const nlohmann::json& value) {
    // Parsed documents are depth-limited, so dumping one recurses a bounded number of levels.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.size() > MAX_QUOTE ? text.substr(0, MAX_QUOTE - 3) + "..." : text;
}

}  // namespace platform::JsonText
