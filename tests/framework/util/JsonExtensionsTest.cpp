/*
 * Checks the JSON tree and the helpers built on it: parsing and writing, typed lookups and
 * conversions, merging, removal, and streamed output. Nodes are held by shared pointer, so a test
 * tells a shared child from a copied one by comparing pointers: AddChildren shares, while
 * MergeJsonObjects copies. Failures come back as an empty node, false or a default, and loading
 * and the shared writer also log an error, which the fixture's log capture collects. BeginJson and
 * EndJson work on one shared writer and must be called in pairs; SafeToJson needs that writer to
 * be closed.
 */
#include "framework/util/JsonExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/StaticReset.h"
#include "platform/data/AssetsFolder.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::JsonData;
using platform::JsonNode;
using platform::JsonType;

class JsonExtensions : public ::testing::Test {
  protected:
    // Clears the platform's static state so that what one test leaves behind does not reach the
    // next.
    void TearDown() override { platform::StaticReset::ResetAll(); }
    static JsonNode Parse(const std::string& text) { return JsonData::Parse(text); }
    velm::test::LogCapture log_;
};

TEST_F(JsonExtensions, EveryAssetFileRoundTripsToAnEqualTree) {
    // Counted so that a folder with no JSON files fails the test instead of passing it without a
    // check.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::AssetsFolder::Root())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        JsonNode first = JsonData::Parse(text.str(), &error);
        // Must be fatal, because the next statement uses the node.
        ASSERT_TRUE(first) << entry.path() << ": " << error;
        const std::string written = first->ToJson();
        JsonNode second = JsonData::Parse(written);
        ASSERT_TRUE(second) << entry.path();
        // The first text may have its own spacing, so it is not compared. Equal trees show that
        // nothing was lost, and equal second output shows that writing is stable.
        EXPECT_TRUE(JsonData::DeepEquals(first.get(), second.get())) << entry.path();
        EXPECT_EQ(second->ToJson(), written) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST_F(JsonExtensions, NodesKeepTypesOrderAndIdentity) {
    // The number's form picks its type: 4294967296 is 2^32 and too big for a 32-bit int, so it
    // becomes Long, and 1.0 stays Double because of its decimal point. Members keep the order of
    // the text, not that of the alphabet.
    JsonNode root = Parse(R"({"z":1,"a":4294967296,"m":1.0,"s":"x","b":true,"n":null,"l":[1,2]})");
    ASSERT_TRUE(root);
    std::vector<std::string> keys;
    std::vector<JsonType> types;
    for (const auto& [key, child] : root->Members()) {
        keys.push_back(key);
        types.push_back(child->GetJsonType());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "s", "b", "n", "l"}));
    EXPECT_EQ(types, (std::vector<JsonType>{JsonType::Int, JsonType::Long, JsonType::Double, JsonType::String,
                                            JsonType::Boolean, JsonType::None, JsonType::Array}));
    EXPECT_EQ(root->ToJson(), R"({"z":1,"a":4294967296,"m":1.0,"s":"x","b":true,"n":null,"l":[1,2]})");
    // Equality includes the type, so the whole number 1 and the double 1.0 are different trees.
    EXPECT_FALSE(JsonData::DeepEquals(Parse("1").get(), Parse("1.0").get()));
}

TEST_F(JsonExtensions, ASharedChildIsWrittenOncePerParent) {
    JsonNode shared = Parse(R"({"v":1})");
    JsonNode a = JsonData::NewObject();
    JsonNode b = JsonData::NewArray();
    a->Set("x", shared);
    b->Add(shared);
    JsonNode root = JsonData::NewObject();
    root->Set("a", a);
    root->Set("b", b);
    EXPECT_EQ(root->ToJson(), R"({"a":{"x":{"v":1}},"b":[{"v":1}]})");
    // Both parents hold the same node, so a change made through this pointer shows up under each
    // of them.
    shared->Set("v", JsonData::Of(2));
    EXPECT_EQ(Extensions::JsonAtPath(root, "a/x.v")->GetInt(), 2);
    EXPECT_EQ(b->At(0), a->Get("x"));
    // A node inside itself is written as null instead of without end.
    a->Set("self", a);
    EXPECT_EQ(a->ToJson(), R"({"x":{"v":2},"self":null})");
    // Breaks the cycle. A node that holds a shared pointer to itself would keep itself alive after
    // the test.
    a->Remove("self");
}

