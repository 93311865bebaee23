#pragma once
// A JSON token stream: the text is read token by token (object and array starts and ends,
// property names and scalar values). Whole numbers that fit 32 bits are Int tokens, other whole
// numbers Long (Double beyond 64 bits). Malformed text gives the tokens before the fault and then
// ends, with `error()` set.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class JsonToken {
    None,
    ObjectStart,
    PropertyName,
    ObjectEnd,
    ArrayStart,
    ArrayEnd,
    Int,
    Long,
    Double,
    String,
    Boolean,
    Null
};
const char* ToString(JsonToken token);

class JsonReader {
  public:
    using TokenValue = std::variant<std::monostate, std::string, int, std::int64_t, double, bool>;

    explicit JsonReader(std::string_view text);

    // Moves to the next token; false at the end.
    bool Read();
    JsonToken Token() const { return current_ < tokens_.size() ? tokens_[current_].token : JsonToken::None; }
    // The property name or scalar of the current token.
    const TokenValue& Value() const;
    bool EndOfJson() const { return started_ && current_ >= tokens_.size(); }
    const std::string& error() const { return error_; }

  private:
    struct Entry {
        JsonToken token;
        TokenValue value;
    };
    friend struct JsonReaderSax;
    std::vector<Entry> tokens_;
    std::size_t current_ = 0;
    bool started_ = false;
    std::string error_;
};

}  // namespace platform
