/*
 * Exercises runtime type information through two registered classes, one derived from the other.
 * Each class lists its members in its Reflect function, and the tests then reach them by name
 * through StaticType(), reading and writing fields as JSON and invoking methods with JSON
 * arguments. Reading a field also takes a context, which supplies the current path and collects
 * complaints, so a test can compare exact error lines. The last test feeds methods arguments of
 * the wrong kind or size and checks what arrives.
 */
#include <gtest/gtest.h>

#include "platform/core/Reflection.h"

namespace velm::test {
namespace {

enum class Kind { Stone, Silver, Gold };

}  // namespace
}  // namespace velm::test

// The specialization has to sit outside velm::test and come before Entry, whose field list needs
// the names. Position ties a name to its enumerator, so reordering one list alone would make
// "Gold" read as another value.
template <>
struct platform::EnumNames<velm::test::Kind> {
    static constexpr const char* names[] = {"Stone", "Silver", "Gold"};
};

namespace velm::test {
namespace {

struct Entry {
    Kind _kind = Kind::Stone;
    float _value = 0;
    static void ReflectStruct(platform::StructBuilder<Entry>& s) {
        s.Field("_kind", &Entry::_kind).Field("_value", &Entry::_value);
    }
};

class Base : public platform::Object {
    VELM_OBJECT(Base, platform::Object)

  public:
    int _count = 0;
    std::vector<Entry> _entries;
    // Not listed in Reflect, like flagArgument, so AllFields() on Derived stays at three entries;
    // they only record what the methods received.
    std::string said;
    void Say(std::string text) { said = text; }
    void Bump() { ++_count; }
    void SetFlag(bool value) { flagArgument = value; }
    void SetCount(int value) { _count = value; }
    bool flagArgument = false;
};
void Base::Reflect(platform::TypeBuilder<Base>& type) {
    type.Field("_count", &Base::_count)
        .Field("_entries", &Base::_entries)
        .Method("Say", &Base::Say)
        .Method("Bump", &Base::Bump)
        .Method("SetFlag", &Base::SetFlag)
        .Method("SetCount", &Base::SetCount);
}
VELM_DEFINE_TYPE(Base, "Velm.Tests.Base")

class Derived : public Base {
    VELM_OBJECT(Derived, Base)

