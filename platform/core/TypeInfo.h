#pragma once
// Run-time type information for engine objects: simple and full names, the base type for
// is-a tests, a factory, the configuration fields that scene files set and copies duplicate,
// and the methods that data (buttons, animation events) may call by name.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Object;
class FieldContext;
class Value;
struct ValueType;

// What the frame loop needs to know about a component type without calling it.
struct HookFlags {
    bool update = true;
    bool fixedUpdate = true;
    bool lateUpdate = true;
    bool awake = true;
    bool enable = true;
    bool disable = true;
    bool start = true;
    bool destroyed = true;
    // None of the above but awake and destroyed: activation has nothing to call and no list to join.
    bool quiet = false;
};

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages and the inspector ("float", "Vector3", "Ref<Rock>", ...)
    // Sets the field of `target` from JSON; errors go to the context, never throw.
    std::function<void(Object& target, const nlohmann::json& value, FieldContext& context)> read;
    // The field's value as JSON (references as paths through the context).
    std::function<nlohmann::json(const Object& source, FieldContext& context)> write;
    // Copies the field from `source` to `target`, remapping references through the context.
    std::function<void(const Object& source, Object& target, FieldContext& context)> copy;
    // Typed access for reflection by name: the declared type, the current value, and
    // assignment of a value already of the declared type.
    const ValueType* valueType = nullptr;
    std::function<Value(const Object& source)> get;
    std::function<void(Object& target, const Value& value)> set;
};

// A get/set pair reached by name like a field; not part of scene data.
struct PropertyInfo {
    std::string name;
    const ValueType* valueType = nullptr;
    std::function<Value(const Object& source)> get;
    std::function<void(Object& target, const Value& value)> set;  // empty for read-only properties
};

struct MethodInfo {
    std::string name;
    // Calls the method; `argument` is null, a number, a string or an object reference.
    std::function<void(Object& target, const nlohmann::json& argument)> invoke;
    // Typed calls for reflection: static methods take no target; arguments are already of the
    // parameter types; the result is none for void.
    bool isStatic = false;
    const ValueType* returnType = nullptr;  // null for void
    std::vector<const ValueType*> parameterTypes;
    std::function<Value(Object* target, const std::vector<Value>& arguments)> call;
};

class TypeInfo {
  public:
    TypeInfo(std::string simpleName, std::string fullName, std::type_index cppType, const TypeInfo* base,
             std::size_t index = 0);

    const std::string& simpleName() const { return simpleName_; }
    const std::string& fullName() const { return fullName_; }
    const TypeInfo* base() const { return base_; }
    std::type_index cppType() const { return cppType_; }
    // Dense and unique among registered types (the registration order), for per-type tables.
    std::size_t index() const { return index_; }

    // True when this type is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;

    bool IsCreatable() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Object> Create() const;

    // Fields and methods of this type and its bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(const std::string& name) const;
    const MethodInfo* FindMethod(const std::string& name) const;
    const PropertyInfo* FindProperty(const std::string& name) const;

    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    const std::vector<MethodInfo>& ownMethods() const { return methods_; }
    const std::vector<PropertyInfo>& ownProperties() const { return properties_; }
    const HookFlags& hooks() const { return hooks_; }

    void SetFactory(std::function<std::unique_ptr<Object>()> factory) { factory_ = std::move(factory); }
    void AddField(FieldInfo field) { fields_.push_back(std::move(field)); }
    void AddMethod(MethodInfo method) { methods_.push_back(std::move(method)); }
    void AddProperty(PropertyInfo property) { properties_.push_back(std::move(property)); }
    void SetHooks(HookFlags hooks) {
        hooks.quiet = !(hooks.update || hooks.fixedUpdate || hooks.lateUpdate || hooks.enable ||
                        hooks.disable || hooks.start);
        hooks_ = hooks;
    }

  private:
    std::string simpleName_;
    std::string fullName_;
    std::type_index cppType_;
    const TypeInfo* base_;
    std::size_t index_;
    std::function<std::unique_ptr<Object>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<PropertyInfo> properties_;
    HookFlags hooks_;
};

// Every registered type, findable by simple name, full name or C++ type.
class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    TypeInfo& Register(std::string simpleName, std::string fullName, std::type_index cppType,
                       const TypeInfo* base);
    // By simple or full name; null when unknown.
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index cppType) const;
    std::vector<const TypeInfo*> All() const;

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

}  // namespace platform
