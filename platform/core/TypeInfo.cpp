/*
 * Answers questions about engine types by walking base links from derived to base, and owns the
 * process-wide list those types live in. Object enters that list the first time its StaticType is
 * called. The list holds each TypeInfo by pointer, so references handed out stay valid as it
 * grows.
 */
#include "platform/core/TypeInfo.h"

#include <stdexcept>

#include "platform/core/Object.h"

namespace platform {

TypeInfo::TypeInfo(std::string simpleName, std::string fullName, std::type_index cppType,
                   const TypeInfo* base, std::size_t index)
    : simpleName_(std::move(simpleName)),
      fullName_(std::move(fullName)),
      cppType_(cppType),
      base_(base),
      index_(index) {}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Comparing addresses is enough because the registry keeps one TypeInfo per C++ type.
    for (const TypeInfo* t = this; t != nullptr; t = t->base_)
        if (t == &other) return true;
    return false;
}

std::unique_ptr<Object> TypeInfo::Create() const {
    if (!factory_) throw std::logic_error("type " + fullName_ + " cannot be created from data");
    return factory_();
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> result;
    // Recursion puts the root's fields first. The pointers refer into each type's own vector, so a
    // later AddField can invalidate them.
    if (base_ != nullptr) result = base_->AllFields();
    for (const FieldInfo& f : fields_)
        result.push_back(&f);
    return result;
}

const FieldInfo* TypeInfo::FindField(const std::string& name) const {
    // Starts at the most derived type, so its field hides a base field of the same name, though
    // AllFields lists both.
    for (const TypeInfo* t = this; t != nullptr; t = t->base_)
        for (const FieldInfo& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(const std::string& name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base_)
        for (const PropertyInfo& p : t->properties_)
            if (p.name == name) return &p;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Register(std::string simpleName, std::string fullName, std::type_index cppType,
                                 const TypeInfo* base) {
    // Registering a C++ type again returns the first entry and ignores the new names and base.
    for (auto& t : types_)
        if (t->cppType() == cppType) return *t;
    // The size is read before the push, so the first type gets index 0 and the second 1.
    types_.push_back(
        std::make_unique<TypeInfo>(std::move(simpleName), std::move(fullName), cppType, base, types_.size()));
    return *types_.back();
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    for (const auto& t : types_)
        if (t->fullName() == name) return t.get();
    // Simple names are tried only after every full name has failed; if two types share one, the
    // earlier registered wins.
    for (const auto& t : types_)
        if (t->simpleName() == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
    for (const auto& t : types_)
        if (t->cppType() == cppType) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> result;
    for (const auto& t : types_)
        result.push_back(t.get());
    return result;
}

}  // namespace platform

namespace platform {

const TypeInfo& Object::StaticType() {
    // The static makes registration run once; the null base ends every walk up from a derived
    // type.
    static TypeInfo& info =
        TypeRegistry::Instance().Register("Object", "Velm.Object", std::type_index(typeid(Object)), nullptr);
    return info;
}

bool Object::IsA(const TypeInfo& type) const {
    return GetType().IsA(type);
}

}  // namespace platform