TEST_F(JsonExtensions, MalformedTextGivesNoneAndOneErrorLine) {
    // The cases cover text that stops early, a missing value, a trailing comma, a cut keyword, a
    // second top-level value and a byte that is not valid UTF-8.
    for (const char* text : {"{", "{\"a\":}", "[1,]", "tru", "1 2", "\"\xff\""}) {
        log_.Clear();
        EXPECT_FALSE(Extensions::LoadJson(text)) << text;
        ASSERT_EQ(log_.Errors().size(), 1u) << text;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(log_.Errors()[0].rfind("[JsonExtensions] LoadJson: ", 0), 0u) << log_.Errors()[0];
    }
    log_.Clear();
    // Empty text gives no node either, but it does not count as an error.
    EXPECT_FALSE(Extensions::LoadJson(""));
    EXPECT_TRUE(log_.Errors().empty());
    // The brackets balance, so it is the depth that must be refused, without using up the call
    // stack.
    std::string deep(100000, '[');
    EXPECT_FALSE(Extensions::LoadJson(deep + std::string(100000, ']')));
}

TEST_F(JsonExtensions, LookupsByKeyTypeAndPath) {
    JsonNode root = Parse(R"({"a":{"b":{"c":7}},"s":"t","d":2.5,"f":false,"i":3})");
    // A dot and a slash both separate the steps of a path, even when mixed.
    EXPECT_EQ(Extensions::JsonAtPath(root, "a.b/c")->GetInt(), 7);
    EXPECT_FALSE(Extensions::JsonAtPath(root, "a/x/c"));
    EXPECT_FALSE(Extensions::TryGet(root, "s", JsonType::Int));
    EXPECT_TRUE(Extensions::TryGet(root, "s", JsonType::String));
    EXPECT_FALSE(Extensions::TryGet(nullptr, "s"));
    EXPECT_EQ(Extensions::TryGetString(root, "s", "-"), "t");
    // These lookups do not convert. A number is no string and 2.5 is no int, so the caller's
    // default comes back; the TryGet...Value functions in the next test do convert.
    EXPECT_EQ(Extensions::TryGetString(root, "i", "-"), "-");
    EXPECT_EQ(Extensions::TryGetInt(root, "d", 9), 9);
    EXPECT_EQ(Extensions::TryGetInt(root, "i", 9), 3);
    EXPECT_EQ(Extensions::TryGetDouble(root, "d", 0), 2.5);
    // The default is true, so this shows that a stored false is not taken for a missing key.
    EXPECT_EQ(Extensions::TryGetBool(root, "f", true), false);
}

