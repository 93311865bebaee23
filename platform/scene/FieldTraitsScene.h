#pragma once
// Field traits for the engine's own value types and for references to engine objects.

#include <string>
#include <type_traits>

#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

class SceneObject;

namespace detail {
// Reads a fixed-size list of numbers into `out`; false (with an error) otherwise.
bool ReadNumbers(const nlohmann::json& v, float* out, std::size_t minCount, std::size_t maxCount,
                 FieldContext& c, const char* expected);
Object* FindComponentOn(Object& found, bool (*matches)(Object&));
}  // namespace detail

template <>
struct FieldTraits<Vector2> {
    static const char* TypeName() { return "Vector2"; }
    static void Read(Vector2& f, const nlohmann::json& v, FieldContext& c) {
        float n[2];
        if (detail::ReadNumbers(v, n, 2, 2, c, "a list of 2 numbers")) f = Vector2(n[0], n[1]);
    }
    static nlohmann::json Write(const Vector2& f, FieldContext&) { return {f.x, f.y}; }
    static void Copy(const Vector2& from, Vector2& to, FieldContext&) { to = from; }
};

template <>
struct FieldTraits<Vector3> {
    static const char* TypeName() { return "Vector3"; }
    static void Read(Vector3& f, const nlohmann::json& v, FieldContext& c) {
        float n[3];
        if (detail::ReadNumbers(v, n, 3, 3, c, "a list of 3 numbers")) f = Vector3(n[0], n[1], n[2]);
    }
    static nlohmann::json Write(const Vector3& f, FieldContext&) { return {f.x, f.y, f.z}; }
    static void Copy(const Vector3& from, Vector3& to, FieldContext&) { to = from; }
};

template <>
struct FieldTraits<Vector4> {
    static const char* TypeName() { return "Vector4"; }
    static void Read(Vector4& f, const nlohmann::json& v, FieldContext& c) {
        float n[4];
        if (detail::ReadNumbers(v, n, 4, 4, c, "a list of 4 numbers")) f = Vector4(n[0], n[1], n[2], n[3]);
    }
    static nlohmann::json Write(const Vector4& f, FieldContext&) { return {f.x, f.y, f.z, f.w}; }
    static void Copy(const Vector4& from, Vector4& to, FieldContext&) { to = from; }
};

// A rotation is written as Euler angles in degrees [x, y, z], or as a quaternion [x, y, z, w].
template <>
struct FieldTraits<Quaternion> {
    static const char* TypeName() { return "Quaternion"; }
    static void Read(Quaternion& f, const nlohmann::json& v, FieldContext& c) {
        float n[4] = {0, 0, 0, 0};
        if (!detail::ReadNumbers(v, n, 3, 4, c, "Euler angles [x, y, z] or a quaternion [x, y, z, w]"))
            return;
        f = v.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2]) : Quaternion(n[0], n[1], n[2], n[3]);
    }
    static nlohmann::json Write(const Quaternion& f, FieldContext&) { return {f.x, f.y, f.z, f.w}; }
    static void Copy(const Quaternion& from, Quaternion& to, FieldContext&) { to = from; }
};

// A colour is [r, g, b] or [r, g, b, a] in 0..1.
template <>
struct FieldTraits<Color> {
    static const char* TypeName() { return "Color"; }
    static void Read(Color& f, const nlohmann::json& v, FieldContext& c) {
        float n[4] = {0, 0, 0, 1};
        if (detail::ReadNumbers(v, n, 3, 4, c, "a colour [r, g, b] or [r, g, b, a]"))
            f = Color(n[0], n[1], n[2], n[3]);
    }
    static nlohmann::json Write(const Color& f, FieldContext&) { return {f.r, f.g, f.b, f.a}; }
    static void Copy(const Color& from, Color& to, FieldContext&) { to = from; }
};

template <>
struct FieldTraits<Rect> {
    static const char* TypeName() { return "Rect"; }
    static void Read(Rect& f, const nlohmann::json& v, FieldContext& c) {
        float n[4];
        if (detail::ReadNumbers(v, n, 4, 4, c, "a rectangle [x, y, width, height]"))
            f = Rect(n[0], n[1], n[2], n[3]);
    }
    static nlohmann::json Write(const Rect& f, FieldContext&) { return {f.x, f.y, f.width, f.height}; }
    static void Copy(const Rect& from, Rect& to, FieldContext&) { to = from; }
};

// A reference: {"ref": "path/in/file"} (optionally with "component": "TypeName"),
// {"asset": "ResourceName"} or {"template": "TemplateName"}; null for none. A reference to a
// component type without "component" takes the first such component on the object named.
template <class T>
struct FieldTraits<Ref<T>> {
    static std::string TypeName() { return "reference"; }
    static bool Matches(Object& o) {
        if constexpr (std::is_base_of_v<T, Object>) {
            (void)o;
            return true;
        } else {
            return dynamic_cast<T*>(&o) != nullptr;
        }
    }
    static Object* Accept(Object& found) {
        if (Matches(found)) return &found;
        return detail::FindComponentOn(found, &Matches);
    }
    static void Read(Ref<T>& f, const nlohmann::json& v, FieldContext& c) {
        if (v.is_null()) {
            f.Reset();
            return;
        }
        Object* o = c.Resolve(v, &Accept);
        if (o == nullptr) return;  // the context reported what was wrong
        T* t = dynamic_cast<T*>(o);
        if (t == nullptr) {
            c.Error("a reference to an object of the field's type");
            return;
        }
        f = Ref<T>(t);
    }
    static nlohmann::json Write(const Ref<T>& f, FieldContext& c) {
        T* t = f.get();
        return c.Describe(t != nullptr ? &dynamic_cast<const Object&>(*t) : nullptr);
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, FieldContext& c) {
        T* t = from.get();
        if (t == nullptr) {
            to = from;  // keeps the identity of a dead target, as the original field does
            return;
        }
        Object* mapped = c.Remap(&dynamic_cast<Object&>(*t));
        to = Ref<T>(mapped != nullptr ? dynamic_cast<T*>(mapped) : nullptr);
    }
};

}  // namespace platform
