/*
 * Keeps the table of type rows and answers lookups in it. AddType makes a row and has it filled,
 * while Register files only a getter under the type's id and short name, so a class is described
 * when it is first looked up. Members taken over from a base are wrapped to accept a pointer to
 * the derived object. CallByName joins these: it views an object as its most derived class, finds
 * the method and hands it the parsed text.
 */
#include "engine/reflection/type_info.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <typeindex>
#include <unordered_map>

#include "engine/core/lasting.h"
#include "engine/reflection/type_of.h"
#include "engine/reflection/type_registry.h"

namespace engine {
namespace {

struct Registry {
    // Rows are handed out by reference, and describing one may add others. A deque grows at its
    // end without moving those it holds.
    std::deque<TypeInfo> rows;
    std::unordered_map<std::type_index, TypeGetter> byId;
    std::map<std::string, TypeGetter, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo> unregistered;
};

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    const auto found = std::ranges::find(fields, fieldName, &FieldInfo::name);
    return found == fields.end() ? nullptr : &*found;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, bool takesArgument) const {
    const auto found = std::ranges::find_if(methods, [&](const MethodInfo& method) {
        return method.name == methodName && (method.parameter != nullptr) == takesArgument;
    });
    return found == methods.end() ? nullptr : &*found;
}

// Ids are compared, not row addresses, because an unregistered class can have two rows: one from
// TypeOf and a bare one from TypeById.
bool TypeInfo::IsA(const TypeInfo& base) const {
    return *id == *base.id || std::ranges::any_of(bases, [&](const TypeInfo* each) { return each->IsA(base); });
}

ValueView ViewOf(Object& object) {
    // The cast to void* gives the start of the whole object, which the row's functions expect. The
    // Object part may lie further in.
    return {&object.Type(), dynamic_cast<void*>(&object)};
}

const TypeInfo* FindType(std::string_view name) {
    const auto& byName = Lasting<Registry>().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &found->second();
}

std::string FullTypeName(const std::type_info& id) {
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(id.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : id.name();
}

std::string TypeName(const std::type_info& id) {
    const std::string full = FullTypeName(id);
    // The search runs backwards from the first angle bracket, so scopes inside template arguments
    // do not count: engine::Ref<engine::Asset> gives Ref<engine::Asset>. With no bracket it starts
    // from the end.
    const std::size_t scope = full.rfind("::", full.find('<'));
    return scope == std::string::npos ? full : full.substr(scope + 2);
}

bool CallByName(Object& object, std::string_view method, std::string_view argument) {
    const ValueView self = ViewOf(object);
    const MethodInfo* plain = self.type->FindMethod(method, false);
    const MethodInfo* withArgument = self.type->FindMethod(method, true);
    // Where both forms exist, an empty argument picks the one without a parameter. Where only that
    // one exists, it is called and the argument is dropped.
    if (plain && (argument.empty() || !withArgument)) {
        plain->invoke(self.data, nullptr, nullptr);
        return true;
    }
    if (!withArgument) return false;

    const TypeInfo& parameter = withArgument->parameter();
    const std::shared_ptr<void> value = parameter.create();
    if (!parameter.parse || !parameter.parse(value.get(), argument)) return false;
    withArgument->invoke(self.data, value.get(), nullptr);
    return true;
}

namespace detail {

bool Register(const std::type_info& id, TypeGetter type) {
    Registry& registry = Lasting<Registry>();
    registry.byId.emplace(id, type);
    // Short names must be unique: a Door in each of two namespaces clashes. Thrown from a static
    // initialiser, this ends the program at start-up.
    if (!registry.byName.emplace(TypeName(id), type).second) {
        throw std::logic_error("Two classes are registered as " + TypeName(id));
    }
    return true;
}

const TypeInfo& TypeById(const std::type_info& id) {
    Registry& registry = Lasting<Registry>();
    if (const auto found = registry.byId.find(id); found != registry.byId.end()) return found->second();
    const auto [row, isNew] = registry.unregistered.try_emplace(id);
    if (isNew) Identify(row->second, id);
    return row->second;
}

const TypeInfo& AddType(void (*describe)(TypeInfo&)) {
    TypeInfo& row = Lasting<Registry>().rows.emplace_back();
    describe(row);
    return row;
}

void Identify(TypeInfo& type, const std::type_info& id) {
    type.id = &id;
    type.name = TypeName(id);
    type.fullName = FullTypeName(id);
}

// The base's row must be complete, since its members are copied now. The wrappers also keep
// references into its vectors, which must not change afterwards.
void Inherit(TypeInfo& type, const TypeInfo& base, void* (*upcast)(void*)) {
    type.bases.push_back(&base);
    for (const FieldInfo& field : base.fields) {
        const auto locate = [upcast, &field](void* record) { return field.locate(upcast(record)); };
        type.fields.push_back({field.name, field.type, locate});
    }
    for (const MethodInfo& method : base.methods) {
        const auto invoke = [upcast, &method](void* record, void* argument, void* result) {
            method.invoke(upcast(record), argument, result);
        };
        type.methods.push_back({method.name, method.parameter, method.result, invoke});
    }
}

void AddField(TypeInfo& type, const char* name, TypeGetter fieldType, void* (*locate)(void*)) {
    type.fields.push_back({name, fieldType, locate});
}

void AddMethod(TypeInfo& type, const char* name, TypeGetter parameter, TypeGetter result,
               void (*invoke)(void*, void*, void*)) {
    type.methods.push_back({name, parameter, result, invoke});
}

void Reflect<std::string>::Fill(TypeInfo& type) {
    // Replaces the names from Identify, which would spell out the basic_string template.
    type.name = "string";
    type.fullName = "std::string";
    type.kind = TypeKind::TEXT;
    type.toText = [](const void* value) { return Cast<std::string>(value); };
    type.parse = [](void* value, std::string_view text) {
        Cast<std::string>(value) = text;
        return true;
    };
}

}  // namespace detail
}  // namespace engine
