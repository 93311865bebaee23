/*
 * Reads, converts, writes, copies and merges JSON trees whose missing or absent nodes are null
 * pointers, so lookups can be chained without checks in between. Lookups by key go through Child,
 * and the typed reads then switch on the node's type and leave through Give or Fail, so a refused
 * conversion never leaves an old value in the result. Tree writing runs through WriteJsonData and
 * its TreeWriter, either into a caller's writer or into the single shared one, which BeginJson
 * must open and EndJson must close before the next use. Copying, merging, writing and the debug
 * dump are recursive and carry a depth that is checked against kMaxDepth. Merging builds on
 * copying, so merged results share no nodes with the tree merged in.
 */
#include "framework/util/JsonExtensions.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/text/ValueText.h"

namespace Extensions {

namespace {

// Deeper than this, copies and merges stop: only a node that holds itself gets there.
constexpr int kMaxDepth = 512;

// State of the one writing that may be open. A non-null _jsonWriter is itself the "open" flag that
// BeginJson and EndJson test, so both fields must be reset together.
struct SharedWriter {
    std::unique_ptr<JsonWriter> _jsonWriter;  // also holds the text buffer
    // Remembers that BeginJson opened the root object, so that EndJson closes it; without this the
    // caller could not tell who owes the final brace.
    bool _jsonIsBeginObject = false;
};
// A function-local static is built on first use, so it is ready even when code running during
// static initialisation asks for it. No lock guards the writer that is handed out, so overlapping
// use from several threads has to be prevented by the callers.
SharedWriter& shared() {
    static SharedWriter writer;
    return writer;
}
// The variable exists only for the side effect of its initialiser, which registers the callback.
// When run, the callback drops a writing left open, and pointers handed out by BeginJson dangle
// from then on.
[[maybe_unused]] const bool resetRegistered =
    platform::StaticReset::Register([] { shared() = SharedWriter{}; });

void Error(const std::string& message) {
    platform::Log::Error(LOG_TAG, message);
}

// Folds three cases into one null result: no parent, a parent that is not an object, and whatever
// null Get returns. The type test comes first, so Get is called on objects only.
JsonNode Child(const JsonNode& parent, std::string_view key) {
    if (!parent || !parent->IsObject()) return nullptr;
    return parent->Get(key);
}

// Strings come back raw, without quotes or escapes, while objects and arrays come back as JSON
// text. A node of type None gives empty text.
std::string TextForm(const platform::JsonData& node) {
    switch (node.GetJsonType()) {
        case JsonType::String:
            return node.GetString();
        case JsonType::Int:
            return std::to_string(node.GetInt());
        case JsonType::Long:
            return std::to_string(node.GetLong());
        case JsonType::Double:
            return platform::ToText(node.GetDouble());
        case JsonType::Boolean:
            return platform::ToText(node.GetBoolean());
        case JsonType::Object:
        case JsonType::Array:
            return node.ToJson();
        case JsonType::None:
            break;
    }
    return "";
}

// Shared exit of the typed reads for refusals: it overwrites the caller's variable with zero,
// false or empty text, so a default placed there beforehand does not survive a failed read.
template <class T>
bool Fail(T& result) {
    result = T{};
    return false;
}

// Shared exit for successful reads. T is deduced from both arguments, so the value must already
// have the exact type of the result; this is why the callers cast before calling.
template <class T>
bool Give(T& result, T value) {
    result = value;
    return true;
}

}  // namespace

// Empty text returns null silently, as an absent document; text that fails to parse also returns
// null but logs the parser's message. Callers that must tell the two apart have to test for empty
// text themselves.
JsonNode LoadJson(std::string_view json) {
    if (json.empty()) return nullptr;
    std::string error;
    JsonNode node = platform::JsonData::Parse(json, &error);
    if (!node) Error("LoadJson: " + error);
    return node;
}

JsonNode TryGet(const JsonNode& data, std::string_view key) {
    return Child(data, key);
}

// The type must match exactly, with no conversion: asking for Double on a node stored as Int gives
// null.
JsonNode TryGet(const JsonNode& data, std::string_view key, JsonType type) {
    JsonNode child = Child(data, key);
    return child && child->GetJsonType() == type ? child : nullptr;
}

// Walks one key per turn. For "a.b/c" the text becomes "a/b/c": start 0 finds the slash at 1 and
// looks up "a", start 2 finds it at 3 and looks up "b", start 4 finds none, so "c" is the last
// step. A key that itself contains a dot or slash cannot be reached this way. An empty path still
// makes one lookup, with the empty key, and does not return the root.
JsonNode JsonAtPath(const JsonNode& root, std::string_view path) {
    // A modifiable copy, because the view cannot be written to. It has to outlive the loop, since
    // each key passed on is a view into it.
    std::string keys(path);
    for (char& c : keys)
        if (c == '.') c = '/';
    JsonNode node = root;
    std::size_t start = 0;
    // A missing step makes node null, which ends the loop and is also the result.
    while (node) {
        const std::size_t slash = keys.find('/', start);
        node = TryGet(node, std::string_view(keys).substr(
                                start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

// This and the three readers below return the default for a missing key and for a wrong type
// alike. With {"x": 1} stored as Int, TryGetDouble on "x" gives the default, whereas
// TryGetDoubleValue would convert it to 1.0.
std::string TryGetString(const JsonNode& data, std::string_view key, const std::string& defaultValue) {
    JsonNode child = TryGet(data, key, JsonType::String);
    return child ? child->GetString() : defaultValue;
}
int TryGetInt(const JsonNode& data, std::string_view key, int defaultValue) {
    JsonNode child = TryGet(data, key, JsonType::Int);
    return child ? child->GetInt() : defaultValue;
}
double TryGetDouble(const JsonNode& data, std::string_view key, double defaultValue) {
    JsonNode child = TryGet(data, key, JsonType::Double);
    return child ? child->GetDouble() : defaultValue;
}
bool TryGetBool(const JsonNode& data, std::string_view key, bool defaultValue) {
    JsonNode child = TryGet(data, key, JsonType::Boolean);
    return child ? child->GetBoolean() : defaultValue;
}

// With allowNonString even a None node succeeds, giving empty text; only a null node still fails.
bool TryGetStringValue(const JsonNode& node, std::string& result, bool allowNonString) {
    if (!node) return Fail(result);
    if (node->IsString()) return Give(result, node->GetString());
    if (allowNonString) return Give(result, TextForm(*node));
    return Fail(result);
}

// Numbers count as true when they are not zero. allowInt governs number nodes and also digits
// inside a string, but the latter need allowString as well. Double nodes are refused whatever the
// flags.
bool TryGetBoolValue(const JsonNode& node, bool& result, bool allowString, bool allowInt) {
    if (!node) return Fail(result);
    if (node->IsBoolean()) return Give(result, node->GetBoolean());
    if (node->IsString() && allowString) {
        if (auto b = platform::ParseBool(node->GetString())) return Give(result, *b);
        if (allowInt) {
            if (auto i = platform::ParseInt32(node->GetString())) return Give(result, *i != 0);
            // Reached by integers too large for 32 bits: "5000000000" fails the parse above,
            // passes this one and gives true.
            if (auto l = platform::ParseInt64(node->GetString())) return Give(result, *l != 0);
        }
        return Fail(result);
    }
    if (allowInt && node->IsInt()) return Give(result, node->GetInt() != 0);
    if (allowInt && node->IsLong()) return Give(result, node->GetLong() != 0);
    return Fail(result);
}

// Every case that does not return breaks out to the single Fail at the end, so a value that is out
// of range or not allowed is refused, never wrapped or clamped.
bool TryGetIntValue(const JsonNode& node, int& result, bool allowDouble, bool allowString, bool allowBool) {
    if (!node) return Fail(result);
    switch (node->GetJsonType()) {
        case JsonType::Int:
            return Give(result, node->GetInt());
        case JsonType::Long: {
            const std::int64_t v = node->GetLong();
            // A Long holding 7 gives 7, while 3000000000 is above 2147483647 and fails.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                return Give(result, static_cast<int>(v));
            break;
        }
        case JsonType::Double: {
            const double d = node->GetDouble();
            // The range test has to precede the cast, because converting a double that does not
            // fit an int is undefined behaviour. NaN fails both comparisons and is refused. The
            // cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
            if (allowDouble && d >= -2147483648.0 && d <= 2147483647.0)
                return Give(result, static_cast<int>(d));
            break;
        }
        case JsonType::String:
            if (allowString)
                if (auto v = platform::ParseInt32(node->GetString())) return Give(result, *v);
            break;
        case JsonType::Boolean:
            if (allowBool) return Give(result, node->GetBoolean() ? 1 : 0);
            break;
        default:
            break;
    }
    return Fail(result);
}

// Same rules as TryGetIntValue with a 64-bit result, so Long nodes pass without a range test and
// strings are parsed as 64-bit integers.
bool TryGetLongValue(const JsonNode& node, std::int64_t& result, bool allowDouble, bool allowString,
                     bool allowBool) {
    if (!node) return Fail(result);
    switch (node->GetJsonType()) {
        case JsonType::Int:
            return Give(result, static_cast<std::int64_t>(node->GetInt()));
        case JsonType::Long:
            return Give(result, node->GetLong());
        case JsonType::Double: {
            // [-2^63, 2^63): 2^63 itself does not fit.
            const double d = node->GetDouble();
            // NaN fails both comparisons here, so it never reaches the cast.
            if (allowDouble && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
                return Give(result, static_cast<std::int64_t>(d));
            break;
        }
        case JsonType::String:
            if (allowString)
                if (auto v = platform::ParseInt64(node->GetString())) return Give(result, *v);
            break;
        case JsonType::Boolean:
            if (allowBool) return Give(result, std::int64_t{node->GetBoolean() ? 1 : 0});
            break;
        default:
            break;
    }
    return Fail(result);
}

// Integers convert without a range test, since both integer types lie within float's range, but
// large ones are rounded: 16777217 becomes 16777216. Booleans are refused, unlike in the integer
// reads.
bool TryGetFloatValue(const JsonNode& node, float& result, bool allowString) {
    if (!node) return Fail(result);
    switch (node->GetJsonType()) {
        case JsonType::Int:
            return Give(result, static_cast<float>(node->GetInt()));
        case JsonType::Long:
            return Give(result, static_cast<float>(node->GetLong()));
        case JsonType::Double: {
            const double d = node->GetDouble();
            // The bound is the largest finite float. Larger doubles, infinities and NaN fail the
            // test and are refused instead of being cast.
            if (std::abs(d) <= 3.4028234663852886e38) return Give(result, static_cast<float>(d));
            break;
        }
        case JsonType::String:
            if (allowString)
                if (auto v = platform::ParseFloat(node->GetString())) return Give(result, *v);
            break;
        default:
            break;
    }
    return Fail(result);
}

// A Double node passes unchanged, with no test for NaN or infinity. Long values beyond 2^53 may be
// rounded: 9007199254740993 becomes 9007199254740992.
bool TryGetDoubleValue(const JsonNode& node, double& result, bool allowString) {
    if (!node) return Fail(result);
    switch (node->GetJsonType()) {
        case JsonType::Int:
            return Give(result, static_cast<double>(node->GetInt()));
        case JsonType::Long:
            return Give(result, static_cast<double>(node->GetLong()));
        case JsonType::Double:
            return Give(result, node->GetDouble());
        case JsonType::String:
            if (allowString)
                if (auto v = platform::ParseDouble(node->GetString())) return Give(result, *v);
            break;
        default:
            break;
    }
    return Fail(result);
}

// In this group a null parent, a parent that is not an object and a missing key all reach the
// value read as a null node, so they fail with a cleared result just like a refused conversion.
bool TryGetStringChildValue(const JsonNode& parent, std::string_view childKey, std::string& result,
                            bool allowNonString) {
    return TryGetStringValue(Child(parent, childKey), result, allowNonString);
}
bool TryGetBoolChildValue(const JsonNode& parent, std::string_view childKey, bool& result, bool allowString,
                          bool allowInt) {
    return TryGetBoolValue(Child(parent, childKey), result, allowString, allowInt);
}
bool TryGetIntChildValue(const JsonNode& parent, std::string_view childKey, int& result, bool allowDouble,
                         bool allowString, bool allowBool) {
    return TryGetIntValue(Child(parent, childKey), result, allowDouble, allowString, allowBool);
}
bool TryGetLongChildValue(const JsonNode& parent, std::string_view childKey, std::int64_t& result,
                          bool allowDouble, bool allowString, bool allowBool) {
    return TryGetLongValue(Child(parent, childKey), result, allowDouble, allowString, allowBool);
}
bool TryGetFloatChildValue(const JsonNode& parent, std::string_view childKey, float& result,
                           bool allowString) {
    return TryGetFloatValue(Child(parent, childKey), result, allowString);
}
bool TryGetDoubleChildValue(const JsonNode& parent, std::string_view childKey, double& result,
                            bool allowString) {
    return TryGetDoubleValue(Child(parent, childKey), result, allowString);
}

// Uses a writer of its own, so it works while a BeginJson writing is open and does not disturb it.
std::string PrettyPrint(const JsonNode& data) {
    JsonWriter writer(true, true);
    if (!WriteJsonData(writer, data)) return "";
    return writer.text();
}

namespace {
// Prints a node before its children. Null children get a line too: "null" has 4 characters, so 10
// spaces go in front. Keys, values and nesting depth are not shown. A node at the depth limit is
// printed but not entered, which ends the recursion for a node that holds itself.
void DebugLines(const platform::JsonData* node, std::string& out, int depth) {
    std::string name = node ? platform::ToString(node->GetJsonType()) : "null";
    if (name.size() < 14) name.insert(0, 14 - name.size(), ' ');
    out += name + "\n";
    if (node == nullptr || depth >= kMaxDepth) return;
    for (const auto& member : node->Members())
        DebugLines(member.second.get(), out, depth + 1);
    for (const auto& element : node->Elements())
        DebugLines(element.get(), out, depth + 1);
}
}  // namespace

std::string ToDebug(const JsonNode& data, const std::string& title) {
    std::string out;
    if (!title.empty()) out += title + ":\n";
    DebugLines(data.get(), out, 0);
    return out;
}

// The returned pointer stays owned by the shared state and is valid only until EndJson. It is null
// when a writing is already open, and that earlier writing carries on untouched, so callers must
// test the result and must not call EndJson after a null.
JsonWriter* BeginJson(bool isBeginObject, bool isWantValidate) {
    SharedWriter& s = shared();
    if (s._jsonWriter) {
        Error("BeginJson: need to EndJson() first!");
        return nullptr;
    }
    s._jsonWriter = std::make_unique<JsonWriter>(false, isWantValidate);
    s._jsonIsBeginObject = isBeginObject;
    if (isBeginObject) s._jsonWriter->WriteObjectStart();
    return s._jsonWriter.get();
}

std::optional<std::string> EndJson() {
    SharedWriter& s = shared();
    if (!s._jsonWriter) {
        Error("EndJson: need to BeginJson() first!");
        return std::nullopt;
    }
    // Closes only the root object opened by BeginJson; nested objects and arrays must already have
    // been closed by the caller.
    if (s._jsonIsBeginObject) s._jsonWriter->WriteObjectEnd();
    // The text has to be copied out before the next line, which destroys the writer and its buffer
    // and lets BeginJson succeed again.
    std::string text = s._jsonWriter->text();
    s = SharedWriter{};
    return text;
}

void WriteValue(JsonWriter& writer, std::string_view propertyName, bool value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
void WriteValue(JsonWriter& writer, std::string_view propertyName, double value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
void WriteValue(JsonWriter& writer, std::string_view propertyName, int value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
void WriteValue(JsonWriter& writer, std::string_view propertyName, std::int64_t value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
void WriteValue(JsonWriter& writer, std::string_view propertyName, std::uint64_t value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
void WriteValue(JsonWriter& writer, std::string_view propertyName, std::string_view value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
// Without this overload a string literal would pick the bool version, because pointer to bool is a
// built-in conversion and wins over the one to string_view. The pointer must not be null, since
// string_view measures its length.
void WriteValue(JsonWriter& writer, std::string_view propertyName, const char* value) {
    WriteValue(writer, propertyName, std::string_view(value));
}

// Tests the held type one by one and picks the matching writer overload. A float is widened to
// double, so 0.1f is written from its nearest double, about 0.100000001, rather than from 0.1.
void WriteValue(JsonWriter& writer, std::string_view propertyName, const platform::Value& value) {
    writer.WritePropertyName(propertyName);
    if (const bool* b = value.As<bool>())
        writer.Write(*b);
    else if (const int* i = value.As<int>())
        writer.Write(*i);
    else if (const std::int64_t* l = value.As<std::int64_t>())
        writer.Write(*l);
    else if (const std::uint64_t* u = value.As<std::uint64_t>())
        writer.Write(*u);
    else if (const double* d = value.As<double>())
        writer.Write(*d);
    else if (const float* f = value.As<float>())
        writer.Write(static_cast<double>(*f));
    else
        writer.Write(value.ToString());
}

namespace {
// One body for all the array and list writers; an empty vector gives the name with an empty array.
template <class List>
void WriteElements(JsonWriter& writer, std::string_view name, const List& values) {
    writer.WritePropertyName(name);
    writer.WriteArrayStart();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The elements of vector<bool> are proxy objects, not bools, so they need the cast to
        // select the bool overload. Strings are passed as views for the same reason: to name the
        // overload explicitly.
        if constexpr (std::is_same_v<List, std::vector<bool>>)
            writer.Write(static_cast<bool>(values[i]));
        else if constexpr (std::is_same_v<List, std::vector<std::string>>)
            writer.Write(std::string_view(values[i]));
        else
            writer.Write(values[i]);
    }
    writer.WriteArrayEnd();
}
}  // namespace

void WriteArray(JsonWriter& writer, std::string_view name, const std::vector<int>& values) {
    WriteElements(writer, name, values);
}
void WriteArray(JsonWriter& writer, std::string_view name, const std::vector<std::string>& values) {
    WriteElements(writer, name, values);
}
void WriteArray(JsonWriter& writer, std::string_view name, const std::vector<bool>& values) {
    WriteElements(writer, name, values);
}
void WriteList(JsonWriter& writer, std::string_view name, const std::vector<int>& values) {
    WriteElements(writer, name, values);
}
void WriteList(JsonWriter& writer, std::string_view name, const std::vector<bool>& values) {
    WriteElements(writer, name, values);
}

namespace {

// Recursive writer that stops at the first problem. It keeps references to the writer and the
// handler, so both must outlive it.
class TreeWriter {
  public:
    TreeWriter(JsonWriter& writer, const JsonErrorHandler& handler) : writer_(writer), handler_(handler) {}

    // Returns false as soon as anything below has failed, and the callers pass that up without
    // reporting again, so one problem yields one report. Whatever was written before the problem
    // stays in the writer, with its objects and arrays still open.
    bool Write(const JsonNode& jd, int depth) {
        if (!jd) return Report(jd, "Null JsonData");
        // The root has depth 0, so nodes down to depth 512 are written and one at 513 is reported.
        // Without the limit a tree that contains itself would recurse until the stack ran out.
        if (depth > kMaxDepth) return Report(jd, "JsonData holds itself");
        switch (jd->GetJsonType()) {
            case JsonType::None:
                return Report(jd, "Invalid JsonData");
            case JsonType::Object:
                if (!Check(jd, writer_.WriteObjectStart())) return false;
                for (const auto& [key, child] : jd->Members()) {
                    // Tested before the name is written, and reported with the parent, so the
                    // handler receives a real node instead of the null one that the recursive call
                    // would pass. The array case below does the same.
                    if (!child) return Report(jd, "Null or invalid object value");
                    if (!Check(jd, writer_.WritePropertyName(key)) || !Write(child, depth + 1)) return false;
                }
                return Check(jd, writer_.WriteObjectEnd());
            case JsonType::Array:
                if (!Check(jd, writer_.WriteArrayStart())) return false;
                for (const JsonNode& child : jd->Elements()) {
                    if (!child) return Report(jd, "Null array element");
                    if (!Write(child, depth + 1)) return false;
                }
                return Check(jd, writer_.WriteArrayEnd());
            case JsonType::String:
                return Check(jd, writer_.Write(std::string_view(jd->GetString())));
            case JsonType::Int:
                return Check(jd, writer_.Write(jd->GetInt()));
            case JsonType::Long:
                return Check(jd, writer_.Write(jd->GetLong()));
            case JsonType::Double:
                return Check(jd, writer_.Write(jd->GetDouble()));
            case JsonType::Boolean:
                return Check(jd, writer_.Write(jd->GetBoolean()));
        }
        return Report(jd, "Invalid JsonData");
    }

  private:
    // The writer's error text is asked for only when the write failed, as || skips the right side
    // otherwise.
    bool Check(const JsonNode& jd, bool written) { return written || Report(jd, writer_.error()); }
    // The result is false whatever the handler returns, so that every level above unwinds; the
    // handler's verdict is kept by WriteJsonData instead.
    bool Report(const JsonNode& jd, const std::string& message) {
        if (handler_) handler_(jd, message);
        return false;
    }

    JsonWriter& writer_;
    const JsonErrorHandler& handler_;
};

}  // namespace

bool WriteJsonData(JsonWriter& writer, const JsonNode& jd, const JsonErrorHandler& errorHandler) {
    // The handler's verdict on the first problem is the result, and writing stops there.
    std::optional<bool> verdict;
    // Wraps the caller's handler to catch its answer while telling the TreeWriter nothing but
    // "stop". A handler that returns true therefore makes WriteJsonData return true even though
    // the output is cut short at the problem.
    JsonErrorHandler first = [&](const JsonNode& node, const std::string& message) {
        if (!verdict) verdict = errorHandler ? errorHandler(node, message) : false;
        return false;
    };
    TreeWriter tree(writer, first);
    if (tree.Write(jd, 0)) return true;
    return verdict.value_or(false);
}

// A null tree gives empty text without calling the handler. If another shared writing is open,
// BeginJson refuses and this function fails rather than mixing its output into that one, so it
// cannot be used between BeginJson and EndJson.
std::string SafeToJson(const JsonNode& jd, const std::function<void(const std::string&)>& errorHandler) {
    if (!jd) return "";
    auto report = [&](const std::string& message) {
        if (errorHandler) errorHandler(message);
    };
    JsonWriter* writer = BeginJson(false, false);
    if (writer == nullptr) {
        report("Cannot write json");
        return "";
    }
    // The handler always answers false, so `written` is true only for a complete tree. A failed
    // tree produces two reports: the specific message here and the general one below.
    const bool written = WriteJsonData(*writer, jd, [&](const JsonNode&, const std::string& message) {
        report(message);
        return false;
    });
    // Has to run before the result is examined: returning early on failure would leave the shared
    // writer open and make every later BeginJson fail.
    std::optional<std::string> text = EndJson();
    if (!written) {
        report("Failed to write json");
        return "";
    }
    return text.value_or("");
}

// Because the child nodes are shared, a later change inside one of them shows up in both trees;
// MergeJsonObjectChildren copies them instead.
void AddChildren(const JsonNode& data, const JsonNode& root) {
    if (!data || !root || !root->IsObject()) return;
    const auto members = root->Members();  // `data` may be `root`
    for (const auto& [key, child] : members)
        data->Set(key, child);
}

// Works on the members as they were at the start: entries the action adds are not visited, and
// entries it removes are still passed on.
void Enumerate(const JsonNode& data, const std::function<void(const std::string&, const JsonNode&)>& action) {
    if (!data || !action) return;
    const auto members = data->Members();  // the action may change the object
    for (const auto& [key, child] : members)
        action(key, child);
}

namespace {

// Builds new nodes all the way down, so changes to the copy do not reach the source. Null children
// stay null. A node that hangs in two places becomes two separate copies. Objects and arrays at
// the depth limit are copied as empty ones.
JsonNode Copy(const JsonNode& src, int depth) {
    if (!src) return nullptr;
    switch (src->GetJsonType()) {
        case JsonType::None:
            return std::make_shared<platform::JsonData>();
        case JsonType::Object: {
            JsonNode copy = platform::JsonData::NewObject();
            if (depth < kMaxDepth)
                for (const auto& [key, child] : src->Members())
                    copy->Set(key, Copy(child, depth + 1));
            return copy;
        }
        case JsonType::Array: {
            JsonNode copy = platform::JsonData::NewArray();
            if (depth < kMaxDepth)
                for (const JsonNode& child : src->Elements())
                    copy->Add(Copy(child, depth + 1));
            return copy;
        }
        case JsonType::String:
            return platform::JsonData::Of(src->GetString());
        case JsonType::Int:
            return platform::JsonData::Of(src->GetInt());
        case JsonType::Long:
            return platform::JsonData::Of(src->GetLong());
        case JsonType::Double:
            return platform::JsonData::Of(src->GetDouble());
        case JsonType::Boolean:
            return platform::JsonData::Of(src->GetBoolean());
    }
    return nullptr;
}

// Changes `a` in place and descends only where both sides hold an object under the key; otherwise
// b's value replaces a's, arrays included. Merging {"p":{"x":1},"q":2} with
// {"p":{"y":3},"q":{"z":4}} gives {"p":{"x":1,"y":3},"q":{"z":4}}. Values from `b` are copied
// first, so the two trees do not come to share nodes.
bool MergeChildren(const JsonNode& a, const JsonNode& b, int depth) {
    if (!a || !b || !a->IsObject() || !b->IsObject()) return false;
    if (depth >= kMaxDepth) return true;
    // A snapshot of b's members: b may be a, or hold it.
    const auto members = b->Members();
    for (const auto& [key, child] : members) {
        JsonNode mine = a->Get(key);
        if (child && child->IsObject() && mine && mine->IsObject())
            MergeChildren(mine, child, depth + 1);
        else
            a->Set(key, Copy(child, depth + 1));
    }
    return true;
}

}  // namespace

JsonNode DeepCopyJson(const JsonNode& src) {
    return Copy(src, 0);
}

// Leaves both inputs unchanged by merging into a copy of `a`; on a clash `b` wins. An input that
// is null or not an object is ignored, and if both are, the result is a new empty object, so
// callers never get null from here.
JsonNode MergeJsonObjects(const JsonNode& a, const JsonNode& b) {
    if (a && a->IsObject()) {
        JsonNode merged = DeepCopyJson(a);
        if (b && b->IsObject()) MergeChildren(merged, b, 0);
        return merged;
    }
    if (b && b->IsObject()) return DeepCopyJson(b);
    return platform::JsonData::NewObject();
}

// In-place counterpart of MergeJsonObjects: `a` itself is changed, and nothing happens when either
// side is null or not an object, which returns false.
bool MergeJsonObjectChildren(const JsonNode& a, const JsonNode& b) {
    return MergeChildren(a, b, 0);
}

bool TryRemove(const JsonNode& data, std::string_view key) {
    return data && data->IsObject() && data->Remove(key);
}

// Compares pointers, not contents: a separate node with an equal value is not a match. Only the
// first place holding the node is cleared, so one that was added twice remains once.
bool TryRemove(const JsonNode& data, const JsonNode& child) {
    if (!data || !child) return false;
    if (data->IsArray()) {
        const auto& elements = data->Elements();
        // Returns straight after the removal, because the index and the loop's iterators may no
        // longer be valid once the container has changed. The same holds for the object loop
        // below.
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i] == child) return data->RemoveAt(i);
    } else if (data->IsObject()) {
        // The key belongs to the entry being removed, so Remove is given a separate string that
        // stays alive until it is done.
        for (const auto& [key, node] : data->Members())
            if (node == child) return data->Remove(std::string(key));
    }
    return false;
}

}  // namespace Extensions
