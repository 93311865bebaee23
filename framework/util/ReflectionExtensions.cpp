/*
 * Finds registered members by name and reads, writes or describes them through the accessors
 * stored with them. Reads and writes go through FindMember, and each name search walks the chain
 * that BasesFirst builds. A null object or type gives an empty chain, so it ends as not found and
 * is never dereferenced. The list functions work on boxed values and use a type's list operations
 * only after checking that the value has exactly that type.
 */
#include "framework/util/ReflectionExtensions.h"

#include <vector>

#include "framework/util/ElementIndex.h"
#include "platform/core/Log.h"

namespace Extensions {

namespace {

// The type and its bases, most basic first.
std::vector<const platform::TypeInfo*> BasesFirst(const platform::TypeInfo* classType) {
    // Inserting each base at the front reverses the walk: for C derived from B derived from A, the
    // chain ends up as A, B, C.
    std::vector<const platform::TypeInfo*> chain;
    for (const platform::TypeInfo* t = classType; t != nullptr; t = t->base())
        chain.insert(chain.begin(), t);
    return chain;
}

// Only the Instance bit counts. Default is 13 (1 + 4 + 8), and 13 & 1 is 1; Static with Public is
// 6, and 6 & 1 is 0, so that lookup returns null at once.
bool SeesInstanceMembers(BindingFlags flags) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(BindingFlags::Instance)) != 0;
}

std::string NotFound(const std::string& name, const std::string& owner) {
    return "Property \"" + name + "\" not found on " + owner + "!";
}

std::string TargetText(const platform::Object* target) {
    return target ? target->ToString() : "null";
}
const platform::TypeInfo* TypeOf(const platform::Object* target) {
    return target ? &target->GetType() : nullptr;
}

// A member found by name: its declared type and how to read and write it.
struct Member {
    const platform::ValueType* type = nullptr;
    std::function<platform::Value(const platform::Object&)> get;
    // Empty for a read-only member; SetFieldOrProperty tests this before calling it.
    std::function<void(platform::Object&, const platform::Value&)> set;
};

// Fields are searched over the whole chain before any property, so a field declared in a derived
// type wins over a property of the same name in a base.
std::optional<Member> FindMember(const platform::TypeInfo* type, const std::string& name) {
    if (const platform::FieldInfo* field = GetFieldInfo(type, name))
        return Member{field->valueType, field->get, field->set};
    if (const platform::PropertyInfo* property = GetPropertyInfo(type, name))
        return Member{property->valueType, property->get, property->set};
    return std::nullopt;
}

}  // namespace

const platform::FieldInfo* GetFieldInfo(const platform::TypeInfo* classType, const std::string& fieldName,
                                        BindingFlags bindingFlags) {
    if (!SeesInstanceMembers(bindingFlags)) return nullptr;
    // A field without a value type is passed over and the search goes on, so a field that is
    // returned has a non-null valueType.
    for (const platform::TypeInfo* level : BasesFirst(classType))
        for (const platform::FieldInfo& field : level->ownFields())
            if (field.name == fieldName && field.valueType != nullptr) return &field;
    return nullptr;
}

const platform::PropertyInfo* GetPropertyInfo(const platform::TypeInfo* classType,
                                              const std::string& propertyName, BindingFlags bindingFlags) {
    if (!SeesInstanceMembers(bindingFlags)) return nullptr;
    for (const platform::TypeInfo* level : BasesFirst(classType))
        for (const platform::PropertyInfo& property : level->ownProperties())
            if (property.name == propertyName) return &property;
    return nullptr;
}

// A field that fails its predicate does not end the test: a property of the same name is still
// tried. Only the most basic field of that name is tested, so a redeclaration in a derived type is
// not considered.
bool HasFieldOrProperty(const platform::TypeInfo* type, const std::string& name,
                        const FieldMatch& isMatchField, const PropertyMatch& isMatchProperty) {
    if (const platform::FieldInfo* field = GetFieldInfo(type, name);
        field && (!isMatchField || isMatchField(*field)))
        return true;
    const platform::PropertyInfo* property = GetPropertyInfo(type, name);
    return property && (!isMatchProperty || isMatchProperty(*property));
}

bool HasFieldOrProperty(const platform::Object* target, const std::string& name,
                        const FieldMatch& isMatchField, const PropertyMatch& isMatchProperty) {
    return HasFieldOrProperty(TypeOf(target), name, isMatchField, isMatchProperty);
}

bool HasFieldOrProperty(const platform::TypeInfo* type, const std::string& name,
                        const platform::ValueType* valueType) {
    // Types are compared by pointer, so the member must carry the very ValueType object passed in.
    return HasFieldOrProperty(
        type, name,
        [valueType](const platform::FieldInfo& f) { return !valueType || f.valueType == valueType; },
        [valueType](const platform::PropertyInfo& p) { return !valueType || p.valueType == valueType; });
}

bool HasFieldOrProperty(const platform::Object* target, const std::string& name,
                        const platform::ValueType* valueType) {
    return HasFieldOrProperty(TypeOf(target), name, valueType);
}