TEST_F(JsonExtensions, TypedReadsConvertWithinRange) {
    // The flag ok is for the 32-bit read and okLong for the 64-bit one. On failure value is 0,
    // because a failed read clears its output.
    struct IntCase {
        const char* json;
        bool ok;
        std::int64_t value;  // for the 64-bit read
        bool okLong;
    };
    // 2^63 = 9223372036854775808 as a double does not fit; -2^63 does.
    const std::vector<IntCase> cases{
        {"3.9", true, 3, true},
        {"-3.9", true, -3, true},
        {"1099511627776", false, 1099511627776, true},
        {"2147483648.0", false, 2147483648, true},
        {"9223372036854775808.0", false, 0, false},
        {"-9223372036854775808.0", false, INT64_MIN, true},
        {"\"42\"", true, 42, true},
        {"\"4x\"", false, 0, false},
        {"true", true, 1, true},
        {"{}", false, 0, false},
    };
    for (const IntCase& c : cases) {
        JsonNode node = Parse(c.json);
        int i = 99;
        EXPECT_EQ(Extensions::TryGetIntValue(node, i), c.ok) << c.json;
        // The output started at 99, so a 0 here shows that failure overwrites it.
        if (!c.ok) {
            EXPECT_EQ(i, 0) << c.json;
        }
        std::int64_t l = 99;
        EXPECT_EQ(Extensions::TryGetLongValue(node, l), c.okLong) << c.json;
        EXPECT_EQ(l, c.value) << c.json;
    }
    int i = 5;
    // Switching off the first flag refuses a double, and switching off the third refuses a
    // boolean.
    EXPECT_FALSE(Extensions::TryGetIntValue(Parse("3.9"), i, false));
    EXPECT_FALSE(Extensions::TryGetIntValue(Parse("true"), i, true, true, false));

    bool b = false;
    // Text is matched without regard to case, and text holding a number is true unless the number
    // is 0. The value 5000000000 shows that this number may exceed 32 bits.
    EXPECT_TRUE(Extensions::TryGetBoolValue(Parse("\"TRUE\""), b) && b);
    EXPECT_TRUE(Extensions::TryGetBoolValue(Parse("\"0\""), b) && !b);
    EXPECT_TRUE(Extensions::TryGetBoolValue(Parse("\"5000000000\""), b) && b);
    // With the second flag off, numbers are refused both as text and as plain values.
    EXPECT_FALSE(Extensions::TryGetBoolValue(Parse("\"0\""), b, true, false));
    EXPECT_TRUE(Extensions::TryGetBoolValue(Parse("2"), b) && b);
    EXPECT_FALSE(Extensions::TryGetBoolValue(Parse("2"), b, true, false));

    float f = 1;
    // This is the largest finite float. The 3.5e38 below is a valid double but lies beyond it, so
    // the read fails and clears f.
    EXPECT_TRUE(Extensions::TryGetFloatValue(Parse("3.4028234663852886e38"), f));
    EXPECT_FALSE(Extensions::TryGetFloatValue(Parse("3.5e38"), f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(Extensions::TryGetFloatValue(Parse("\"1.5\""), f) && f == 1.5f);
    double d = 0;
    EXPECT_TRUE(Extensions::TryGetDoubleValue(Parse("7"), d) && d == 7.0);
    EXPECT_FALSE(Extensions::TryGetDoubleValue(Parse("\"7\""), d, false));

    std::string s = "x";
    // A number is not turned into a string unless the last flag asks for it, and the refusal
    // empties s.
    EXPECT_FALSE(Extensions::TryGetStringValue(Parse("1.5"), s));
    EXPECT_EQ(s, "");
    EXPECT_TRUE(Extensions::TryGetStringValue(Parse("1.5"), s, true));
    EXPECT_EQ(s, "1.5");
    JsonNode parent = Parse(R"({"k":"12"})");
    // The child forms find the key first and then convert as above, so the text "12" reads as 12.
    // A missing key and a parent without keys both fail.
    EXPECT_TRUE(Extensions::TryGetIntChildValue(parent, "k", i) && i == 12);
    EXPECT_FALSE(Extensions::TryGetIntChildValue(parent, "nope", i));
    EXPECT_FALSE(Extensions::TryGetIntChildValue(Parse("[1]"), "k", i));
}

TEST_F(JsonExtensions, MergingCopiesAndLeavesTheInputsAlone) {
    JsonNode a = Parse(R"({"x":{"a":1},"y":2})");
    JsonNode b = Parse(R"({"x":{"b":3},"y":{"z":4}})");
    // Where both sides hold an object, as under x, the members are merged. Otherwise the second
    // input wins, so the number under y gives way to an object.
    JsonNode merged = Extensions::MergeJsonObjects(a, b);
    EXPECT_EQ(merged->ToJson(), R"({"x":{"a":1,"b":3},"y":{"z":4}})");
    EXPECT_EQ(a->ToJson(), R"({"x":{"a":1},"y":2})");
    EXPECT_EQ(b->ToJson(), R"({"x":{"b":3},"y":{"z":4}})");
    // The result has its own copy, so editing it later cannot change an input.
    EXPECT_NE(merged->Get("y"), b->Get("y"));
    // An input that is null or not an object counts as an empty one.
    EXPECT_EQ(Extensions::MergeJsonObjects(Parse("1"), b)->ToJson(), b->ToJson());
    EXPECT_EQ(Extensions::MergeJsonObjects(nullptr, Parse("[]"))->ToJson(), "{}");
    EXPECT_FALSE(Extensions::MergeJsonObjectChildren(a, Parse("[]")));
    // Into itself: the result is the same tree, and the walk ends.
    JsonNode self = Parse(R"({"p":{"q":1},"r":[1]})");
    EXPECT_TRUE(Extensions::MergeJsonObjectChildren(self, self));
    EXPECT_EQ(self->ToJson(), R"({"p":{"q":1},"r":[1]})");
    // A node of type None is still a node and gets a copy of its own, unlike a null pointer, which
    // copies to null.
    JsonNode none = std::make_shared<JsonData>();
    JsonNode copy = Extensions::DeepCopyJson(none);
    EXPECT_NE(copy, none);
    EXPECT_EQ(copy->GetJsonType(), JsonType::None);
    EXPECT_FALSE(Extensions::DeepCopyJson(nullptr));
}

TEST_F(JsonExtensions, ChildrenAreSharedEnumeratedAndRemovedByIdentity) {
    JsonNode root = Parse(R"({"a":1,"b":[2]})");
    JsonNode data = JsonData::NewObject();
    Extensions::AddChildren(data, root);
    EXPECT_EQ(data->Get("b"), root->Get("b"));
    std::string seen;
    Extensions::Enumerate(
        data, [&](const std::string& key, const JsonNode& child) { seen += key + child->ToJson(); });
    EXPECT_EQ(seen, "a1b[2]");
    // The two elements have equal values, so only a comparison by pointer can remove the second
    // and leave the first.
    JsonNode list = Parse("[1,1]");
    JsonNode second = list->At(1);
    EXPECT_TRUE(Extensions::TryRemove(list, second));
    EXPECT_EQ(list->Count(), 1u);
    EXPECT_NE(list->At(0), second);
    EXPECT_FALSE(Extensions::TryRemove(list, second));
    // The node comes from root, yet it is found in data because AddChildren shared it.
    EXPECT_TRUE(Extensions::TryRemove(data, root->Get("a")));
    EXPECT_TRUE(Extensions::TryRemove(data, "b"));
    EXPECT_FALSE(Extensions::TryRemove(data, "b"));
    EXPECT_EQ(data->Count(), 0u);
}

TEST_F(JsonExtensions, TheSharedWriterOpensOnceAtATime) {
    // Members can be written at once and the result is a full object, so the object is already
    // open here and EndJson closes it.
    platform::JsonWriter* writer = Extensions::BeginJson(true, true);
    ASSERT_NE(writer, nullptr);
    Extensions::WriteValue(*writer, "b", true);
    // This is 2^64 - 1, which would come out negative if it passed through a signed 64-bit value.
    Extensions::WriteValue(*writer, "u", std::uint64_t{18446744073709551615u});
    Extensions::WriteValue(*writer, "o", platform::Value(2.5f));
    Extensions::WriteValue(*writer, "t", platform::Value("x"));
    Extensions::WriteArray(*writer, "s", std::vector<std::string>{"p", "q"});
    // The elements of a vector of bool are proxies, not real bool references, and the writer has
    // to cope with them.
    Extensions::WriteList(*writer, "l", std::vector<bool>{true});
    // A second start is refused with null and leaves the text written so far as it is.
    EXPECT_EQ(Extensions::BeginJson(), nullptr);
    std::vector<std::string> reported;
    // SafeToJson needs the same writer. It reports the clash to its callback and also causes the
    // second BeginJson error expected below.
    EXPECT_EQ(Extensions::SafeToJson(Parse("1"), [&](const std::string& m) { reported.push_back(m); }), "");
    EXPECT_EQ(reported, (std::vector<std::string>{"Cannot write json"}));
    EXPECT_EQ(Extensions::EndJson(),
              R"({"b":true,"u":18446744073709551615,"o":2.5,"t":"x","s":["p","q"],"l":[true]})");
    EXPECT_EQ(Extensions::EndJson(), std::nullopt);
    EXPECT_EQ(log_.Errors(),
              (std::vector<std::string>{"[JsonExtensions] BeginJson: need to EndJson() first!",
                                        "[JsonExtensions] BeginJson: need to EndJson() first!",
                                        "[JsonExtensions] EndJson: need to BeginJson() first!"}));
}

TEST_F(JsonExtensions, WritingATreeReportsTheFirstProblem) {
    struct Case {
        JsonNode tree;
        const char* message;
    };
    // A null pointer stored as a child is not the same as a JSON null, which is a node of type
    // None. Each has its own message.
    JsonNode nullValue = JsonData::NewObject();
    nullValue->Set("k", nullptr);
    JsonNode nullElement = JsonData::NewArray();
    nullElement->Add(nullptr);
    JsonNode noneInside = Parse(R"({"a":[1,null]})");
    for (const Case& c : {Case{nullptr, "Null JsonData"}, Case{nullValue, "Null or invalid object value"},
                          Case{nullElement, "Null array element"}, Case{noneInside, "Invalid JsonData"}}) {
        std::vector<std::string> messages;
        platform::JsonWriter writer(false, true);
        // Returning false stops the walk, which is why one message is expected.
        EXPECT_FALSE(Extensions::WriteJsonData(writer, c.tree, [&](const JsonNode&, const std::string& m) {
            messages.push_back(m);
            return false;
        }));
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        messages.clear();
        if (c.tree) {
            // The same first problem is reported here, followed by one line for the whole write,
            // and the partial text is thrown away.
            EXPECT_EQ(Extensions::SafeToJson(c.tree, [&](const std::string& m) { messages.push_back(m); }),
                      "");
            EXPECT_EQ(messages, (std::vector<std::string>{c.message, "Failed to write json"}));
        }
    }
    platform::JsonWriter writer(false, true);
    // A callback that returns true accepts the problem, so the write counts as a success.
    EXPECT_TRUE(
        Extensions::WriteJsonData(writer, nullptr, [](const JsonNode&, const std::string&) { return true; }));
    EXPECT_EQ(Extensions::SafeToJson(Parse(R"({"a":[1,"x"]})")), R"({"a":[1,"x"]})");
}

TEST_F(JsonExtensions, PrettyAndDebugForms) {
    JsonNode tree = Parse(R"({"a":[1,{}],"b":"c"})");
    EXPECT_EQ(Extensions::PrettyPrint(tree),
              "{\n    \"a\": [\n        1,\n        {}\n    ],\n    \"b\": \"c\"\n}");
    // The debug form prints the type of each node instead of its value.
    EXPECT_EQ(Extensions::ToDebug(tree, "T"),
              "T:\n        Object\n         Array\n           Int\n        Object\n        String\n");
}

}  // namespace
