/*
 * Checks how a textual path such as "list[2].name" is split into steps, edited, and then followed
 * through reflected objects. PathLeaf and PathRoot register named fields, and path steps are
 * looked up by those names. Some tests treat a path as text alone. The fixture tests resolve paths
 * against a small live graph to read and write values, and the type test resolves them against
 * type descriptions with no object at all.
 */
#include "framework/util/DataPath.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Reflection.h"
#include "platform/scene/FieldTraitsScene.h"
#include "tests/support/LogCapture.h"

namespace {

class PathLeaf : public platform::Object {
    VELM_OBJECT(PathLeaf, platform::Object)

  public:
    std::string name;
};
void PathLeaf::Reflect(platform::TypeBuilder<PathLeaf>& type) {
    type.Field("name", &PathLeaf::name);
}
VELM_DEFINE_TYPE(PathLeaf, "PathLeaf")

class PathRoot : public platform::Object {
    VELM_OBJECT(PathRoot, platform::Object)

  public:
    std::vector<platform::Ref<PathLeaf>> list;
    std::vector<int> numbers;
    // Left unset on next_, so "next.next.count" meets an empty reference before its last step.
    platform::Ref<PathRoot> next;
    int count = 0;
};
void PathRoot::Reflect(platform::TypeBuilder<PathRoot>& type) {
    type.Field("list", &PathRoot::list)
        .Field("numbers", &PathRoot::numbers)
        .Field("next", &PathRoot::next)
        .Field("count", &PathRoot::count);
}
VELM_DEFINE_TYPE(PathRoot, "PathRoot")

class DataPathGraph : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"zero", "one", "two"}) {
            leaves_.push_back(std::make_unique<PathLeaf>());
            leaves_.back()->name = name;
            root_.list.emplace_back(leaves_.back().get());
        }
        root_.numbers = {10, 20, 30};
        root_.next = platform::Ref<PathRoot>(&next_);
        next_.numbers = {1};
    }
    // Owns the leaves that root_.list points to. Declared before root_, it is destroyed after it,
    // and the heap allocations keep each leaf's address fixed while the vector grows.
    std::vector<std::unique_ptr<PathLeaf>> leaves_;
    PathRoot root_;
    PathRoot next_;
};

}  // namespace

TEST(DataPath, ParsesTextIntoNamedAndIndexSteps) {
    struct Case {
        const char* text;
        std::vector<std::string> elements;
        std::vector<std::optional<int>> indices;
        const char* fullPath;
    };
    // A step counts as an index because it reads as an int, not because it stood in brackets:
    // ".-4" comes back as "[-4]", while 99999999999 is too large for an int and stays a name.
    for (const Case& c : {
             Case{
                 "a.b[3].c", {"a", "b", "3", "c"}, {std::nullopt, std::nullopt, 3, std::nullopt}, "a.b[3].c"},
             Case{" list [ 2 ] . name ",
                  {"list", "2", "name"},
                  {std::nullopt, 2, std::nullopt},
                  "list[2].name"},
             // Empty parts are skipped.
             Case{"a..b.", {"a", "b"}, {std::nullopt, std::nullopt}, "a.b"},
             Case{"[1][2]", {"1", "2"}, {1, 2}, "[1][2]"},
             Case{"", {}, {}, ""},
             Case{"x.-4.99999999999",
                  {"x", "-4", "99999999999"},
                  {std::nullopt, -4, std::nullopt},
                  "x[-4].99999999999"},
         }) {
        DataPath path(c.text);
        EXPECT_EQ(path._pElements(), c.elements) << c.text;
        EXPECT_EQ(path._pIndices(), c.indices) << c.text;
        EXPECT_EQ(path._pFullPath(), c.fullPath) << c.text;
    }
}

TEST(DataPath, EditsKeepTheTextInStep) {
    DataPath path;
    EXPECT_TRUE(path._pIsEmpty());
    path.Add("list").Add(2).Add("name");
    EXPECT_EQ(path._pFullPath(), "list[2].name");
    // Unlike Add, which edits in place, + builds a new path and leaves its left operand alone.
    DataPath longer = path + "first" + 5;
    EXPECT_EQ(longer._pFullPath(), "list[2].name.first[5]");
    EXPECT_EQ(path._pFullPath(), "list[2].name");
    --longer;
    EXPECT_EQ(longer._pFullPath(), "list[2].name.first");
    // Only four steps remain, so the fifth RemoveLast meets an empty path and must do nothing.
    longer.RemoveLast().RemoveLast().RemoveLast().RemoveLast().RemoveLast();
    EXPECT_TRUE(longer._pIsEmpty());
    EXPECT_EQ(longer._pFullPath(), "");
    DataPath copy;
    copy.Copy(path);
    EXPECT_EQ(copy._pFullPath(), path._pFullPath());
    copy.Reset();
    EXPECT_TRUE(copy._pIsEmpty());
}

