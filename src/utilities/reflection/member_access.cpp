#include "utilities/reflection/member_access.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace Extensions {
namespace {

using engine::FieldInfo;
using engine::TypeInfo;

void ReportMissing(const ReflectedValue& target, std::string_view name) {
    engine::LogError("Property \"{}\" not found on {}!", name, target.ToString());
}

ReflectedValue ReadProperty(const ReflectedValue& target, const PropertyInfo& property) {
    const std::shared_ptr<void> result = ReflectedValue::Create(property.Type());
    property.getter->invoke(target.Data(), nullptr, result.get());
    return {{&property.Type(), result.get()}, result};
}

void WriteProperty(const ReflectedValue& target, const PropertyInfo& property, const ReflectedValue& value) {
    if (!property.setter) throw std::invalid_argument(fmt::format("{} is read-only", property.getter->name));
    property.setter->invoke(target.Data(), value.CopyAs(property.setter->parameter()).get(), nullptr);
}

bool CanGrow(const TypeInfo& listType) {
    return listType.resize(ReflectedValue::Create(listType).get(), 0);
}

ReflectedValue CopyElements(const ReflectedValue& source, const TypeInfo& listType) {
    const std::shared_ptr<void> data = ReflectedValue::Create(listType);
    const int count = GetArrayOrListSize(source);
    if (!listType.resize(data.get(), count)) {
        throw std::invalid_argument(fmt::format("{} cannot hold {} elements", listType.fullName, count));
    }
    ReflectedValue copy({&listType, data.get()}, data);
    for (int i = 0; i < count; ++i) SetArrayOrListElement(copy, i, GetArrayOrListElement(source, i));
    return copy;
}

}  // namespace

bool IsArrayOrList(const TypeInfo& targetType) {
    return targetType.kind == engine::TypeKind::LIST;
}

bool IsArrayOrList(const ReflectedValue& target) {
    return target && IsArrayOrList(target.Type());
}

const TypeInfo* GetArrayOrListElementType(const TypeInfo& arrayListType) {
    return IsArrayOrList(arrayListType) ? &arrayListType.element() : nullptr;
}

int GetArrayOrListSize(const ReflectedValue& target) {
    return IsArrayOrList(target) ? static_cast<int>(target.Type().size(target.Data())) : 0;
}

ReflectedValue GetArrayOrListElement(const ReflectedValue& target, int index) {
    return IsArrayOrList(target) ? target.Inner(target.Type().ElementOf(target.Data(), index)) : ReflectedValue();
}

void SetArrayOrListElement(const ReflectedValue& target, int index, const ReflectedValue& value) {
    if (IsArrayOrList(target)) value.AssignTo(target.Type().ElementOf(target.Data(), index));
}

const FieldInfo* GetFieldInfo(const TypeInfo& classType, std::string_view fieldName) {
    return classType.FindField(fieldName);
}

std::optional<PropertyInfo> GetPropertyInfo(const TypeInfo& classType, std::string_view propertyName) {
    const engine::MethodInfo* getter = classType.FindMethod(propertyName, false);
    if (!getter || !getter->result) return std::nullopt;
    return PropertyInfo{getter, classType.FindMethod(propertyName, true)};
}

bool HasFieldOrProperty(const TypeInfo& targetType, std::string_view name, const FieldMatch& isMatchField,
                        const PropertyMatch& isMatchProperty) {
    const FieldInfo* field = GetFieldInfo(targetType, name);
    if (field && (!isMatchField || isMatchField(*field))) return true;
    const auto property = GetPropertyInfo(targetType, name);
    return property && (!isMatchProperty || isMatchProperty(*property));
}

bool HasFieldOrProperty(const ReflectedValue& target, std::string_view name, const FieldMatch& isMatchField,
                        const PropertyMatch& isMatchProperty) {
    return HasFieldOrProperty(target.Type(), name, isMatchField, isMatchProperty);
}

bool HasFieldOrProperty(const TypeInfo& targetType, std::string_view name, const TypeInfo* type) {
    const auto matches = [type](const TypeInfo& found) { return !type || *found.id == *type->id; };
    return HasFieldOrProperty(
        targetType, name, [&](const FieldInfo& field) { return matches(field.type()); },
        [&](const PropertyInfo& property) { return matches(property.Type()); });
}

bool HasFieldOrProperty(const ReflectedValue& target, std::string_view name, const TypeInfo* type) {
    return HasFieldOrProperty(target.Type(), name, type);
}

const TypeInfo* GetFieldOrPropertyType(const TypeInfo& targetType, std::string_view name, bool logErrorIfNotFound) {
    if (const FieldInfo* field = GetFieldInfo(targetType, name)) return &field->type();
    if (const auto property = GetPropertyInfo(targetType, name)) return &property->Type();
    if (logErrorIfNotFound) engine::LogError("Property \"{}\" not found on type {}!", name, targetType.fullName);
    return nullptr;
}

const TypeInfo* GetFieldOrPropertyType(const ReflectedValue& target, std::string_view name, bool logErrorIfNotFound) {
    return GetFieldOrPropertyType(target.Type(), name, logErrorIfNotFound);
}

ReflectedValue GetFieldOrProperty(const ReflectedValue& target, std::string_view name, bool logErrorIfNotFound) {
    if (const FieldInfo* field = GetFieldInfo(target.Type(), name)) return target.Inner(field->In(target.Data()));
    if (const auto property = GetPropertyInfo(target.Type(), name)) return ReadProperty(target, *property);
    if (logErrorIfNotFound) ReportMissing(target, name);
    return {};
}

void SetFieldOrProperty(const ReflectedValue& target, std::string_view name, const ReflectedValue& value,
                        bool logErrorIfNotFound) {
    const auto onError = [&](std::string_view error) {
        if (logErrorIfNotFound) engine::LogError("{}, Field={}, Target={}", error, name, target.ToString());
    };
    if (const FieldInfo* field = GetFieldInfo(target.Type(), name)) {
        const engine::ValueView slot = field->In(target.Data());
        const auto write = [&](const ReflectedValue& converted) { converted.AssignTo(slot); };
        SetMember(field->type(), slot, write, value, onError);
    } else if (const auto property = GetPropertyInfo(target.Type(), name)) {
        // A getter gives only a copy of a list, so there is none to refill.
        const auto write = [&](const ReflectedValue& converted) { WriteProperty(target, *property, converted); };
        SetMember(property->Type(), {}, write, value, onError);
    } else if (logErrorIfNotFound) {
        ReportMissing(target, name);
    }
}

void SetMember(const TypeInfo& memberType, const ReflectedValue& memberCurr,
               const std::function<void(const ReflectedValue&)>& setMember, const ReflectedValue& value,
               const std::function<void(std::string_view)>& onError) {
    if (!IsArrayOrList(value)) return setMember(value);
    const TypeInfo& listType = VeltoEngine::HeldType(memberType);
    if (!IsArrayOrList(listType)) {
        if (onError) onError("Member is not array/list!");
        return;
    }
    // Copied before the member is touched, because the value may be the member's own list.
    const ReflectedValue elements = CopyElements(value, listType);
    if (memberCurr && CanGrow(listType)) return elements.AssignTo({&memberCurr.Type(), memberCurr.Data()});
    setMember(elements);
}

}  // namespace Extensions
