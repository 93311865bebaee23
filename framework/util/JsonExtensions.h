#pragma once
// Helpers over the JSON node (platform::JsonData): loading, lookups by key and path, typed reads
// with conversions, writing through a writer or the one shared writer, copying and merging.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonData.h"
#include "platform/core/JsonWriter.h"
#include "platform/core/Value.h"

namespace Extensions {

inline constexpr const char* LOG_TAG = "[JsonExtensions] ";

using platform::JsonNode;
using platform::JsonType;
using platform::JsonWriter;

// None for empty text; otherwise the tree, or none with one error line when it is malformed.
JsonNode LoadJson(std::string_view json);

JsonNode TryGet(const JsonNode& data, std::string_view key);
JsonNode TryGet(const JsonNode& data, std::string_view key, JsonType type);
// "." counts as "/"; follows the keys one by one; none as soon as a step is missing.
JsonNode JsonAtPath(const JsonNode& root, std::string_view path);

// The child's value when it has exactly that node type; else `defaultValue`.
std::string TryGetString(const JsonNode& data, std::string_view key, const std::string& defaultValue = "");
int TryGetInt(const JsonNode& data, std::string_view key, int defaultValue = 0);
double TryGetDouble(const JsonNode& data, std::string_view key, double defaultValue = 0.0);
bool TryGetBool(const JsonNode& data, std::string_view key, bool defaultValue = false);

// Typed reads with conversions; false with a cleared result when no rule applies.
bool TryGetStringValue(const JsonNode& node, std::string& result, bool allowNonString = false);
bool TryGetBoolValue(const JsonNode& node, bool& result, bool allowString = true, bool allowInt = true);
bool TryGetIntValue(const JsonNode& node, int& result, bool allowDouble = true, bool allowString = true,
                    bool allowBool = true);
bool TryGetLongValue(const JsonNode& node, std::int64_t& result, bool allowDouble = true,
                     bool allowString = true, bool allowBool = true);
bool TryGetFloatValue(const JsonNode& node, float& result, bool allowString = true);
bool TryGetDoubleValue(const JsonNode& node, double& result, bool allowString = true);

// The same on the child `childKey` of an object parent.
bool TryGetStringChildValue(const JsonNode& parent, std::string_view childKey, std::string& result,
                            bool allowNonString = false);
bool TryGetBoolChildValue(const JsonNode& parent, std::string_view childKey, bool& result,
                          bool allowString = true, bool allowInt = true);
bool TryGetIntChildValue(const JsonNode& parent, std::string_view childKey, int& result,
                         bool allowDouble = true, bool allowString = true, bool allowBool = true);
bool TryGetLongChildValue(const JsonNode& parent, std::string_view childKey, std::int64_t& result,
                          bool allowDouble = true, bool allowString = true, bool allowBool = true);
bool TryGetFloatChildValue(const JsonNode& parent, std::string_view childKey, float& result,
                           bool allowString = true);
bool TryGetDoubleChildValue(const JsonNode& parent, std::string_view childKey, double& result,
                            bool allowString = true);

// Indented JSON text, written with validation; empty when the tree cannot be written.
std::string PrettyPrint(const JsonNode& data);
// `title` + ":" on a line (when given), then one line per node, depth first, with its type
// name right-aligned in 14 characters.
std::string ToDebug(const JsonNode& data, const std::string& title = "");

// The one shared writer: at most one writing is open at a time.
JsonWriter* BeginJson(bool isBeginObject = true, bool isWantValidate = true);
// The written text, or none (with an error) when nothing is open.
std::optional<std::string> EndJson();

// The property name, then the value.
void WriteValue(JsonWriter& writer, std::string_view propertyName, bool value);
void WriteValue(JsonWriter& writer, std::string_view propertyName, double value);
void WriteValue(JsonWriter& writer, std::string_view propertyName, int value);
void WriteValue(JsonWriter& writer, std::string_view propertyName, std::int64_t value);
void WriteValue(JsonWriter& writer, std::string_view propertyName, std::uint64_t value);
void WriteValue(JsonWriter& writer, std::string_view propertyName, std::string_view value);
void WriteValue(JsonWriter& writer, std::string_view propertyName, const char* value);
// Booleans and numbers as such, anything else as the string of its text form.
void WriteValue(JsonWriter& writer, std::string_view propertyName, const platform::Value& value);
void WriteArray(JsonWriter& writer, std::string_view name, const std::vector<int>& values);
void WriteArray(JsonWriter& writer, std::string_view name, const std::vector<std::string>& values);
void WriteArray(JsonWriter& writer, std::string_view name, const std::vector<bool>& values);
void WriteList(JsonWriter& writer, std::string_view name, const std::vector<int>& values);
void WriteList(JsonWriter& writer, std::string_view name, const std::vector<bool>& values);

// Writes the tree; a problem goes to `errorHandler(node, message)`, whose result is returned
// (false without one), and writing stops.
using JsonErrorHandler = std::function<bool(const JsonNode&, const std::string&)>;
bool WriteJsonData(JsonWriter& writer, const JsonNode& jd, const JsonErrorHandler& errorHandler = {});
// The tree as compact text through the shared writer; empty text on any problem, each reported.
std::string SafeToJson(const JsonNode& jd, const std::function<void(const std::string&)>& errorHandler = {});

// Sets every key of `root` on `data` to the same child node (shared, not copied).
void AddChildren(const JsonNode& data, const JsonNode& root);
void Enumerate(const JsonNode& data, const std::function<void(const std::string&, const JsonNode&)>& action);

JsonNode DeepCopyJson(const JsonNode& src);
JsonNode MergeJsonObjects(const JsonNode& a, const JsonNode& b);
bool MergeJsonObjectChildren(const JsonNode& a, const JsonNode& b);

bool TryRemove(const JsonNode& data, std::string_view key);
// Removes that very node (by identity) from an array or object.
bool TryRemove(const JsonNode& data, const JsonNode& child);

}  // namespace Extensions