platform::Value GetFieldOrProperty(const platform::Object* target, const std::string& name,
                                   bool logErrorIfNotFound) {
    auto member = FindMember(TypeOf(target), name);
    if (!member) {
        if (logErrorIfNotFound) platform::Log::Error(NotFound(name, TargetText(target)));
        return {};
    }
    // A found member implies a non-null target, since a null one has no type to search.
    return member->get(*target);
}

const platform::ValueType* GetFieldOrPropertyType(const platform::Object* target, const std::string& name,
                                                  bool logErrorIfNotFound) {
    auto member = FindMember(TypeOf(target), name);
    if (!member && logErrorIfNotFound) platform::Log::Error(NotFound(name, TargetText(target)));
    return member ? member->type : nullptr;
}

const platform::ValueType* GetFieldOrPropertyType(const platform::TypeInfo* type, const std::string& name,
                                                  bool logErrorIfNotFound) {
    auto member = FindMember(type, name);
    if (!member && logErrorIfNotFound)
        platform::Log::Error(NotFound(name, "type " + (type ? type->fullName() : std::string("null"))));
    return member ? member->type : nullptr;
}

bool SetFieldOrProperty(platform::Object* target, const std::string& name, const platform::Value& value,
                        bool logErrorIfNotFound) {
    auto member = FindMember(TypeOf(target), name);
    if (!member) {
        if (logErrorIfNotFound) platform::Log::Error(NotFound(name, TargetText(target)));
        return false;
    }
    auto refuse = [&](const std::string& message) {
        if (logErrorIfNotFound)
            platform::Log::Error(message + ", Field=" + name + ", Target=" + TargetText(target));
        return false;
    };
    if (!member->set) return refuse("Member is read-only!");
    // A list offered to a plain member is refused here with its own message. A none value does not
    // count as a list, so it goes on to accept.
    if (IsArrayOrList(value) && !member->type->IsList()) return refuse("Member is not array/list!");
    std::optional<platform::Value> fitting = member->type->accept(value);
    if (!fitting)
        return refuse("Value of type " + value.type()->name() + " does not fit member of type " +
                      member->type->name());
    // Stores what accept returned, not the argument, because a list of another element type has to
    // become the member's own type first.
    member->set(*target, *fitting);
    return true;
}

bool IsArrayOrList(const platform::ValueType* type) {
    return type != nullptr && type->IsList();
}
bool IsArrayOrList(const platform::Value& target) {
    return IsArrayOrList(target.type());
}

int GetArrayOrListSize(const platform::Value& target) {
    return GetArrayOrListSize(target, target.type());
}

int GetArrayOrListSize(const platform::Value& target, const platform::ValueType* type) {
    // The storage is read through the type's own functions, so a value of another type must stop
    // here. It is not converted; the result is 0, as for a value that is no list.
    if (!IsArrayOrList(type) || target.type() != type) return 0;
    return static_cast<int>(type->size(target.storage()));
}

platform::Value GetArrayOrListElement(const platform::Value& target, int index) {
    return GetArrayOrListElement(target, target.type(), index);
}

platform::Value GetArrayOrListElement(const platform::Value& target, const platform::ValueType* type,
                                      int index) {
    if (!IsArrayOrList(type) || target.type() != type) return {};
    // A bad index gives the element type's default, whereas a value of the wrong type has already
    // returned an empty Value above.
    if (!VelmEngine::CheckElementIndex(index, type->size(target.storage())))
        return type->element->makeDefault();
    return type->get(target.storage(), static_cast<std::size_t>(index));
}

bool SetArrayOrListElement(platform::Value& target, int index, const platform::Value& element) {
    return SetArrayOrListElement(target, target.type(), index, element);
}

bool SetArrayOrListElement(platform::Value& target, const platform::ValueType* type, int index,
                           const platform::Value& element) {
    // Unlike the two failures below, a target that is not a list of the given type is rejected
    // without a type error being logged here.
    if (!IsArrayOrList(type) || target.type() != type) return false;
    if (!VelmEngine::CheckElementIndex(index, type->size(target.storage()))) return false;
    if (type->set(target.storage(), static_cast<std::size_t>(index), element)) return true;
    platform::Log::Error("Element of type " +
                         (element.type() ? element.type()->name() : std::string("null")) +
                         " does not fit a " + type->name());
    return false;
}

const platform::ValueType* GetArrayOrListElementType(const platform::ValueType* arrayListType) {
    return IsArrayOrList(arrayListType) ? arrayListType->element : nullptr;
}

// The walk starts at the base of target: with C derived from B derived from A, Is(C, A) passes B
// and reaches A, while Is(A, C) runs out of bases and is false.
bool Is(const platform::TypeInfo* target, const platform::TypeInfo* type) {
    if (target == nullptr || type == nullptr) return false;
    for (const platform::TypeInfo* t = target->base(); t != nullptr; t = t->base())
        if (t == type) return true;
    return false;
}

}  // namespace Extensions
