/*
 * Turns member pointers into type-erased functions stored in a TypeInfo, so that fields,
 * properties and methods can be used without knowing the C++ class. The first StaticType() call
 * runs DefineType, which registers the type after its base, adds a factory and hooks where the
 * class allows them, and hands a TypeBuilder to Reflect. A method record carries two entries:
 * `invoke`, driven by a JSON argument, and `call`, driven by boxed Values through TypedCall.
 * Instance members are reached by an unchecked cast from Object to T, so the caller must supply a
 * target of the registered type.
 */
#pragma once
// Registration of a type's configuration fields and data-callable methods.
//
//   class Rock : public platform::Component {
//       VELM_OBJECT(Rock, platform::Component)
//   public:
//       float _health = 10;
//       void Explode();
//   };
//   // Rock.cpp
//   void Rock::Reflect(platform::TypeBuilder<Rock>& type) {
//       type.Field("_health", &Rock::_health).Method("Explode", &Rock::Explode);
//   }
//   VELM_DEFINE_TYPE(Rock, "Rock")

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/core/FieldTraits.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"

namespace platform {

namespace detail {
// A number or bool from data as a method argument; what does not fit gives the default, so
// data can never make a call throw or convert out of range.
template <class Arg>
Arg NumberArgument(const nlohmann::json& argument) {
    // JSON booleans are not numbers to nlohmann, so without this line true would fall to the
    // default below instead of becoming 1.
    if (argument.is_boolean()) return static_cast<Arg>(argument.get<bool>() ? 1 : 0);
    if (!argument.is_number()) return Arg{};
    if constexpr (std::is_same_v<Arg, bool>) {
        return argument.get<double>() != 0.0;
    } else if constexpr (std::is_floating_point_v<Arg>) {
        return static_cast<Arg>(argument.get<double>());
    } else {
        // Unsigned goes first because is_number_integer() holds for unsigned values too, and one
        // above the int64 maximum would wrap if read as signed. For an 8-bit unsigned Arg, 200
        // passes and 300 gives 0.
        if (argument.is_number_unsigned()) {
            auto v = argument.get<std::uint64_t>();
            return v <= static_cast<std::uint64_t>(std::numeric_limits<Arg>::max()) ? static_cast<Arg>(v)
                                                                                    : Arg{};
        }
        if (argument.is_number_integer()) {
            auto v = argument.get<std::int64_t>();
            // The lower bound alone settles a negative v; testing v < 0 keeps it from being cast
            // to a huge unsigned number that would fail the upper bound. -5 passes for a 32-bit
            // int and gives 0 for an unsigned Arg.
            bool fits = v >= static_cast<std::int64_t>(std::numeric_limits<Arg>::min()) &&
                        (v < 0 || static_cast<std::uint64_t>(v) <=
                                      static_cast<std::uint64_t>(std::numeric_limits<Arg>::max()));
            return fits ? static_cast<Arg>(v) : Arg{};
        }
        double d = argument.get<double>();
        // The upper bound is max + 1, exclusive, because the cast drops the fraction: for an 8-bit
        // unsigned Arg, 255.9 gives 255 and 256.0 gives 0. NaN fails both comparisons and gives
        // the default.
        bool fits = d >= static_cast<double>(std::numeric_limits<Arg>::min()) &&
                    d < static_cast<double>(std::numeric_limits<Arg>::max()) + 1.0;
        return fits ? static_cast<Arg>(d) : Arg{};
    }
}

// The arguments of a typed call as the parameter types; false (with an error logged) when one
// does not fit.
bool ArgumentsFit(const std::string& method, const std::vector<const ValueType*>& parameters,
                  const std::vector<Value>& arguments, std::vector<Value>& converted);

// Copies each converted Value out as its decayed parameter type. Call it only after ArgumentsFit
// returned true: the pointers from As are dereferenced without a test.
template <class... A, std::size_t... I>
auto ArgumentTuple(const std::vector<Value>& converted, std::index_sequence<I...>) {
    return std::tuple<std::decay_t<A>...>(*converted[I].template As<std::decay_t<A>>()...);
}

void RefuseMissingTarget(const std::string& method);

// A typed call of `invoke(args...)`, with the arguments checked and converted first.
template <class R, class... A, class Invoke>
std::function<Value(Object*, const std::vector<Value>&)> TypedCall(std::string name, bool isStatic,
                                                                   Invoke invoke) {
    return [name = std::move(name), isStatic, invoke](Object* target,
                                                      const std::vector<Value>& arguments) -> Value {
        // Tested before the arguments, because the lambda made by Typed dereferences the target. A
        // static method ignores its target, so null is accepted there.
        if (!isStatic && target == nullptr) {
            RefuseMissingTarget(name);
            // A refused call and a completed void call both return a default Value, so the result
            // alone does not tell the caller whether the method ran.
            return Value();
        }
        std::vector<Value> converted;
        if (!ArgumentsFit(name, {&ValueTypeOf<std::decay_t<A>>()...}, arguments, converted)) return Value();
        // The tuple owns its copies and apply passes them as lvalues, so even an int& parameter
        // can bind. What the method writes through it changes the tuple's copy and is lost when
        // the call ends.
        auto tuple = ArgumentTuple<A...>(converted, std::index_sequence_for<A...>{});
        if constexpr (std::is_void_v<R>) {
            std::apply([&](auto&... args) { invoke(target, args...); }, tuple);
            return Value();
        } else {
            // The lambda's deduced return type drops references, so a method returning const
            // std::string& has its text copied before boxing. This matches the decayed returnType
            // in TypedMethod.
            return Value(std::apply([&](auto&... args) { return invoke(target, args...); }, tuple));
        }
    };
}

template <class R, class... A, class Invoke>
MethodInfo TypedMethod(std::string name, bool isStatic, Invoke invoke) {
    MethodInfo info;
    info.name = name;
    info.isStatic = isStatic;
    // A void method leaves returnType at MethodInfo's default.
    if constexpr (!std::is_void_v<R>) info.returnType = &ValueTypeOf<std::decay_t<R>>();
    info.parameterTypes = {&ValueTypeOf<std::decay_t<A>>()...};
    // The name is moved only here, after info.name has taken its copy; the call keeps its own for
    // error messages.
    info.call = TypedCall<R, A...>(std::move(name), isStatic, std::move(invoke));
    return info;
}

// Data (buttons, animation events) can only call methods of no or one simple argument.
void RefuseDataCall(const std::string& method);

}  // namespace detail

// The stored functions capture member pointers and names by value, never the builder, so they stay
// valid after the builder in DefineType goes out of scope.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo field;
        field.name = name;
        field.typeName = FieldTraits<M>::TypeName();
        field.read = [member](Object& target, const nlohmann::json& value, FieldContext& context) {
            FieldTraits<M>::Read(static_cast<T&>(target).*member, value, context);
        };
        field.write = [member](const Object& source, FieldContext& context) {
            return FieldTraits<M>::Write(static_cast<const T&>(source).*member, context);
        };
        field.copy = [member](const Object& source, Object& target, FieldContext& context) {
            FieldTraits<M>::Copy(static_cast<const T&>(source).*member, static_cast<T&>(target).*member,
                                 context);
        };
        // Only a boxable M gets typed access. Other fields still have read, write and copy, but
        // valueType, get and set keep FieldInfo's defaults.
        if constexpr (detail::Boxable<M>) {
            field.valueType = &ValueTypeOf<M>();
            field.get = [member](const Object& source) {
                return Value(M(static_cast<const T&>(source).*member));
            };
            field.set = [member](Object& target, const Value& value) {
                // A value that As does not yield as an M leaves the field unchanged, and nothing
                // is logged.
                if (const M* v = value.template As<M>()) static_cast<T&>(target).*member = *v;
            };
        }
        info_.AddField(std::move(field));
        return *this;
    }

    // A method that data may call: no argument, or one number, text or bool argument.
    TypeBuilder& Method(std::string name, void (T::*method)()) {
        // As a non-template, this overload wins over the general one below for a non-const void
        // method without parameters. Its `invoke` ignores the JSON it is given.
        MethodInfo info = Typed<void>(name, method);
        info.invoke = [method](Object& target, const nlohmann::json&) {
            (static_cast<T&>(target).*method)();
        };
        info_.AddMethod(std::move(info));
        return *this;
    }
    template <class A>
    TypeBuilder& Method(std::string name, void (T::*method)(A)) {
        using Arg = std::decay_t<A>;
        MethodInfo info = Typed<void, A>(name, method);
        info.invoke = [method](Object& target, const nlohmann::json& argument) {
            // Starts from the default, so a text parameter given a number still runs the method,
            // with an empty string. Arg must be default-constructible for this overload to
            // compile.
            Arg value{};
            if constexpr (std::is_arithmetic_v<Arg>) {
                value = detail::NumberArgument<Arg>(argument);
            } else if constexpr (std::is_same_v<Arg, std::string>) {
                if (argument.is_string()) value = argument.get<std::string>();
            }
            (static_cast<T&>(target).*method)(value);
        };
        info_.AddMethod(std::move(info));
        return *this;
    }

    // Any other instance method, for typed calls by reflection; data cannot call it.
    template <class R, class... A>
    TypeBuilder& Method(std::string name, R (T::*method)(A...)) {
        MethodInfo info = Typed<R, A...>(name, method);
        // Set to a function that logs rather than left empty, since calling an empty std::function
        // throws std::bad_function_call.
        info.invoke = [name](Object&, const nlohmann::json&) { detail::RefuseDataCall(name); };
        info_.AddMethod(std::move(info));
        return *this;
    }
    template <class R, class... A>
    TypeBuilder& Method(std::string name, R (T::*method)(A...) const) {
        // Const methods land here whatever their parameters, so even a const void method without
        // arguments is refused to data.
        MethodInfo info = Typed<R, A...>(name, method);
        info.invoke = [name](Object&, const nlohmann::json&) { detail::RefuseDataCall(name); };
        info_.AddMethod(std::move(info));
        return *this;
    }

    // A static member function, called without a target.
    template <class R, class... A>
    TypeBuilder& StaticMethod(std::string name, R (*function)(A...)) {
        // The lambda takes and drops the Object* so that static functions fit the same TypedCall;
        // passing true turns off its null-target test.
        MethodInfo info = detail::TypedMethod<R, A...>(
            name, true, [function](Object*, auto&... args) -> R { return function(args...); });
        info.invoke = [name](Object&, const nlohmann::json&) { detail::RefuseDataCall(name); };
        info_.AddMethod(std::move(info));
        return *this;
    }

    // A property: a getter and, unless read-only, a setter, reached by name like a field.
    template <class V, class S = void (T::*)(V)>
    TypeBuilder& Property(std::string name, V (T::*getter)() const, S setter = nullptr) {
        using M = std::decay_t<V>;
        // The default for S is needed because a type cannot be deduced from the default nullptr. A
        // setter passed in may have another form, such as one taking const V& where the getter
        // returns V.
        PropertyInfo property;
        property.name = std::move(name);
        property.valueType = &ValueTypeOf<M>();
        property.get = [getter](const Object& source) {
            return Value(M((static_cast<const T&>(source).*getter)()));
        };
        // Without a setter, `set` stays at PropertyInfo's default, which is what marks the
        // property off from a writable one.
        if (setter != nullptr) {
            property.set = [setter](Object& target, const Value& value) {
                if (const M* v = value.template As<M>()) (static_cast<T&>(target).*setter)(*v);
            };
        }
        info_.AddProperty(std::move(property));
        return *this;
    }

    TypeInfo& info() { return info_; }

  private:
    // R and A are given explicitly and M is deduced, so one helper serves const and non-const
    // methods. The target is non-null here because TypedCall has refused null for isStatic false.
    template <class R, class... A, class M>
    static MethodInfo Typed(const std::string& name, M method) {
        return detail::TypedMethod<R, A...>(name, false, [method](Object* target, auto&... args) -> R {
            return (static_cast<T*>(target)->*method)(args...);
        });
    }

    TypeInfo& info_;
};

