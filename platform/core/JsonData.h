#pragma once
// A JSON node with identity: nodes are shared (JsonNode is a shared pointer), so one node can
// sit under two parents and be found again by identity; objects keep their keys in insertion
// order. A node of type None is a node that holds nothing yet; a null JsonNode is no node.
//
// Parsing goes through nlohmann's SAX interface; writing gives back the same text for what it
// parsed (compact, numbers in their shortest exact form).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

enum class JsonType { None, Object, Array, String, Int, Long, Double, Boolean };
const char* ToString(JsonType type);

class JsonData;
using JsonNode = std::shared_ptr<JsonData>;

class JsonData {
  public:
    using Member = std::pair<std::string, JsonNode>;

    JsonData() = default;
    explicit JsonData(bool value) : value_(value) {}
    explicit JsonData(int value) : value_(value) {}
    explicit JsonData(std::int64_t value) : value_(value) {}
    explicit JsonData(double value) : value_(value) {}
    explicit JsonData(std::string value) : value_(std::move(value)) {}
    explicit JsonData(const char* value) : value_(std::string(value)) {}
    JsonData(const JsonData&) = delete;
    JsonData& operator=(const JsonData&) = delete;
    // Takes deep trees apart without recursing.
    ~JsonData();

    static JsonNode NewObject();
    static JsonNode NewArray();
    template <class T>
    static JsonNode Of(T value) {
        return std::make_shared<JsonData>(std::move(value));
    }

    JsonType GetJsonType() const { return static_cast<JsonType>(value_.index()); }
    bool IsObject() const { return GetJsonType() == JsonType::Object; }
    bool IsArray() const { return GetJsonType() == JsonType::Array; }
    bool IsString() const { return GetJsonType() == JsonType::String; }
    bool IsInt() const { return GetJsonType() == JsonType::Int; }
    bool IsLong() const { return GetJsonType() == JsonType::Long; }
    bool IsDouble() const { return GetJsonType() == JsonType::Double; }
    bool IsBoolean() const { return GetJsonType() == JsonType::Boolean; }

    // Objects: members in insertion order. Setting an existing key replaces its node in place;
    // a None node becomes an object on its first member.
    const std::vector<Member>& Members() const;
    bool ContainsKey(std::string_view key) const;
    JsonNode Get(std::string_view key) const;  // null when absent or not an object
    void Set(std::string key, JsonNode child);
    bool Remove(std::string_view key);

    // Arrays: elements in order. A None node becomes an array on its first element.
    const std::vector<JsonNode>& Elements() const;
    JsonNode At(std::size_t index) const;  // null when out of range or not an array
    void Add(JsonNode element);
    bool RemoveAt(std::size_t index);

    // Elements of an array or members of an object; 0 otherwise.
    std::size_t Count() const;

    // Scalars; another type gives the type's default.
    const std::string& GetString() const;
    int GetInt() const;
    std::int64_t GetLong() const;
    double GetDouble() const;
    bool GetBoolean() const;
    void SetString(std::string value) { value_ = std::move(value); }
    void SetInt(int value) { value_ = value; }
    void SetLong(std::int64_t value) { value_ = value; }
    void SetDouble(double value) { value_ = value; }
    void SetBoolean(bool value) { value_ = value; }

    // Compact JSON text; a node met again inside itself is written as null.
    std::string ToJson() const;
    // The text form: a string's text, a scalar's JSON, an object's or array's JSON.
    std::string ToString() const;

    // The tree of `text`; null with `error` set when it is not one JSON value.
    static JsonNode Parse(std::string_view text, std::string* error = nullptr);

    // Same shape, types and values (an int 1 differs from a long 1).
    static bool DeepEquals(const JsonData* a, const JsonData* b);

  private:
    std::variant<std::monostate, std::vector<Member>, std::vector<JsonNode>, std::string, int, std::int64_t,
                 double, bool>
        value_;
};

}  // namespace platform
