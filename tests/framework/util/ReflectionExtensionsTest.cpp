/*
 * Exercises lookup, typed reads and writes, list access and method calls on members described at
 * run time, and an attribute that takes its strings from a named static method. Shape and Derived
 * register their members in Reflect, and the helpers then find them by name through the type
 * information. Refused assignments and calls are logged and answered with false or None, so the
 * tests compare both the result and the captured messages. The attribute differs: its constructor
 * throws.
 */
#include "framework/util/ReflectionExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/util/StringSetAttribute.h"
#include "platform/core/Reflection.h"
#include "platform/scene/FieldTraitsScene.h"
#include "tests/support/LogCapture.h"

namespace {

// Base type of the test pair. Its members cover a plain field, a typed list, a list of untyped
// values behind accessors, an object reference, and static methods of one valid and two invalid
// shapes for the attribute.
class Shape : public platform::Object {
    VELM_OBJECT(Shape, platform::Object)

  public:
    int _count = 0;
    std::vector<int> _sizes;
    std::vector<platform::Value> _anything;
    std::vector<platform::Value> anything() const { return _anything; }
    void anything(std::vector<platform::Value> value) { _anything = std::move(value); }
    platform::Ref<Shape> _next;
    static std::vector<std::string> Names() { return {"a", "b"}; }
    static int NotStrings() { return 1; }
    static std::vector<std::string> WithArgument(int) { return {}; }
};
// The property on _anything names its value type because anything is overloaded for reading and
// writing, and the address of an overload set gives the compiler no single type to deduce.
void Shape::Reflect(platform::TypeBuilder<Shape>& type) {
    type.Field("_count", &Shape::_count)
        .Field("_sizes", &Shape::_sizes)
        .Property<std::vector<platform::Value>>("_anything", &Shape::anything, &Shape::anything)
        .Field("_next", &Shape::_next)
        .StaticMethod("Names", &Shape::Names)
        .StaticMethod("NotStrings", &Shape::NotStrings)
        .StaticMethod("WithArgument", &Shape::WithArgument);
}
VELM_DEFINE_TYPE(Shape, "Shape")

class Derived : public Shape {
    VELM_OBJECT(Derived, Shape)

  public:
    float _count = 0;  // hides the base's field: the base declaration wins a lookup
    std::string label() const { return label_; }
    void label(std::string value) { label_ = std::move(value); }
    int area() const { return 12; }
    int Scale(int by) const { return 12 * by; }

