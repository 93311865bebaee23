#pragma once
// How each kind of configuration field is read from data, written back and copied.
// Specialise FieldTraits<T> for further field types (math types, references, ...).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Object;

// What a field needs from whoever loads or copies it: error reporting with the JSON path,
// reference resolution while loading, reference remapping while copying, and reference
// description while writing. Only the error report is every context's own business; the
// defaults suit a context that reads plain values: references resolve to none, copies keep
// the original and are described as null.
class FieldContext {
  public:
    virtual ~FieldContext() = default;

    // Reports that the value at the current path is not what was expected.
    virtual void Error(const std::string& expected) = 0;
    // The object a reference in data names, offered to `accept`, which picks the Object to
    // keep from what the path found (an object's component, say); null when none.
    virtual Object* Resolve(const nlohmann::json& /*reference*/, Object* (* /*accept*/)(Object& found)) {
        return nullptr;
    }
    // While copying: the copy of `original` when it lies inside the copied tree, else `original`.
    virtual Object* Remap(Object* original) { return original; }
    // While writing: the data form of a reference.
    virtual nlohmann::json Describe(const Object* /*target*/) { return nullptr; }

    // The JSON path of the value being read, for messages ("objects[2].components[0]._speed").
    const std::string& path() const { return path_; }
    void path(std::string value) { path_ = std::move(value); }

  private:
    std::string path_;
};

// Keeps the context's path pointing at a nested value while it is read.
class FieldPathScope {
  public:
    FieldPathScope(FieldContext& context, const std::string& suffix)
        : context_(context), saved_(context.path()) {
        context_.path(saved_ + suffix);
    }
    ~FieldPathScope() { context_.path(saved_); }
    FieldPathScope(const FieldPathScope&) = delete;
    FieldPathScope& operator=(const FieldPathScope&) = delete;

  private:
    FieldContext& context_;
    std::string saved_;
};

template <class T, class Enable = void>
struct FieldTraits;

// Names an enumeration's values for data: specialise with a `names` array in value order.
template <class E>
struct EnumNames;

template <>
struct FieldTraits<bool> {
    static const char* TypeName() { return "bool"; }
    static void Read(bool& field, const nlohmann::json& v, FieldContext& c) {
        if (v.is_boolean())
            field = v.get<bool>();
        else
            c.Error("a bool");
    }
    static nlohmann::json Write(bool field, FieldContext&) { return field; }
    static void Copy(bool from, bool& to, FieldContext&) { to = from; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* TypeName() { return "int"; }
    static void Read(T& field, const nlohmann::json& v, FieldContext& c) {
        if (v.is_number_integer()) {
            auto value = v.get<std::int64_t>();
            if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
                c.Error("an integer in range");
                return;
            }
            if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (value > 0 && static_cast<std::uint64_t>(value) >
                                  static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
                c.Error("an integer in range");
                return;
            }
            field = static_cast<T>(value);
        } else {
            c.Error("an integer");
        }
    }
    static nlohmann::json Write(T field, FieldContext&) { return field; }
    static void Copy(T from, T& to, FieldContext&) { to = from; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* TypeName() { return std::is_same_v<T, float> ? "float" : "double"; }
    static void Read(T& field, const nlohmann::json& v, FieldContext& c) {
        if (!v.is_number()) {
            c.Error(std::string("a number"));
            return;
        }
        double value = v.get<double>();
        if (std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            c.Error(std::string("a number in range"));
            return;
        }
        field = static_cast<T>(value);
    }
    static nlohmann::json Write(T field, FieldContext&) { return field; }
    static void Copy(T from, T& to, FieldContext&) { to = from; }
};

template <>
struct FieldTraits<std::string> {
    static const char* TypeName() { return "string"; }
    static void Read(std::string& field, const nlohmann::json& v, FieldContext& c) {
        if (v.is_string())
            field = v.get<std::string>();
        else
            c.Error("a string");
    }
    static nlohmann::json Write(const std::string& field, FieldContext&) { return field; }
    static void Copy(const std::string& from, std::string& to, FieldContext&) { to = from; }
};

namespace detail {
template <class E>
concept NamedEnum = requires {
    EnumNames<E>::names;
};
}  // namespace detail

// Enumerations read from their integer value, or from their name when EnumNames is given.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static const char* TypeName() { return "enum"; }
    static void Read(E& field, const nlohmann::json& v, FieldContext& c) {
        if constexpr (detail::NamedEnum<E>) {
            if (v.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (std::size_t i = 0; i < std::size(names); ++i) {
                    if (v.get<std::string>() == names[i]) {
                        field = static_cast<E>(i);
                        return;
                    }
                }
                c.Error("one of the enumeration's names");
                return;
            }
        }
        U raw{};
        FieldTraits<U>::Read(raw, v, c);
        if (v.is_number_integer()) field = static_cast<E>(raw);
    }
    static nlohmann::json Write(E field, FieldContext&) {
        if constexpr (detail::NamedEnum<E>) {
            auto i = static_cast<std::size_t>(field);
            if (i < std::size(EnumNames<E>::names)) return EnumNames<E>::names[i];
        }
        return static_cast<U>(field);
    }
    static void Copy(E from, E& to, FieldContext&) { to = from; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string TypeName() { return std::string("list of ") + FieldTraits<T>::TypeName(); }
    static void Read(std::vector<T>& field, const nlohmann::json& v, FieldContext& c) {
        if (!v.is_array()) {
            c.Error("a list");
            return;
        }
        std::vector<T> result(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldPathScope scope(c, "[" + std::to_string(i) + "]");
            FieldTraits<T>::Read(result[i], v[i], c);
        }
        field = std::move(result);
    }
    static nlohmann::json Write(const std::vector<T>& field, FieldContext& c) {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : field)
            out.push_back(FieldTraits<T>::Write(item, c));
        return out;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, FieldContext& c) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldTraits<T>::Copy(from[i], to[i], c);
    }
};

