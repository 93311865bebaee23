/*
 * Implements a shared JSON tree whose nodes hold one variant value, along with its parser, writer
 * and comparison. Parse feeds text to TreeBuilder, which attaches nodes through the same Set and
 * Add that callers use, so the rules for duplicate keys are the same for both. ToJson and
 * DeepEquals walk the finished tree through the public getters. The getters answer a wrong type
 * with an empty or zero value instead of failing, so callers check the type first. References
 * returned by Members, Elements and GetString point into the node and last only until that node is
 * changed or destroyed.
 */
#include "platform/core/JsonData.h"

#include <limits>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Deeper nesting than this is refused when parsing, so no later walk can run out of stack.
constexpr std::size_t kMaxDepth = 512;

// Gives Members() something to refer to when the node is not an object. Being static, it outlives
// the call, so a reference to it never dangles.
const std::vector<JsonData::Member>& NoMembers() {
    static const std::vector<JsonData::Member> none;
    return none;
}
const std::vector<JsonNode>& NoElements() {
    static const std::vector<JsonNode> none;
    return none;
}

// Builds the tree from nlohmann's SAX events.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
  public:
    // Owns the whole tree while it is built. The raw pointers in stack_ stay valid because each
    // open container is already reachable from here.
    JsonNode root;
    std::string error;

    bool null() override { return Put(std::make_shared<JsonData>()); }
    bool boolean(bool value) override { return Put(JsonData::Of(value)); }
    // The parser reports negative whole numbers here and the others through number_unsigned. The
    // value picks the type: -2147483648 still fits an int, while -2147483649 becomes a Long.
    bool number_integer(number_integer_t value) override {
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return Put(JsonData::Of(static_cast<int>(value)));
        return Put(JsonData::Of(static_cast<std::int64_t>(value)));
    }
    // Takes the smallest type that holds the value: 2147483647 is an Int, 2147483648 a Long, and
    // 9223372036854775808, one past the largest int64, a Double, which can lose low digits.
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max()))
            return Put(JsonData::Of(static_cast<int>(value)));
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return Put(JsonData::Of(static_cast<std::int64_t>(value)));
        return Put(JsonData::Of(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return Put(JsonData::Of(value)); }
    bool string(string_t& value) override { return Put(JsonData::Of(std::move(value))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return Open(JsonData::NewObject()); }
    // The key waits here until its value arrives. The next Put moves it into the object, and for a
    // nested container that happens in Open, before any inner key can overwrite it.
    bool key(string_t& value) override {
        key_ = std::move(value);
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return Open(JsonData::NewArray()); }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        return Fail(e.what());
    }

  private:
    // Attaches a finished scalar or a newly opened container to the innermost open container, or
    // makes it the root when nothing is open.
    bool Put(JsonNode node) {
        if (stack_.empty()) {
            root = std::move(node);
        } else if (stack_.back()->IsObject()) {
            // Set replaces the node of a key it already has, so {"a":1,"a":2} gives one member a,
            // holding 2, at the place of the first.
            stack_.back()->Set(std::move(key_), std::move(node));
        } else {
            stack_.back()->Add(std::move(node));
        }
        return true;
    }
    bool Open(JsonNode node) {
        // The check runs before the push, so 512 nested containers are accepted and the 513th is
        // refused.
        if (stack_.size() >= kMaxDepth) return Fail("nesting deeper than " + std::to_string(kMaxDepth));
        // The pointer is taken before Put moves the node away. The container is attached while
        // still empty and then filled through this pointer.
        JsonData* raw = node.get();
        Put(std::move(node));
        stack_.push_back(raw);
        return true;
    }
    // Returning false makes the parser stop. The first message is kept, so a later one cannot hide
    // the original cause.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    std::vector<JsonData*> stack_;
    std::string key_;
};

