/*
 * Turns JSON text into a flat token list and then steps through it. The constructor parses the
 * whole text at once: JsonReaderSax receives the parser's events and appends one entry for each to
 * the reader's tokens_. Read afterwards just moves an index, so a syntax error is known from
 * error() before the first Read, and the tokens collected before it can still be read.
 */
#include "platform/core/JsonReader.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

// Returns literals that need no freeing; a value outside the enum gives "None".
const char* ToString(JsonToken token) {
    switch (token) {
        case JsonToken::None:
            return "None";
        case JsonToken::ObjectStart:
            return "ObjectStart";
        case JsonToken::PropertyName:
            return "PropertyName";
        case JsonToken::ObjectEnd:
            return "ObjectEnd";
        case JsonToken::ArrayStart:
            return "ArrayStart";
        case JsonToken::ArrayEnd:
            return "ArrayEnd";
        case JsonToken::Int:
            return "Int";
        case JsonToken::Long:
            return "Long";
        case JsonToken::Double:
            return "Double";
        case JsonToken::String:
            return "String";
        case JsonToken::Boolean:
            return "Boolean";
        case JsonToken::Null:
            return "Null";
    }
    return "None";
}

// Lives outside any unnamed namespace because JsonReader names it as a friend, which is how it
// reaches the private tokens_ and error_.
struct JsonReaderSax : nlohmann::json_sax<nlohmann::json> {
    explicit JsonReaderSax(JsonReader& reader) : reader_(reader) {}
    // Without a value the entry holds monostate, as for brackets and null.
    void Push(JsonToken token, JsonReader::TokenValue value = {}) {
        reader_.tokens_.push_back({token, std::move(value)});
    }
    // Push returns nothing; the comma expression then yields true, which tells the parser to go
    // on.
    bool null() override { return Push(JsonToken::Null), true; }
    bool boolean(bool val) override { return Push(JsonToken::Boolean, val), true; }
    // Receives negative numbers; -5 becomes an Int and -3000000000 a Long.
    bool number_integer(number_integer_t val) override {
        if (val >= std::numeric_limits<int>::min() && val <= std::numeric_limits<int>::max())
            Push(JsonToken::Int, static_cast<int>(val));
        else
            Push(JsonToken::Long, static_cast<std::int64_t>(val));
        return true;
    }
    // Tests the narrowest type first: 3000000000 is too big for an int and becomes a Long, and
    // 9223372036854775808 exceeds int64 and becomes a Double.
    bool number_unsigned(number_unsigned_t val) override {
        if (val <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max()))
            Push(JsonToken::Int, static_cast<int>(val));
        else if (val <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            Push(JsonToken::Long, static_cast<std::int64_t>(val));
        else
            Push(JsonToken::Double, static_cast<double>(val));
        return true;
    }
    bool number_float(number_float_t val, const string_t&) override {
        return Push(JsonToken::Double, val), true;
    }
    bool string(string_t& val) override { return Push(JsonToken::String, val), true; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Push(JsonToken::ObjectStart), true; }
    bool key(string_t& val) override { return Push(JsonToken::PropertyName, val), true; }
    bool end_object() override { return Push(JsonToken::ObjectEnd), true; }
    bool start_array(std::size_t) override { return Push(JsonToken::ArrayStart), true; }
    bool end_array() override { return Push(JsonToken::ArrayEnd), true; }
    // Returning false stops the parser. Tokens already pushed stay, so a reader should check
    // error() to tell a broken end from a real one.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        reader_.error_ = ex.what();
        return false;
    }
    JsonReader& reader_;
};

// The tokens own copies of their strings, so `text` need not outlive this call.
JsonReader::JsonReader(std::string_view text) {
    JsonReaderSax sax(*this);
    nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
}

// The first call stays on index 0 and later ones advance. For [1] the tokens are ArrayStart, Int
// and ArrayEnd: three calls return true, the fourth moves to index 3 and returns false, and
// further calls stay there.
bool JsonReader::Read() {
    if (started_ && current_ < tokens_.size()) ++current_;
    started_ = true;
    return current_ < tokens_.size();
}

// Past the end it refers to a static empty value, so the reference is valid in either case.
const JsonReader::TokenValue& JsonReader::Value() const {
    static const TokenValue none;
    return current_ < tokens_.size() ? tokens_[current_].value : none;
}

}  // namespace platform