namespace detail {
// The shortest text of a number, for messages.
template <class M>
std::string NumberText(M value) {
    char buffer[400];
    std::to_chars_result result{};
    if constexpr (std::is_floating_point_v<M>)
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace detail

// A plain data struct with its own fields: give it
//   static void ReflectStruct(platform::StructBuilder<S>& s) { s.Field("_value", &S::_value); }
template <class S>
class StructBuilder {
  public:
    template <class M>
    StructBuilder& Field(const char* name, M S::*member) {
        entries_.push_back(
            {name,
             [member](S& s, const nlohmann::json& v, FieldContext& c) {
                 FieldTraits<M>::Read(s.*member, v, c);
             },
             [member](const S& s, FieldContext& c) { return FieldTraits<M>::Write(s.*member, c); },
             [member](const S& from, S& to, FieldContext& c) {
                 FieldTraits<M>::Copy(from.*member, to.*member, c);
             }});
        return *this;
    }
    // A number that data may only set within [low, high]; anything else (NaN too) is an error
    // and leaves the field as it was.
    template <class M>
    requires std::is_arithmetic_v<M> StructBuilder& Field(const char* name, M S::*member, M low, M high) {
        entries_.push_back(
            {name,
             [member, low, high](S& s, const nlohmann::json& v, FieldContext& c) {
                 M value = s.*member;
                 FieldTraits<M>::Read(value, v, c);
                 if (value >= low && value <= high)
                     s.*member = value;
                 else
                     c.Error("a number from " + detail::NumberText(low) + " to " + detail::NumberText(high));
             },
             [member](const S& s, FieldContext& c) { return FieldTraits<M>::Write(s.*member, c); },
             [member](const S& from, S& to, FieldContext& c) {
                 FieldTraits<M>::Copy(from.*member, to.*member, c);
             }});
        return *this;
    }
    struct Entry {
        const char* name;
        std::function<void(S&, const nlohmann::json&, FieldContext&)> read;
        std::function<nlohmann::json(const S&, FieldContext&)> write;
        std::function<void(const S&, S&, FieldContext&)> copy;
    };
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

namespace detail {
template <class S>
concept ReflectedStruct = requires(StructBuilder<S>& b) {
    S::ReflectStruct(b);
};

template <class S>
const StructBuilder<S>& StructFields() {
    static const StructBuilder<S> fields = [] {
        StructBuilder<S> b;
        S::ReflectStruct(b);
        return b;
    }();
    return fields;
}
}  // namespace detail

template <class S>
struct FieldTraits<S, std::enable_if_t<detail::ReflectedStruct<S>>> {
    static const char* TypeName() { return "struct"; }
    static void Read(S& field, const nlohmann::json& v, FieldContext& c) {
        if (!v.is_object()) {
            c.Error("an object of fields");
            return;
        }
        for (const auto& e : detail::StructFields<S>().entries()) {
            auto it = v.find(e.name);
            if (it == v.end()) continue;
            FieldPathScope scope(c, std::string(".") + e.name);
            e.read(field, *it, c);
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool known = false;
            for (const auto& e : detail::StructFields<S>().entries())
                known = known || it.key() == e.name;
            if (!known) {
                FieldPathScope scope(c, "." + it.key());
                c.Error("a known field");
            }
        }
    }
    static nlohmann::json Write(const S& field, FieldContext& c) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& e : detail::StructFields<S>().entries())
            out[e.name] = e.write(field, c);
        return out;
    }
    static void Copy(const S& from, S& to, FieldContext& c) {
        for (const auto& e : detail::StructFields<S>().entries())
            e.copy(from, to, c);
    }
};

}  // namespace platform
