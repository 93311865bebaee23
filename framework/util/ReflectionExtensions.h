#pragma once
// Reading and writing the registered fields and properties of engine objects by name, with
// lists handled alike whatever their element type, and the type tests that go with it. Types
// are the registered TypeInfo of components and data assets; member and value types are
// platform::ValueType.

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"

namespace Extensions {

// Which members a lookup sees. Registered fields and properties are all instance members, so
// every combination that includes instance members finds them.
enum class BindingFlags : unsigned { Instance = 1, Static = 2, Public = 4, NonPublic = 8, Default = 13 };

using FieldMatch = std::function<bool(const platform::FieldInfo&)>;
using PropertyMatch = std::function<bool(const platform::PropertyInfo&)>;

// Searches from the most basic type down to `classType`; the most basic declaration wins.
const platform::FieldInfo* GetFieldInfo(const platform::TypeInfo* classType, const std::string& fieldName,
                                        BindingFlags bindingFlags = BindingFlags::Default);
const platform::PropertyInfo* GetPropertyInfo(const platform::TypeInfo* classType,
                                              const std::string& propertyName,
                                              BindingFlags bindingFlags = BindingFlags::Default);

// A field of that name passing its predicate (when given), else such a property.
bool HasFieldOrProperty(const platform::TypeInfo* type, const std::string& name,
                        const FieldMatch& isMatchField, const PropertyMatch& isMatchProperty);
bool HasFieldOrProperty(const platform::Object* target, const std::string& name,
                        const FieldMatch& isMatchField, const PropertyMatch& isMatchProperty);
// The same, requiring the member's declared type to be `type` (any type when it is null).
bool HasFieldOrProperty(const platform::TypeInfo* type, const std::string& name,
                        const platform::ValueType* valueType);
bool HasFieldOrProperty(const platform::Object* target, const std::string& name,
                        const platform::ValueType* valueType);

// The member's value; none when there is no such member.
platform::Value GetFieldOrProperty(const platform::Object* target, const std::string& name,
                                   bool logErrorIfNotFound = true);
// The member's declared type; null when there is no such member.
const platform::ValueType* GetFieldOrPropertyType(const platform::Object* target, const std::string& name,
                                                  bool logErrorIfNotFound = true);
const platform::ValueType* GetFieldOrPropertyType(const platform::TypeInfo* type, const std::string& name,
                                                  bool logErrorIfNotFound = true);
// Assigns `value` when it is of the member's type (a list also into a list of another element
// type whose elements all fit; none as the default). A value that does not fit is refused with
// an error. Errors are logged only when `logErrorIfNotFound`. True when assigned.
bool SetFieldOrProperty(platform::Object* target, const std::string& name, const platform::Value& value,
                        bool logErrorIfNotFound = true);

bool IsArrayOrList(const platform::ValueType* type);
bool IsArrayOrList(const platform::Value& target);
// Count of a list (0 for other values). The forms with a type read the value as that type.
int GetArrayOrListSize(const platform::Value& target);
int GetArrayOrListSize(const platform::Value& target, const platform::ValueType* type);
// The element at `index`; none for other values. An index out of range logs an error and gives
// the element type's default.
platform::Value GetArrayOrListElement(const platform::Value& target, int index);
platform::Value GetArrayOrListElement(const platform::Value& target, const platform::ValueType* type,
                                      int index);
// Assigns an element of the boxed list; false (and an error) for an index out of range or an
// element of the wrong type.
bool SetArrayOrListElement(platform::Value& target, int index, const platform::Value& element);
bool SetArrayOrListElement(platform::Value& target, const platform::ValueType* type, int index,
                           const platform::Value& element);
// A list's element type; null for other types.
const platform::ValueType* GetArrayOrListElementType(const platform::ValueType* arrayListType);

// True when `type` is a base of `target`, directly or further up (false for `target` itself).
bool Is(const platform::TypeInfo* target, const platform::TypeInfo* type);

}  // namespace Extensions
