// Data files written to break the loaders: deep nesting, broken templates used many times,
// syntax errors. Each must give one clear line naming the faulty file, never a crash.

#include <gtest/gtest.h>

#include <string>

#include "platform/data/JsonText.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "tests/support/TempAssetsFixture.h"

namespace velm::test {
namespace {

using platform::JsonText::MAX_DEPTH;

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// An object whose children nest `depth` levels: each level adds "{" and "[".
std::string NestedChildren(int levels) {
    return R"({ "objects": [ )" + Repeat(R"({ "name": "n", "children": [ )", levels) +
           R"({ "name": "leaf" })" + Repeat(" ] }", levels) + " ] }";
}

using HostileDataTest = TempAssetsFixture;

struct DeepCase {
    const char* name;
    std::string text;
};

TEST_F(HostileDataTest, NestingBeyondTheLimitIsRefusedWithOneLineBeforeAnythingRecurses) {
    // Each case crashed (stack overflow in the reader, in json::dump, in copying) before the limit.
    const DeepCase cases[] = {
        {"Children", NestedChildren(5000)},
        {"TypeArray", R"({ "objects": [ { "name": "A", "components": [ { "type": )" + Repeat("[", 30000) +
                          Repeat("]", 30000) + " } ] } ] }"},
        {"FieldValue",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "Transform", "fields": { "x": )" +
             Repeat("{\"a\":", 30000) + "1" + Repeat("}", 30000) + " } } ] } ] }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        Write("scenes/Deep.json", c.text);
        auto result = platform::SceneFile::Load("Deep");
        EXPECT_FALSE(result.ok());
        ASSERT_EQ(log_.Errors().size(), 1u);
        const std::string line = log_.Errors()[0];
        EXPECT_NE(line.find("Deep.json: line 1, column "), std::string::npos) << line;
        EXPECT_NE(line.find("nested at most 256 levels"), std::string::npos) << line;
        EXPECT_LT(line.size(), 300u) << "the error never quotes unbounded input";
    }
}

TEST_F(HostileDataTest, NestingUpToTheLimitStillLoads) {
    // Each level of children is an object inside an array: 2 levels, plus the scene's own 2.
    const int levels = (MAX_DEPTH - 4) / 2;
    Write("scenes/Deep.json", NestedChildren(levels));
    auto result = platform::SceneFile::Load("Deep");
    EXPECT_TRUE(result.ok()) << result.Summary();
}

TEST(JsonTextTest, DepthScanIgnoresBracketsInStringsAndSyntaxErrorsGiveLineAndColumn) {
    EXPECT_FALSE(platform::JsonText::FindTooDeep(R"(["[[[[", "\"[[["])", 2));
    EXPECT_EQ(platform::JsonText::FindTooDeep("[[ [", 2), 3u);
    platform::DataErrors errors;
    EXPECT_FALSE(platform::JsonText::Parse("{\n  \"a\": 1,\n  \"b\": tru\n}", "f.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "line 3, column 11") << errors[0].ToString();
    errors.clear();
    const std::string longLiteral = "[\"" + std::string(100000, 'x');  // never closed
    EXPECT_FALSE(platform::JsonText::Parse(longLiteral, "f.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].ToString().size(), 200u) << errors[0].ToString();
}

TEST_F(HostileDataTest, ABrokenTemplateIsBlamedOnceByItsOwnPathHoweverOftenItIsUsed) {
    Write("templates/Chunk.json", R"({ "name": 5 })");
    std::string objects;
    for (int i = 0; i < 50; ++i)
        objects += std::string(i > 0 ? ", " : "") + R"({ "template": "Chunk" })";
    Write("scenes/Level.json", R"({ "objects": [ )" + objects + " ] }");

    auto result = platform::SceneFile::Load("Level");
    EXPECT_FALSE(result.ok());
    ASSERT_EQ(log_.Errors().size(), 1u);
    const std::string line = log_.Errors()[0];
    EXPECT_EQ(line.rfind((root_ / "templates" / "Chunk.json").string() + ": .name: expected a string", 0), 0u)
        << line;
    // The template's one error, then one per instance that could not be made.
    EXPECT_NE(line.find("(and 50 more errors)"), std::string::npos) << line;

    // Remembered: a later use neither reloads nor reports it again on its own.
    log_.Clear();
    EXPECT_EQ(platform::Resources::LoadTemplate("Chunk"), nullptr);
    EXPECT_TRUE(log_.Errors().empty());
    ASSERT_FALSE(platform::Resources::lastErrors().empty());
    EXPECT_EQ(platform::Resources::lastErrors()[0].path, ".name");
}

TEST_F(HostileDataTest, LoadingATemplateDirectlyReportsItsErrorsOnOneLine) {
    Write("templates/Bad.json", R"({ "name": 5, "active": 3 })");
    EXPECT_EQ(platform::Resources::LoadTemplate("Bad"), nullptr);
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find("(and 1 more error)"), std::string::npos) << log_.Errors()[0];
}

}  // namespace
}  // namespace velm::test
