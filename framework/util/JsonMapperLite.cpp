/*
 * Builds a JSON node tree by recursive descent over a forward stream of tokens. The top-level loop
 * hands a starting object or array to a reader that consumes tokens up to the matching end, and
 * these readers call each other for nested values. Tokens are pulled through one wrapper, which
 * can log them. Storing an object member sets a static flag, reset at the start of each call,
 * which decides whether the finished tree is returned at all.
 */
#include "framework/util/JsonMapperLite.h"

#include <string>

#include "platform/core/Log.h"

using platform::JsonData;
using platform::JsonNode;
using platform::JsonReader;
using platform::JsonToken;

namespace {

// The scalar of the current token as a node; null for tokens that hold none.
JsonNode ScalarOf(const JsonReader& reader) {
    const auto& value = reader.Value();
    switch (reader.Token()) {
        case JsonToken::Int:
            return JsonData::Of(std::get<int>(value));
        case JsonToken::Long:
            return JsonData::Of(std::get<std::int64_t>(value));
        case JsonToken::Double:
            return JsonData::Of(std::get<double>(value));
        case JsonToken::String:
            return JsonData::Of(std::get<std::string>(value));
        case JsonToken::Boolean:
            return JsonData::Of(std::get<bool>(value));
        default:
            return nullptr;
    }
}

std::string DescribeValue(const JsonReader::TokenValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const auto* l = std::get_if<std::int64_t>(&value)) return std::to_string(*l);
    if (const auto* d = std::get_if<double>(&value)) return std::to_string(*d);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    return "";
}

}  // namespace

bool JsonMapperLite::Read(JsonReader& reader) {
    bool more = reader.Read();
    if (more && DO_DEBUG)
        platform::Log::Info(std::string("JsonMapperLite: ") + platform::ToString(reader.Token()) + " " +
                            DescribeValue(reader.Value()));
    return more;
}

JsonNode JsonMapperLite::ToObject(JsonReader& reader) {
    _loadedAnything = false;
    JsonNode result;
    while (Read(reader)) {
        JsonToken token = reader.Token();
        if (token == JsonToken::ObjectStart) {
            result = ReadObject(reader);
        } else if (token == JsonToken::ArrayStart) {
            result = ReadArray(reader);
        } else if (token != JsonToken::ObjectEnd) {
            platform::Log::Error("Unexpected Token when reading JSONData");
            return nullptr;
        }
    }
    // The loop ends the same way on finished and on broken input, so the reader's error text tells
    // them apart. Without this check a half-built tree could be returned.
    if (!reader.error().empty()) {
        platform::Log::Error("JsonMapperLite: malformed JSON: " + reader.error());
        return nullptr;
    }
    // Text such as {} or [1, 2] gives null because no member was stored, while [{"a": 1}] gives
    // the array.
    return _loadedAnything ? result : nullptr;
}

JsonNode JsonMapperLite::ReadObject(JsonReader& reader) {
    JsonNode object = JsonData::NewObject();
    std::string name;
    while (Read(reader)) {
        JsonToken token = reader.Token();
        JsonNode member;
        switch (token) {
            case JsonToken::ObjectEnd:
                return object;
            case JsonToken::PropertyName:
                name = std::get<std::string>(reader.Value());
                continue;
            case JsonToken::ObjectStart:
                member = ReadObject(reader);
                break;
            case JsonToken::ArrayStart:
                member = ReadArray(reader);
                break;
            case JsonToken::Null:
                member = JsonData::Of("Null");
                break;
            default:
                member = ScalarOf(reader);
                break;
        }
        // Reached for tokens that ScalarOf turns into null, such as an ArrayEnd inside an object.
        // The entry is skipped and reading goes on with the next token.
        if (!member) {
            platform::Log::Warning(std::string("Unhandled Token: ") + platform::ToString(token));
            continue;
        }
        object->Set(name, member);
        _loadedAnything = true;
    }
    // The tokens ran out before ObjectEnd. The partial object goes back up to ToObject, whose
    // error check decides its fate.
    return object;
}

JsonNode JsonMapperLite::ReadArray(JsonReader& reader) {
    JsonNode array = JsonData::NewArray();
    while (Read(reader)) {
        JsonToken token = reader.Token();
        JsonNode element;
        switch (token) {
            case JsonToken::ArrayEnd:
                return array;
            case JsonToken::ObjectStart:
                element = ReadObject(reader);
                break;
            case JsonToken::ArrayStart:
                element = ReadArray(reader);
                break;
            default:
                // A Null token also lands here and yields no node, so later elements move down: in
                // [1, null, 2] the 2 ends up at index 1.
                element = ScalarOf(reader);
                break;
        }
        if (element) array->Add(element);
    }
    return array;
}