namespace detail {

// Holds when T offers a static DetectHooks template, its own or inherited; types without one still
// compile and get no hooks.
template <class T>
concept HasHookDetection = requires {
    T::template DetectHooks<T>();
};

template <class T, class Base>
TypeInfo& DefineType(const char* simpleName, const char* fullName) {
    // Base::StaticType() is evaluated as an argument, so the base is registered before this type
    // whatever order the source files' statics initialize in.
    TypeInfo& info = TypeRegistry::Instance().Register(simpleName, fullName, std::type_index(typeid(T)),
                                                       &Base::StaticType());
    // An abstract class, or one without a public default constructor, is registered all the same
    // but gets no factory.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.SetFactory([] { return std::unique_ptr<Object>(new T()); });
    }
    if constexpr (HasHookDetection<T>) info.SetHooks(T::template DetectHooks<T>());
    TypeBuilder<T> builder(info);
    // A Reflect inherited from the base takes TypeBuilder<Base>&, so it does not match and the
    // base's members are not added twice. Reflect runs while the static in T::StaticType() is
    // still being initialized, so it must not call T::StaticType() itself: re-entering that
    // initialization is undefined behaviour.
    if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) T::Reflect(builder);
    return info;
}

}  // namespace detail
}  // namespace platform

// Inside the class body: declares the type's registration. Leaves the class in private access.
#define VELM_OBJECT(T, BaseType)                           \
  public:                                                  \
    using Super = BaseType;                                \
    static const ::platform::TypeInfo& StaticType();       \
    const ::platform::TypeInfo& GetType() const override { \
        return StaticType();                               \
    }                                                      \
    static void Reflect(::platform::TypeBuilder<T>& type); \
                                                           \
  private:

// In one source file: defines the registration under its full (dotted) name, and registers
// it when the program starts so scene files can name it.
#define VELM_DEFINE_TYPE(T, fullName)                                                                  \
    const ::platform::TypeInfo& T::StaticType() {                                                      \
        static ::platform::TypeInfo& info = ::platform::detail::DefineType<T, T::Super>(#T, fullName); \
        return info;                                                                                   \
    }                                                                                                  \
    [[maybe_unused]] static const bool velmTypeRegistered_##T = (T::StaticType(), true);

// For class templates (one registration per instantiation), inside the class body.
#define VELM_OBJECT_TEMPLATE(T, BaseType, simpleName, fullName)                \
  public:                                                                      \
    using Super = BaseType;                                                    \
    static const ::platform::TypeInfo& StaticType() {                          \
        static ::platform::TypeInfo& info =                                    \
            ::platform::detail::DefineType<T, BaseType>(simpleName, fullName); \
        return info;                                                           \
    }                                                                          \
    const ::platform::TypeInfo& GetType() const override {                     \
        return StaticType();                                                   \
    }                                                                          \
                                                                               \
  private:
