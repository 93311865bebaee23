#pragma once
// A boxed value of any field, property or method type, with a description of its type, for
// reflection by name (inspectors, data paths, editor lists).
//
// Each C++ type gets one ValueType (ValueTypeOf<T>()): its name, its kind, for lists their
// element type, for object references the referenced engine type, and what reflection does
// with such values (compare, write as text, accept a value of another type, index a list).
// Lists are std::vector<T>; a std::vector<Value> is the untyped list. A Value of a reference
// holds a Ref, so a destroyed target reads as none.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/text/ValueText.h"

namespace platform {

class Value;

enum class ValueKind { Bool, Integer, Float, String, Enum, Object, List, Any, Other };

struct ValueType {
    // Lists and references name themselves when asked, as a type may refer to itself while it
    // is being registered.
    std::string name() const {
        if (kind == ValueKind::List) return "List<" + element->name() + ">";
        if (kind == ValueKind::Object) {
            const TypeInfo* target = objectType ? objectType() : nullptr;
            return target ? target->simpleName() : "object";
        }
        return ownName;
    }
    std::string ownName;
    std::type_index cppType = std::type_index(typeid(void));
    ValueKind kind = ValueKind::Other;
    const ValueType* element = nullptr;  // lists: the element type
    // Object references: the referenced engine type when it is registered (null for interfaces).
    std::function<const TypeInfo*()> objectType;

    std::function<bool(const std::any&, const std::any&)> equals;
    std::function<std::string(const std::any&)> text;
    // The value as this type, or nothing when it is of another type. None gives the default.
    std::function<std::optional<Value>(const Value&)> accept;
    // Object references: the referenced object, or null.
    std::function<const Object*(const std::any&)> object;
    // Lists: count, element, element assignment (false when the element does not fit).
    std::function<std::size_t(const std::any&)> size;
    std::function<Value(const std::any&, std::size_t)> get;
    std::function<bool(std::any&, std::size_t, const Value&)> set;
    std::function<Value()> makeDefault;

    bool IsList() const { return kind == ValueKind::List; }
};

template <class T>
const ValueType& ValueTypeOf();

class Value {
  public:
    Value() = default;  // none
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Value> &&
                                                !std::is_pointer_v<std::decay_t<T>>>>
    Value(T&& value) : type_(&ValueTypeOf<std::decay_t<T>>()), data_(std::forward<T>(value)) {}
    Value(const char* text) : Value(std::string(text)) {}
    // An engine object as a reference to its own type's base; null gives none.
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(T* object) {
        if (object != nullptr) *this = Value(Ref<T>(object));
    }

    bool IsNone() const { return type_ == nullptr; }
    // The boxed value's own type, null for none.
    const ValueType* type() const { return type_; }
    // For a reference, the referenced object (null when none or dead); else null.
    const Object* object() const { return type_ && type_->object ? type_->object(data_) : nullptr; }
    // The run-time engine type of a referenced object; null when the value is not a live reference.
    const TypeInfo* ActualObjectType() const { return object() ? &object()->GetType() : nullptr; }

    template <class T>
    const T* As() const {
        return std::any_cast<T>(&data_);
    }
    template <class T>
    T* As() {
        return std::any_cast<T>(&data_);
    }
    const std::any& storage() const { return data_; }
    std::any& storage() { return data_; }

    // The engine's text form: "True", "3000", "1E-05", the text, an enumeration's name, an
    // object's text form, "null" for none.
    std::string ToString() const { return type_ ? type_->text(data_) : "null"; }

    // Equal when of the same type and value (a boxed int 1 is not a long 1).
    bool operator==(const Value& other) const {
        if (type_ != other.type_) return false;
        return type_ == nullptr || type_->equals(data_, other.data_);
    }

  private:
    const ValueType* type_ = nullptr;
    std::any data_;
};

namespace detail {

// What a Value can hold: fields of other types (events, say) are not reachable by reflection.
template <class T>
concept Boxable =
    std::is_default_constructible_v<T> && std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>;

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsRef : std::false_type {};
template <class E>
struct IsRef<Ref<E>> : std::true_type {
    using Target = E;
};

// The engine object behind a referenced target (interfaces included).
template <class T>
const Object* AsObject(T* target) {
    if (target == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
        return target;
    else
        return dynamic_cast<const Object*>(target);
}

template <class T>
concept HasStaticType = requires {
    T::StaticType();
};
template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& out, const T& v) {
    out << v;
};
template <class E>
concept HasEnumTypeName = requires {
    EnumNames<E>::typeName;
};

template <class T>
std::string IntegerName() {
    if constexpr (std::is_same_v<T, std::int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "uint";
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return "ulong";
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return "short";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "ushort";
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return "byte";
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return "sbyte";
    else
        return "char";
}

template <class T>
std::string TypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_integral_v<T>)
        return IntegerName<T>();
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, Value>)
        return "object";
    else if constexpr (std::is_enum_v<T>) {
        if constexpr (HasEnumTypeName<T>)
            return EnumNames<T>::typeName;
        else
            return "enum";
    } else if constexpr (IsVector<T>::value || IsRef<T>::value)
        return "";
    else if constexpr (requires { FieldTraits<T>::TypeName(); })
        return std::string(FieldTraits<T>::TypeName());
    else
        return typeid(T).name();
}

template <class T>
std::string TextOf(const T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>)
        return ToText(v);
    else if constexpr (std::is_same_v<T, std::string>)
        return v;
    else if constexpr (std::is_same_v<T, Value>)
        return v.ToString();
    else if constexpr (std::is_enum_v<T>) {
        if constexpr (requires { EnumNames<T>::names; }) {
            const auto i = static_cast<std::size_t>(v);
            if (i < std::size(EnumNames<T>::names)) return EnumNames<T>::names[i];
        }
        return ToText(static_cast<std::int64_t>(v));
    } else if constexpr (IsRef<T>::value) {
        const Object* object = AsObject(v.get());
        return object ? object->ToString() : "null";
    } else if constexpr (IsVector<T>::value)
        return ValueTypeOf<T>().name();
    else if constexpr (HasToString<T>)
        return v.ToString();
    else if constexpr (Streamable<T>) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << v;
        return out.str();
    } else
        return TypeName<T>();
}

// std::vector's == is declared for any element, so look at the element itself.
template <class T>
constexpr bool Comparable() {
    if constexpr (IsVector<T>::value)
        return Comparable<typename IsVector<T>::Element>();
    else
        return std::equality_comparable<T>;
}

template <class T>
bool EqualValues(const T& a, const T& b) {
    if constexpr (Comparable<T>())
        return a == b;
    else
        return &a == &b;
}

template <class T>
ValueKind KindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return ValueKind::Bool;
    else if constexpr (std::is_integral_v<T>)
        return ValueKind::Integer;
    else if constexpr (std::is_floating_point_v<T>)
        return ValueKind::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        return ValueKind::String;
    else if constexpr (std::is_enum_v<T>)
        return ValueKind::Enum;
    else if constexpr (IsRef<T>::value)
        return ValueKind::Object;
    else if constexpr (IsVector<T>::value)
        return ValueKind::List;
    else if constexpr (std::is_same_v<T, Value>)
        return ValueKind::Any;
    else
        return ValueKind::Other;
}

template <class T>
std::optional<Value> Accept(const Value& value) {
    if (value.IsNone()) return Value(T{});
    if constexpr (std::is_same_v<T, Value>) {
        return Value(value);
    } else {
        if (value.type() == &ValueTypeOf<T>()) return value;
        if constexpr (IsRef<T>::value) {
            // Any reference whose object is of the referenced type fits.
            using Target = typename IsRef<T>::Target;
            if (value.type()->kind != ValueKind::Object) return std::nullopt;
            const Object* object = value.object();
            if (object == nullptr) return Value(T{});
            if (auto* target = dynamic_cast<Target*>(const_cast<Object*>(object))) return Value(T(target));
        } else if constexpr (IsVector<T>::value) {
            // A list of another element type fits when each of its elements does.
            using Element = typename IsVector<T>::Element;
            const ValueType& from = *value.type();
            if (!from.IsList()) return std::nullopt;
            T result;
            for (std::size_t i = 0; i < from.size(value.storage()); ++i) {
                auto element = Accept<Element>(from.get(value.storage(), i));
                if (!element) return std::nullopt;
                if constexpr (std::is_same_v<Element, Value>)
                    result.push_back(*element);
                else
                    result.push_back(*element->template As<Element>());
            }
            return Value(std::move(result));
        }
        return std::nullopt;
    }
}

template <class T>
ValueType MakeValueType() {
    ValueType t;
    t.ownName = TypeName<T>();
    t.cppType = std::type_index(typeid(T));
    t.kind = KindOf<T>();
    t.equals = [](const std::any& a, const std::any& b) {
        return EqualValues(*std::any_cast<T>(&a), *std::any_cast<T>(&b));
    };
    t.text = [](const std::any& a) { return TextOf(*std::any_cast<T>(&a)); };
    t.accept = [](const Value& v) { return Accept<T>(v); };
    t.makeDefault = [] { return std::is_same_v<T, Value> ? Value() : Value(T{}); };
    if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        t.objectType = []() -> const TypeInfo* {
            if constexpr (HasStaticType<Target>)
                return &Target::StaticType();
            else
                return nullptr;
        };
        t.object = [](const std::any& a) -> const Object* { return AsObject(std::any_cast<T>(&a)->get()); };
    }
    if constexpr (IsVector<T>::value) {
        using Element = typename IsVector<T>::Element;
        t.element = &ValueTypeOf<Element>();
        t.size = [](const std::any& a) { return std::any_cast<T>(&a)->size(); };
        t.get = [](const std::any& a, std::size_t i) -> Value {
            if constexpr (std::is_same_v<Element, Value>)
                return (*std::any_cast<T>(&a))[i];
            else
                return Value(Element((*std::any_cast<T>(&a))[i]));
        };
        t.set = [](std::any& a, std::size_t i, const Value& v) {
            auto element = Accept<Element>(v);
            if (!element) return false;
            if constexpr (std::is_same_v<Element, Value>)
                (*std::any_cast<T>(&a))[i] = *element;
            else
                (*std::any_cast<T>(&a))[i] = *element->template As<Element>();
            return true;
        };
    }
    return t;
}

}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
    static const ValueType type = detail::MakeValueType<T>();
    return type;
}

}  // namespace platform
