/*
 * Builds JSON text by appending to one buffer while a stack of scopes tracks the open objects and
 * arrays. Values and scope starts pass through BeforeValue, which handles separators and checks
 * the position; property names do the same work themselves. Checks run before anything is
 * appended, so a refused call leaves the text as it was.
 */
#include "platform/core/JsonWriter.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
// Text that is not UTF-8 is written with replacement characters rather than refused.
std::string Quoted(std::string_view text) {
    // Dumping a string value adds the surrounding quotes and the escapes.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

// Keeps the latest refusal. A later success does not clear it, so the call's return value tells
// whether that call worked.
bool JsonWriter::Refuse(std::string message) {
    error_ = std::move(message);
    return false;
}

void JsonWriter::NewLine() {
    if (!prettyPrint_) return;
    text_ += '\n';
    // Indents by the number of scopes open right now: two open scopes give eight spaces. Callers
    // therefore push or pop before calling, depending on the level they want.
    text_.append(scopes_.size() * 4, ' ');
}

// Commas and checks before a value (or a scope's start).
bool JsonWriter::BeforeValue() {
    if (scopes_.empty()) {
        if (validate_ && rootWritten_) return Refuse("a JSON text holds one value");
        rootWritten_ = true;
        return true;
    }
    Scope& scope = scopes_.back();
    if (scope.isObject) {
        if (validate_ && !scope.hasName) return Refuse("a value in an object needs a property name first");
        // The value uses up the name. The comma and line break came with the property name, so
        // nothing is added here.
        scope.hasName = false;
        return true;
    }
    // The first element gets no comma; clearing `empty` makes the next one get it and tells Close
    // to put the bracket on its own line.
    if (!scope.empty) text_ += ',';
    scope.empty = false;
    NewLine();
    return true;
}

bool JsonWriter::Raw(std::string_view token) {
    if (!BeforeValue()) return false;
    text_ += token;
    return true;
}

bool JsonWriter::Open(bool isObject) {
    if (!BeforeValue()) return false;
    text_ += isObject ? '{' : '[';
    // Pushed after BeforeValue, so the comma and indent belong to the parent scope and the
    // contents to the new one.
    scopes_.push_back({isObject});
    return true;
}

bool JsonWriter::Close(bool isObject) {
    if (scopes_.empty() || scopes_.back().isObject != isObject) {
        if (validate_) return Refuse(isObject ? "no object to end" : "no array to end");
        // With validation off, an end without a scope is written as asked, and the return avoids
        // popping an empty stack.
        if (scopes_.empty()) {
            text_ += isObject ? '}' : ']';
            return true;
        }
    }
    if (validate_ && scopes_.back().hasName) return Refuse("a property name without a value");
    const bool wasEmpty = scopes_.back().empty;
    // Popping first puts the closing bracket at the indent of its opening line. An empty scope
    // skips the line break and stays {} or [].
    scopes_.pop_back();
    if (!wasEmpty) NewLine();
    text_ += isObject ? '}' : ']';
    return true;
}

bool JsonWriter::WriteObjectStart() {
    return Open(true);
}
bool JsonWriter::WriteObjectEnd() {
    return Close(true);
}
bool JsonWriter::WriteArrayStart() {
    return Open(false);
}
bool JsonWriter::WriteArrayEnd() {
    return Close(false);
}

bool JsonWriter::WritePropertyName(std::string_view name) {
    if (validate_ && (scopes_.empty() || !scopes_.back().isObject))
        return Refuse("a property name outside an object");
    // The check above has already returned if no scope is open, so back() is valid here.
    if (validate_ && scopes_.back().hasName) return Refuse("two property names in a row");
    // Without validation a name may arrive with no scope open; there is then no state to update.
    if (!scopes_.empty()) {
        Scope& scope = scopes_.back();
        if (!scope.empty) text_ += ',';
        scope.empty = false;
        scope.hasName = true;
    }
    NewLine();
    text_ += Quoted(name);
    text_ += prettyPrint_ ? ": " : ":";
    return true;
}

bool JsonWriter::Write(bool value) {
    return Raw(value ? "true" : "false");
}
bool JsonWriter::Write(int value) {
    return Raw(std::to_string(value));
}
bool JsonWriter::Write(std::int64_t value) {
    return Raw(std::to_string(value));
}
bool JsonWriter::Write(std::uint64_t value) {
    return Raw(std::to_string(value));
}
bool JsonWriter::Write(double value) {
    // The library writes the shortest digits that read back to the same double, where
    // std::to_string would give six decimals. NaN and infinities come out as null.
    return Raw(nlohmann::json(value).dump());
}
bool JsonWriter::Write(std::string_view text) {
    return Raw(Quoted(text));
}
bool JsonWriter::WriteNull() {
    return Raw("null");
}

}  // namespace platform
