#pragma once

#include <functional>
#include <optional>

#include "utilities/reflection/reflected_value.h"

// An object's described members by name, and the elements of arrays (std::array) and lists (std::vector) by index.
// A field is tried before a property, and an ancestor's member wins over a derived one of the same name.
// A value that the member cannot hold throws std::invalid_argument, and an index out of range std::out_of_range.
namespace Extensions {

using VeltoEngine::ReflectedValue;

bool IsArrayOrList(const engine::TypeInfo& targetType);
bool IsArrayOrList(const ReflectedValue& target);
// For anything but an array or list, these give null, 0 or none, and set nothing.
const engine::TypeInfo* GetArrayOrListElementType(const engine::TypeInfo& arrayListType);
int GetArrayOrListSize(const ReflectedValue& target);
ReflectedValue GetArrayOrListElement(const ReflectedValue& target, int index);
void SetArrayOrListElement(const ReflectedValue& target, int index, const ReflectedValue& value);

/// A described function that takes nothing and gives a value, with its overload that takes one, if any.
struct PropertyInfo {
    const engine::MethodInfo* getter;
    const engine::MethodInfo* setter;

    const engine::TypeInfo& Type() const { return getter->result(); }
};

const engine::FieldInfo* GetFieldInfo(const engine::TypeInfo& classType, std::string_view fieldName);
std::optional<PropertyInfo> GetPropertyInfo(const engine::TypeInfo& classType, std::string_view propertyName);

using FieldMatch = std::function<bool(const engine::FieldInfo&)>;
using PropertyMatch = std::function<bool(const PropertyInfo&)>;

/// An empty predicate matches anything. A field that does not match still lets a property answer.
bool HasFieldOrProperty(const engine::TypeInfo& targetType, std::string_view name, const FieldMatch& isMatchField,
                        const PropertyMatch& isMatchProperty);
bool HasFieldOrProperty(const ReflectedValue& target, std::string_view name, const FieldMatch& isMatchField,
                        const PropertyMatch& isMatchProperty);
/// A member declared as exactly `type`, or as anything if that is null.
bool HasFieldOrProperty(const engine::TypeInfo& targetType, std::string_view name,
                        const engine::TypeInfo* type = nullptr);
bool HasFieldOrProperty(const ReflectedValue& target, std::string_view name, const engine::TypeInfo* type = nullptr);

const engine::TypeInfo* GetFieldOrPropertyType(const engine::TypeInfo& targetType, std::string_view name,
                                               bool logErrorIfNotFound = true);
const engine::TypeInfo* GetFieldOrPropertyType(const ReflectedValue& target, std::string_view name,
                                               bool logErrorIfNotFound = true);
/// A field is seen in place; a property gives a copy.
ReflectedValue GetFieldOrProperty(const ReflectedValue& target, std::string_view name, bool logErrorIfNotFound = true);
/// Converts as SetMember does. A property without a setter throws std::invalid_argument.
void SetFieldOrProperty(const ReflectedValue& target, std::string_view name, const ReflectedValue& value,
                        bool logErrorIfNotFound = true);

/// Hands `value` to `setMember`, converting between arrays and lists. A list that the member holds already, given as
/// `memberCurr`, is refilled in place instead. An array member takes only as many elements as it has.
void SetMember(const engine::TypeInfo& memberType, const ReflectedValue& memberCurr,
               const std::function<void(const ReflectedValue&)>& setMember, const ReflectedValue& value,
               const std::function<void(std::string_view error)>& onError = {});

}  // namespace Extensions