// Text that is not UTF-8 is written with replacement characters rather than refused.
void AppendScalar(std::string& out, const nlohmann::json& value) {
    // An indent of -1 gives compact output. Going through the library also supplies quotes and
    // escapes for strings, keeps 1.0 distinct from the integer 1, and turns NaN and infinities
    // into null, which JSON has no numbers for.
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Appends the node's text to `out`, recursing into children. `open` holds the containers on the
// path from the root to this node, not all those visited so far.
void Write(const JsonData& node, std::string& out, std::unordered_set<const JsonData*>& open) {
    switch (node.GetJsonType()) {
        case JsonType::None:
            out += "null";
            return;
        case JsonType::String:
            AppendScalar(out, node.GetString());
            return;
        case JsonType::Int:
            out += std::to_string(node.GetInt());
            return;
        case JsonType::Long:
            out += std::to_string(node.GetLong());
            return;
        case JsonType::Double:
            AppendScalar(out, node.GetDouble());
            return;
        case JsonType::Boolean:
            out += node.GetBoolean() ? "true" : "false";
            return;
        case JsonType::Object:
        case JsonType::Array:
            break;
    }
    // A failed insert means this container is already being written further up, so null is written
    // to break the cycle. This return must not erase the entry, which belongs to the outer call.
    if (!open.insert(&node).second) {
        out += "null";
        return;
    }
    if (node.IsObject()) {
        out += '{';
        bool first = true;
        for (const auto& [key, child] : node.Members()) {
            if (!first) out += ',';
            first = false;
            AppendScalar(out, key);
            out += ':';
            if (child)
                Write(*child, out, open);
            else
                out += "null";
        }
        out += '}';
    } else {
        out += '[';
        bool first = true;
        for (const JsonNode& child : node.Elements()) {
            if (!first) out += ',';
            first = false;
            if (child)
                Write(*child, out, open);
            else
                out += "null";
        }
        out += ']';
    }
    // Leaving the path again lets a node shared by two siblings be written in full both times;
    // without this the second would come out as null.
    open.erase(&node);
}

// Compares two trees node by node; `depth` counts the levels below the starting pair and ends the
// walk when it passes kMaxDepth.
bool Equal(const JsonData* a, const JsonData* b, std::size_t depth) {
    // Also covers two null pointers, and saves walking a subtree that both sides share. A null
    // pointer and a node of type None are not equal, because the next line rejects one-sided
    // nulls.
    if (a == b) return true;
    if (a == nullptr || b == nullptr || a->GetJsonType() != b->GetJsonType()) return false;
    if (depth > kMaxDepth) return false;  // only a cycle gets here
    switch (a->GetJsonType()) {
        case JsonType::None:
            return true;
        case JsonType::String:
            return a->GetString() == b->GetString();
        case JsonType::Int:
            return a->GetInt() == b->GetInt();
        case JsonType::Long:
            return a->GetLong() == b->GetLong();
        case JsonType::Double:
            return a->GetDouble() == b->GetDouble();
        case JsonType::Boolean:
            return a->GetBoolean() == b->GetBoolean();
        case JsonType::Object: {
            if (a->Count() != b->Count()) return false;
            for (std::size_t i = 0; i < a->Count(); ++i) {
                // Members are paired by position, so key order matters: {"a":1,"b":2} does not
                // equal {"b":2,"a":1}. The count check above keeps the index valid for both sides.
                const auto& ma = a->Members()[i];
                const auto& mb = b->Members()[i];
                if (ma.first != mb.first || !Equal(ma.second.get(), mb.second.get(), depth + 1)) return false;
            }
            return true;
        }
        case JsonType::Array: {
            if (a->Count() != b->Count()) return false;
            for (std::size_t i = 0; i < a->Count(); ++i)
                if (!Equal(a->Elements()[i].get(), b->Elements()[i].get(), depth + 1)) return false;
            return true;
        }
    }
    return false;
}

}  // namespace

// Returns string literals, so the result needs no freeing. A value outside the enum falls through
// to "None".
const char* ToString(JsonType type) {
    switch (type) {
        case JsonType::None:
            return "None";
        case JsonType::Object:
            return "Object";
        case JsonType::Array:
            return "Array";
        case JsonType::String:
            return "String";
        case JsonType::Int:
            return "Int";
        case JsonType::Long:
            return "Long";
        case JsonType::Double:
            return "Double";
        case JsonType::Boolean:
            return "Boolean";
    }
    return "None";
}

JsonData::~JsonData() {
    // Children held only here are moved out and emptied one level at a time.
    std::vector<JsonNode> pending;
    // Empties one container. A child with a use count of 1 is held by this parent alone and moves
    // to `pending`; for a shared child, clearing just gives up this parent's reference and its
    // other holders keep it intact.
    auto takeChildren = [&pending](JsonData& node) {
        if (auto* members = std::get_if<std::vector<Member>>(&node.value_)) {
            for (auto& m : *members)
                if (m.second && m.second.use_count() == 1) pending.push_back(std::move(m.second));
            members->clear();
        } else if (auto* elements = std::get_if<std::vector<JsonNode>>(&node.value_)) {
            for (auto& e : *elements)
                if (e && e.use_count() == 1) pending.push_back(std::move(e));
            elements->clear();
        }
    };
    takeChildren(*this);
    while (!pending.empty()) {
        // The node leaves the list before its children are added, since push_back may reallocate.
        // It is emptied before it dies at the end of the iteration, so its own destructor finds no
        // children and a long chain does not nest destructor calls.
        JsonNode node = std::move(pending.back());
        pending.pop_back();
        takeChildren(*node);
    }
}

// Most objects and arrays in data files are small: room for four saves the first regrowths.
JsonNode JsonData::NewObject() {
    auto node = std::make_shared<JsonData>();
    // Emplacing the vector sets the type at once, so an object without members is written as {}
    // and not as null.
    node->value_.emplace<std::vector<Member>>().reserve(4);
    return node;
}

JsonNode JsonData::NewArray() {
    auto node = std::make_shared<JsonData>();
    node->value_.emplace<std::vector<JsonNode>>().reserve(4);
    return node;
}

const std::vector<JsonData::Member>& JsonData::Members() const {
    const auto* members = std::get_if<std::vector<Member>>(&value_);
    return members ? *members : NoMembers();
}

// A parsed JSON null is a None node, so its key counts as present. A key set to a null JsonNode
// counts as absent.
bool JsonData::ContainsKey(std::string_view key) const {
    return Get(key) != nullptr;
}

// Scans the members in order, so the cost grows with the object's size. The result shares
// ownership, so the node survives even if it is later removed from this object.
JsonNode JsonData::Get(std::string_view key) const {
    for (const auto& [name, child] : Members())
        if (name == key) return child;
    return nullptr;
}

// A scalar or array is left unchanged and the child is dropped, without any report to the caller.
// Replacing a key keeps its position; a new key goes to the end.
void JsonData::Set(std::string key, JsonNode child) {
    if (GetJsonType() == JsonType::None) value_ = std::vector<Member>{};
    auto* members = std::get_if<std::vector<Member>>(&value_);
    if (members == nullptr) return;
    for (auto& m : *members) {
        if (m.first == key) {
            m.second = std::move(child);
            return;
        }
    }
    members->emplace_back(std::move(key), std::move(child));
}

// Erasing shifts the later members down, which keeps insertion order. One match is enough because
// Set never stores a key twice.
bool JsonData::Remove(std::string_view key) {
    auto* members = std::get_if<std::vector<Member>>(&value_);
    if (members == nullptr) return false;
    for (auto it = members->begin(); it != members->end(); ++it) {
        if (it->first == key) {
            members->erase(it);
            return true;
        }
    }
    return false;
}

const std::vector<JsonNode>& JsonData::Elements() const {
    const auto* elements = std::get_if<std::vector<JsonNode>>(&value_);
    return elements ? *elements : NoElements();
}

// The bounds check also covers nodes that are not arrays, because Elements() is then empty and no
// index is below 0.
JsonNode JsonData::At(std::size_t index) const {
    const auto& elements = Elements();
    return index < elements.size() ? elements[index] : nullptr;
}

// Adding to an object or a scalar does nothing. Null elements are accepted and written as null.
void JsonData::Add(JsonNode element) {
    if (GetJsonType() == JsonType::None) value_ = std::vector<JsonNode>{};
    if (auto* elements = std::get_if<std::vector<JsonNode>>(&value_)) elements->push_back(std::move(element));
}

// Returns false, changing nothing, for a node that is not an array or an index past the end. Later
// elements move down by one, so a loop that removes as it goes should run backwards or stay on the
// same index.
bool JsonData::RemoveAt(std::size_t index) {
    auto* elements = std::get_if<std::vector<JsonNode>>(&value_);
    if (elements == nullptr || index >= elements->size()) return false;
    elements->erase(elements->begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::size_t JsonData::Count() const {
    if (IsObject()) return Members().size();
    if (IsArray()) return Elements().size();
    return 0;
}

// Returns a reference, so a node that is not a string needs a lasting empty string to refer to.
const std::string& JsonData::GetString() const {
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&value_);
    return text ? *text : empty;
}
// No conversion between number types takes place: a Long holding 5 gives 0 here.
int JsonData::GetInt() const {
    const auto* v = std::get_if<int>(&value_);
    return v ? *v : 0;
}
// An Int node gives 0 too. Parsing turns 7 into an Int, so code expecting a Long must test IsInt()
// as well and read that case through GetInt().
std::int64_t JsonData::GetLong() const {
    const auto* v = std::get_if<std::int64_t>(&value_);
    return v ? *v : 0;
}
double JsonData::GetDouble() const {
    const auto* v = std::get_if<double>(&value_);
    return v ? *v : 0.0;
}
bool JsonData::GetBoolean() const {
    const auto* v = std::get_if<bool>(&value_);
    return v ? *v : false;
}

// Starts with an empty path set, so cycle detection covers this call alone and calls do not affect
// each other.
std::string JsonData::ToJson() const {
    std::string out;
    std::unordered_set<const JsonData*> open;
    Write(*this, out, open);
    return out;
}

// A string comes back bare, without quotes or escapes, so the result is not always valid JSON; use
// ToJson for that.
std::string JsonData::ToString() const {
    return IsString() ? GetString() : ToJson();
}

JsonNode JsonData::Parse(std::string_view text, std::string* error) {
    TreeBuilder builder;
    // Strict mode is on, so text after the first value, as in "1 2", is an error. Comments are not
    // accepted either.
    const bool ok =
        nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
    // A failed parse may have left a partial tree in `root`; it is discarded with the builder.
    // `error` is written on failure and left untouched on success.
    if (!ok || !builder.root) {
        if (error != nullptr) *error = builder.error.empty() ? "not a JSON value" : builder.error;
        return nullptr;
    }
    return builder.root;
}

bool JsonData::DeepEquals(const JsonData* a, const JsonData* b) {
    return Equal(a, b, 0);
}

}  // namespace platform