  public:
    bool _flag = false;
};
void Derived::Reflect(platform::TypeBuilder<Derived>& type) {
    type.Field("_flag", &Derived::_flag);
}
VELM_DEFINE_TYPE(Derived, "Velm.Tests.Derived")

class ErrorsContext final : public platform::FieldContext {
  public:
    std::vector<std::string> errors;
    void Error(const std::string& expected) override { errors.push_back(path() + ": " + expected); }
    platform::Object* Resolve(const nlohmann::json&, platform::Object* (*)(platform::Object&)) override {
        return nullptr;
    }
    platform::Object* Remap(platform::Object* o) override { return o; }
    nlohmann::json Describe(const platform::Object*) override { return nullptr; }
};

TEST(ReflectionTest, RegistryFindsBySimpleAndFullNameWithIsA) {
    auto& registry = platform::TypeRegistry::Instance();
    EXPECT_EQ(registry.Find("Derived"), &Derived::StaticType());
    EXPECT_EQ(registry.Find("Velm.Tests.Derived"), &Derived::StaticType());
    EXPECT_EQ(registry.Find("Nope"), nullptr);
    EXPECT_TRUE(Derived::StaticType().IsA(Base::StaticType()));
    EXPECT_TRUE(Derived::StaticType().IsA(platform::Object::StaticType()));
    EXPECT_FALSE(Base::StaticType().IsA(Derived::StaticType()));
    Derived d;
    EXPECT_TRUE(d.IsA(Base::StaticType()));
    EXPECT_EQ(&d.GetType(), &Derived::StaticType());
}

TEST(ReflectionTest, FieldsIncludeBasesFirstAndReadStructsListsAndEnumNames) {
    auto fields = Derived::StaticType().AllFields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->name, "_count");
    EXPECT_EQ(fields[2]->name, "_flag");
    Derived d;
    ErrorsContext context;
    // The second entry gives its kind as a number, 1, which must come out as Silver, and leaves
    // out _value. Writing goes the other way by name, so Gold returns as "Gold".
    nlohmann::json entries = nlohmann::json::parse(R"([{"_kind": "Gold", "_value": 2.5}, {"_kind": 1}])");
    Derived::StaticType().FindField("_entries")->read(d, entries, context);
    EXPECT_TRUE(context.errors.empty());
    ASSERT_EQ(d._entries.size(), 2u);
    EXPECT_EQ(d._entries[0]._kind, Kind::Gold);
    EXPECT_FLOAT_EQ(d._entries[0]._value, 2.5f);
    EXPECT_EQ(d._entries[1]._kind, Kind::Silver);
    EXPECT_EQ(Derived::StaticType().FindField("_entries")->write(d, context)[0]["_kind"], "Gold");
}

TEST(ReflectionTest, BadValuesAreReportedWithTheirPathAndLeaveTheField) {
    Derived d;
    d._count = 4;
    ErrorsContext context;
    // The caller sets the path of the field itself; the reader extends it while descending, so a
    // bad kind in the first entry is reported at fields._entries[0]._kind.
    context.path("fields._count");
    Derived::StaticType().FindField("_count")->read(d, "four", context);
    context.path("fields._entries");
    Derived::StaticType()
        .FindField("_entries")
        ->read(d, nlohmann::json::parse(R"([{"_kind": "Diamond"}])"), context);
    EXPECT_EQ(d._count, 4);
    ASSERT_EQ(context.errors.size(), 2u);
    EXPECT_EQ(context.errors[0], "fields._count: an integer");
    EXPECT_EQ(context.errors[1], "fields._entries[0]._kind: one of the enumeration's names");
}

TEST(ReflectionTest, MethodsCallableFromData) {
    Derived d;
    Derived::StaticType().FindMethod("Bump")->invoke(d, nullptr);
    Derived::StaticType().FindMethod("Say")->invoke(d, "hello");
    EXPECT_EQ(d._count, 1);
    EXPECT_EQ(d.said, "hello");
    EXPECT_EQ(Derived::StaticType().FindMethod("Nope"), nullptr);
}

TEST(ReflectionTest, MethodArgumentsOfAnyDataKindNeverThrowOrOverflow) {
    Derived d;
    const platform::MethodInfo* setFlag = Derived::StaticType().FindMethod("SetFlag");
    const platform::MethodInfo* setCount = Derived::StaticType().FindMethod("SetCount");
    struct Case {
        const platform::MethodInfo* method;
        nlohmann::json argument;
        bool flag;
        int count;
    };
    // Only the column belonging to the row's method is checked. Numbers with a fraction are cut,
    // so 2.9 gives 2, while values an int can't hold, such as 5000000000 against a maximum of
    // 2147483647, give 0 instead of wrapping. Text is not read as a flag: "yes" gives false.
    const Case cases[] = {
        {setFlag, 1, true, 0},         {setFlag, 0.0, false, 0},
        {setFlag, true, true, 0},      {setFlag, "yes", false, 0},
        {setCount, 7, false, 7},       {setCount, 2.9, false, 2},
        {setCount, true, false, 1},    {setCount, 1e30, false, 0},
        {setCount, -1e30, false, 0},   {setCount, 5000000000LL, false, 0},
        {setCount, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        // Both members start at values the row doesn't expect, so a call that silently did nothing
        // would fail the check instead of passing on a leftover from the row before.
        d.flagArgument = !c.flag;
        d._count = -99;
        EXPECT_NO_THROW(c.method->invoke(d, c.argument)) << c.argument.dump();
        if (c.method == setFlag)
            EXPECT_EQ(d.flagArgument, c.flag) << c.argument.dump();
        else
            EXPECT_EQ(d._count, c.count) << c.argument.dump();
    }
}

}  // namespace
}  // namespace velm::test
