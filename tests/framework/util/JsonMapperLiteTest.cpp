/*
 * Feeds text through a JsonReader into JsonMapperLite and checks the tree that comes out. It
 * treats nulls differently from a plain parse: a null object member becomes the text "Null", while
 * a null array element is dropped. A top-level scalar and malformed text give no node and log one
 * error.
 */
#include "framework/util/JsonMapperLite.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

using platform::JsonNode;
using platform::JsonReader;
using velm::test::LogCapture;

namespace {

JsonNode Map(const std::string& text) {
    JsonReader reader(text);
    return JsonMapperLite::ToObject(reader);
}

// A missing node becomes the word none, so cases with and without a result fit in one table.
std::string MapToJson(const std::string& text) {
    JsonNode node = Map(text);
    return node ? node->ToJson() : "none";
}

}  // namespace

TEST(JsonMapperLite, BuildsTreesAndTurnsNullsIntoTextOrDropsThem) {
    struct Case {
        const char* json;
        const char* expected;
    };
    for (const Case& c : {
             Case{R"({"a":null,"b":[1,null,2]})", R"({"a":"Null","b":[1,2]})"},
             Case{R"({"i":1,"l":5000000000,"d":1.5,"s":"x","t":true,"o":{"k":false}})",
                  R"({"i":1,"l":5000000000,"d":1.5,"s":"x","t":true,"o":{"k":false}})"},
             Case{R"([{"a":1},[2],3])", R"([{"a":1},[2],3])"},
             // Nothing read from an object member: none.
             Case{"[1,2,3]", "none"},
             Case{"{}", "none"},
             Case{R"([{}, []])", "none"},
         }) {
        EXPECT_EQ(MapToJson(c.json), c.expected) << c.json;
    }
}

TEST(JsonMapperLite, KeepsTheLongTypeOfBigWholeNumbers) {
    JsonNode node = Map(R"({"small":7,"big":5000000000})");
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->Get("small")->IsInt());
    // 5000000000 does not fit in 32 bits, so it has to be kept as Long.
    EXPECT_TRUE(node->Get("big")->IsLong());
}

TEST(JsonMapperLite, ReportsATopLevelScalarAndMalformedText) {
    LogCapture log;
    EXPECT_EQ(Map("42"), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unexpected Token when reading JSONData"});
    log.Clear();
    EXPECT_EQ(Map(R"({"a":1,)"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("JsonMapperLite: ", 0), 0u);
}

TEST(JsonMapperLite, LogsEveryTokenWhenDebugging) {
    LogCapture log;
    JsonMapperLite::DO_DEBUG = true;
    Map(R"({"a":1})");
    // The flag is static, so if it stayed on, later tests in the same run would log their tokens
    // too.
    JsonMapperLite::DO_DEBUG = false;
    EXPECT_EQ(log.Infos(),
              (std::vector<std::string>{"JsonMapperLite: ObjectStart ", "JsonMapperLite: PropertyName a",
                                        "JsonMapperLite: Int 1", "JsonMapperLite: ObjectEnd "}));
    // Set by the member "a" and still readable after the call.
    EXPECT_TRUE(JsonMapperLite::_loadedAnything);
}