TEST(DataPath, SubpathChecksItsRange) {
    velm::test::LogCapture log;
    DataPath path("a.b[3].c");
    EXPECT_EQ(path.Subpath(1, 2)._pFullPath(), "b[3]");
    EXPECT_EQ(path.Subpath(0, 4)._pFullPath(), "a.b[3].c");
    // A start equal to the step count is valid for length 0: 4 + 0 stays within the four steps, so
    // nothing is logged.
    EXPECT_EQ(path.Subpath(4, 0)._pFullPath(), "");
    EXPECT_TRUE(log.Errors().empty());
    // The refused ranges are a negative start, 2 + 3 = 5 beyond four steps, a start past the end
    // even with length 0, and a negative length. Each logs one error.
    for (auto [start, length] : {std::pair{-1, 1}, std::pair{2, 3}, std::pair{5, 0}, std::pair{0, -1}})
        EXPECT_TRUE(path.Subpath(start, length)._pIsEmpty()) << start << "," << length;
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_EQ(log.Errors()[0], "[DataPath] Subpath(-1, 1) is outside 'a.b[3].c'");
}

TEST_F(DataPathGraph, GetValueFollowsMembersAndElements) {
    using DataPathExtensions::GetValue;
    EXPECT_EQ(GetValue(DataPath("list[2].name"), &root_), platform::Value(std::string("two")));
    EXPECT_EQ(GetValue(DataPath("numbers[1]"), &root_), platform::Value(20));
    EXPECT_EQ(GetValue(DataPath("next.numbers[0]"), &root_), platform::Value(1));
    // In order: an index past the three leaves, a negative index, an index into a plain int, an
    // unknown field, an unknown field on an existing leaf, and a step through an unset reference.
    for (const char* missing :
         {"list[3].name", "list[-1]", "count[0]", "absent", "list[1].absent", "next.next.count"})
        EXPECT_TRUE(GetValue(DataPath(missing), &root_).IsNone()) << missing;
}

TEST_F(DataPathGraph, SetValueWritesTheLastStepAndChangesNothingOnAMiss) {
    using DataPathExtensions::SetValue;
    EXPECT_TRUE(SetValue(DataPath("list[1].name"), &root_, platform::Value(std::string("uno"))));
    EXPECT_EQ(leaves_[1]->name, "uno");
    EXPECT_TRUE(SetValue(DataPath("numbers[2]"), &root_, platform::Value(33)));
    EXPECT_EQ(root_.numbers, (std::vector<int>{10, 20, 33}));
    EXPECT_TRUE(SetValue(DataPath("next.numbers[0]"), &root_, platform::Value(2)));
    EXPECT_EQ(next_.numbers, std::vector<int>{2});
    EXPECT_TRUE(SetValue(DataPath("count"), &root_, platform::Value(4)));
    EXPECT_EQ(root_.count, 4);
    // "numbers[3]" is one past the end and must be refused, not appended; the comparison after the
    // loop would show a grown list.
    for (const char* miss : {"list[1].absent", "absent", "numbers[3]", "list[9].name", "count[0]"})
        EXPECT_FALSE(SetValue(DataPath(miss), &root_, platform::Value(std::string("x")))) << miss;
    EXPECT_EQ(root_.numbers, (std::vector<int>{10, 20, 33}));
    EXPECT_EQ(leaves_[1]->name, "uno");
}

TEST(DataPathTypes, GetTypeWalksDeclaredTypes) {
    using DataPathExtensions::GetType;
    const platform::TypeInfo* root = &PathRoot::StaticType();
    // With no object there is no length to check, so an index just steps from the list type to its
    // element type.
    EXPECT_EQ(GetType(DataPath("list[0].name"), root)->name(), "string");
    EXPECT_EQ(GetType(DataPath("numbers"), root)->name(), "List<int>");
    EXPECT_EQ(GetType(DataPath("next.count"), root)->name(), "int");
    for (const char* none : {"count[0]", "absent", "list.name", "[0]"})
        EXPECT_EQ(GetType(DataPath(none), root), nullptr) << none;
}