  private:
    std::string label_;
};
// _count is registered a second time with type float where Shape has int, so the type of a
// lookup's result tells which declaration was found. _pArea gets a getter and no setter, which
// makes it read-only.
void Derived::Reflect(platform::TypeBuilder<Derived>& type) {
    type.Field("_count", &Derived::_count)
        .Property<std::string>("_pLabel", &Derived::label, &Derived::label)
        .Property("_pArea", &Derived::area)
        .Method("Scale", &Derived::Scale);
}
VELM_DEFINE_TYPE(Derived, "Derived")

using platform::Value;
using platform::ValueTypeOf;

// GoogleTest builds a new fixture for each test, so the object and the captured log start fresh
// and no test depends on what another assigned.
class ReflectionExtensions : public ::testing::Test {
  protected:
    Derived derived_;
    velm::test::LogCapture log_;
};

TEST_F(ReflectionExtensions, LookupsFindTheMostBasicDeclarationAndProperties) {
    const platform::TypeInfo* type = &Derived::StaticType();
    ASSERT_NE(Extensions::GetFieldInfo(type, "_count"), nullptr);
    EXPECT_EQ(Extensions::GetFieldInfo(type, "_count")->valueType, &ValueTypeOf<int>());
    // Asking for static members leaves out the instance field, although the name matches.
    EXPECT_EQ(Extensions::GetFieldInfo(type, "_count", Extensions::BindingFlags::Static), nullptr);
    EXPECT_EQ(Extensions::GetFieldOrPropertyType(type, "_pLabel"), &ValueTypeOf<std::string>());
    EXPECT_TRUE(Extensions::HasFieldOrProperty(type, "_pArea", &ValueTypeOf<int>()));
    // The member's type has to match exactly; an int property does not count as a float one.
    EXPECT_FALSE(Extensions::HasFieldOrProperty(type, "_pArea", &ValueTypeOf<float>()));
    // A null type switches the type check off, so the name alone decides.
    EXPECT_TRUE(Extensions::HasFieldOrProperty(&derived_, "_sizes", nullptr));
    // The predicate has the last word: _count exists, but a filter that rejects it makes the
    // answer false.
    EXPECT_FALSE(Extensions::HasFieldOrProperty(&derived_, "_count",
                                                [](const platform::FieldInfo&) { return false; }, {}));
    EXPECT_TRUE(Extensions::Is(type, &Shape::StaticType()));
    EXPECT_TRUE(Extensions::Is(type, &platform::Object::StaticType()));
    // The relation is strict: a type is not reported as being itself, only as being one of its
    // bases.
    EXPECT_FALSE(Extensions::Is(type, type));
    EXPECT_FALSE(Extensions::Is(&Shape::StaticType(), type));
}

TEST_F(ReflectionExtensions, MissingMembersLogOnlyWhenAsked) {
    // The object's name ends up in the messages below, while a lookup on a bare type reports the
    // type's name instead.
    derived_.name("d");
    EXPECT_TRUE(Extensions::GetFieldOrProperty(&derived_, "nope", false).IsNone());
    EXPECT_TRUE(log_.Errors().empty());
    EXPECT_TRUE(Extensions::GetFieldOrProperty(&derived_, "nope").IsNone());
    EXPECT_EQ(Extensions::GetFieldOrPropertyType(&Derived::StaticType(), "nope"), nullptr);
    EXPECT_FALSE(Extensions::SetFieldOrProperty(&derived_, "nope", 1));
    EXPECT_EQ(log_.Errors(), (std::vector<std::string>{"Property \"nope\" not found on d!",
                                                       "Property \"nope\" not found on type Derived!",
                                                       "Property \"nope\" not found on d!"}));
}

TEST_F(ReflectionExtensions, GetAndSetCheckTheValuesType) {
    derived_.name("d");
    // One assignment attempt. A null error means that the log has to stay empty.
    struct Case {
        const char* member;
        Value value;
        bool assigned;
        const char* error;
    };
    // The cases run in order on one object, so the checks after the loop see the last successful
    // assignment to a member. For _sizes that is {3, 4}: it replaces {1, 2}, and the list holding
    // "x" is refused as a whole. Numbers are not converted, so a 64-bit 5 does not fit an int
    // member.
    const std::vector<Case> cases{
        {"_count", Value(5), true, nullptr},
        {"_count", Value(5.0f), false,
         "Value of type float does not fit member of type int, Field=_count, Target=d"},
        {"_count", Value(std::int64_t{5}), false,
         "Value of type long does not fit member of type int, Field=_count, Target=d"},
        {"_count", Value(std::vector<int>{1}), false, "Member is not array/list!, Field=_count, Target=d"},
        {"_pLabel", Value("hi"), true, nullptr},
        {"_pArea", Value(3), false, "Member is read-only!, Field=_pArea, Target=d"},
        {"_sizes", Value(std::vector<int>{1, 2}), true, nullptr},
        {"_sizes", Value(std::vector<Value>{Value(3), Value(4)}), true, nullptr},
        {"_sizes", Value(std::vector<Value>{Value(3), Value("x")}), false,
         "Value of type List<object> does not fit member of type List<int>, Field=_sizes, Target=d"},
        {"_anything", Value(std::vector<int>{7}), true, nullptr},
        {"_next", Value(&derived_), true, nullptr},
    };
    for (const Case& c : cases) {
        // Clearing here lets the comparison below see just the messages of the current case.
        log_.Clear();
        EXPECT_EQ(Extensions::SetFieldOrProperty(&derived_, c.member, c.value), c.assigned) << c.member;
        EXPECT_EQ(log_.Errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{})
            << c.member;
    }
    // The qualified name is needed because Derived's float _count hides this one. The value comes
    // from the first case; the three refused assignments after it changed nothing.
    EXPECT_EQ(derived_.Shape::_count, 5);
    EXPECT_EQ(derived_.label(), "hi");
    EXPECT_EQ(derived_._sizes, (std::vector<int>{3, 4}));
    // A list of ints fits a list of untyped values: the 7 is wrapped into a Value.
    EXPECT_EQ(derived_._anything, (std::vector<Value>{Value(7)}));
    EXPECT_EQ(derived_._next.get(), &derived_);
    EXPECT_EQ(Extensions::GetFieldOrProperty(&derived_, "_pArea"), Value(12));
    EXPECT_EQ(Extensions::GetFieldOrProperty(&derived_, "_pLabel").ToString(), "hi");
    // A reference's declared type is the field's; its actual type is the object's.
    const Value next = Extensions::GetFieldOrProperty(&derived_, "_next");
    EXPECT_EQ(next.type(), &ValueTypeOf<platform::Ref<Shape>>());
    EXPECT_EQ(next.ActualObjectType(), &Derived::StaticType());
    // None assigns the default.
    EXPECT_TRUE(Extensions::SetFieldOrProperty(&derived_, "_next", Value()));
    EXPECT_EQ(derived_._next.get(), nullptr);
}

TEST_F(ReflectionExtensions, ListsAreIndexedWithEveryIndexChecked) {
    Value list(std::vector<int>{4, 5});
    EXPECT_TRUE(Extensions::IsArrayOrList(list));
    EXPECT_FALSE(Extensions::IsArrayOrList(Value(1)));
    EXPECT_EQ(Extensions::GetArrayOrListElementType(list.type()), &ValueTypeOf<int>());
    EXPECT_EQ(Extensions::GetArrayOrListElementType(&ValueTypeOf<int>()), nullptr);
    EXPECT_EQ(Extensions::GetArrayOrListSize(list), 2);
    EXPECT_EQ(Extensions::GetArrayOrListSize(Value(1)), 0);
    // The third argument states the list type the caller expects. A list of ints asked for as a
    // list of floats counts as having no elements.
    EXPECT_EQ(Extensions::GetArrayOrListSize(list, &ValueTypeOf<std::vector<float>>()), 0);
    EXPECT_EQ(Extensions::GetArrayOrListElement(list, 1), Value(5));
    EXPECT_TRUE(Extensions::GetArrayOrListElement(Value(1), 0).IsNone());
    EXPECT_TRUE(Extensions::SetArrayOrListElement(list, 0, Value(9)));
    // As gives access to the vector inside the value, which shows that the write reached the list
    // itself.
    EXPECT_EQ(*list.As<std::vector<int>>(), (std::vector<int>{9, 5}));
    EXPECT_TRUE(log_.Errors().empty());

    // A bad index in a real list gives the element type's default, here 0, and logs an error. A
    // value that is not a list gave None above and logged nothing.
    EXPECT_EQ(Extensions::GetArrayOrListElement(list, 2), Value(0));
    EXPECT_EQ(Extensions::GetArrayOrListElement(list, -1), Value(0));
    EXPECT_FALSE(Extensions::SetArrayOrListElement(list, 2, Value(1)));
    EXPECT_FALSE(Extensions::SetArrayOrListElement(list, 0, Value("x")));
    // Two bad reads, one bad write index and one element of the wrong type.
    EXPECT_EQ(log_.Errors().size(), 4u);
    EXPECT_EQ(*list.As<std::vector<int>>(), (std::vector<int>{9, 5}));
}

TEST_F(ReflectionExtensions, ValuesCompareWithTheirTypeAndPrintTheEngineText) {
    // The same number in two integer types is unequal, because the type takes part in the
    // comparison.
    EXPECT_NE(Value(1), Value(std::int64_t{1}));
    EXPECT_EQ(Value(1), Value(1));
    EXPECT_EQ(Value(true).ToString(), "True");
    EXPECT_EQ(Value(1e-05f).ToString(), "1E-05");
    EXPECT_EQ(Value().ToString(), "null");
    derived_.name("d");
    EXPECT_EQ(Value(&derived_).ToString(), "d");
}

TEST_F(ReflectionExtensions, TypedMethodCallsCheckTheirArguments) {
    const platform::MethodInfo* scale = Derived::StaticType().FindMethod("Scale");
    ASSERT_NE(scale, nullptr);
    EXPECT_FALSE(scale->isStatic);
    EXPECT_EQ(scale->call(&derived_, {Value(2)}), Value(24));
    // 2.0 is a double and is not narrowed to the int parameter, so Scale does not run and the
    // result is None.
    EXPECT_TRUE(scale->call(&derived_, {Value(2.0)}).IsNone());
    // An instance method called without a target is refused with a message instead of being run on
    // null.
    EXPECT_TRUE(scale->call(nullptr, {Value(2)}).IsNone());
    EXPECT_EQ(log_.Errors(), (std::vector<std::string>{"Method Scale: argument 0 is a double, not a int",
                                                       "Method Scale needs a target object"}));
}

TEST_F(ReflectionExtensions, StringSetAttributeNeedsAStaticMethodReturningStrings) {
    VelmEngine::StringSetAttribute names(Shape::StaticType(), "Names");
    EXPECT_EQ(names._pStringSet(), (std::vector<std::string>{"a", "b"}));
    // The bad names stand for a wrong return type, an unwanted parameter and a method that does
    // not exist. The constructor checks the method, so a faulty attribute fails before its strings
    // are read.
    for (const char* bad : {"NotStrings", "WithArgument", "Missing"}) {
        try {
            VelmEngine::StringSetAttribute attribute(Shape::StaticType(), bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), std::string("[StringSetAttribute] Invalid getStringSetMethod '") + bad +
                                    "' in type 'Shape'");
        }
    }
}

}  // namespace
