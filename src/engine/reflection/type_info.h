#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class ContentNode;
class ContentReader;

/// Types refer to each other lazily, so that a record may hold a list of itself.
using TypeGetter = const TypeInfo& (*)();

enum class TypeKind {
    BOOL,
    INTEGER,
    REAL,
    TEXT,
    ENUM,
    /// A described class or struct.
    RECORD,
    /// std::vector or std::array.
    LIST,
    /// std::map with text keys.
    MAP,
    /// std::optional, or std::shared_ptr for a record that has several holders.
    OPTIONAL,
    /// Ref.
    REFERENCE,
    /// A ContentNode, which its holder reads by itself.
    CONTENT,
};

/// A value of any described type, somewhere in memory. It owns nothing.
struct ValueView {
    const TypeInfo* type = nullptr;
    void* data = nullptr;

    explicit operator bool() const { return data != nullptr; }
    /// The value if it is exactly a T, else null.
    template <class T>
    T* As() const;
};

struct FieldInfo {
    std::string_view name;
    TypeGetter type;
    std::function<void*(void* record)> locate;

    ValueView In(void* record) const { return {&type(), locate(record)}; }
};

/// A described member function with at most one parameter. A property is a getter, and perhaps a setter, of one name.
/// An object passed or returned by C++ reference is seen here as a Ref.
struct MethodInfo {
    std::string_view name;
    /// Null when there is none.
    TypeGetter parameter;
    /// Null for void, and for a result that is not a described type.
    TypeGetter result;
    /// `result` may be null to discard it.
    std::function<void(void* record, void* argument, void* result)> invoke;
};

struct Enumerator {
    std::string_view name;
    std::int64_t value;
};

/// One row of the reflection table: all that is known of a type at run time. Get one from TypeOf or Object::Type.
/// An operation that makes no sense for the kind is null.
struct TypeInfo {
    /// Without namespaces, and with them.
    std::string name;
    std::string fullName;
    const std::type_info* id = nullptr;
    TypeKind kind = TypeKind::RECORD;

    std::shared_ptr<void> (*create)() = nullptr;
    void (*assign)(void* to, const void* from) = nullptr;

    // BOOL, INTEGER, REAL, TEXT and ENUM. An enumeration is written as its number and read from a name or a number.
    std::string (*toText)(const void* value) = nullptr;
    bool (*parse)(void* value, std::string_view text) = nullptr;
    std::vector<Enumerator> enumerators;

    // RECORD. Inherited members are included, the remotest ancestor's first.
    std::vector<const TypeInfo*> bases;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::unique_ptr<Object> (*createObject)() = nullptr;
    void (*readContent)(void* record, const ContentNode& node, ContentReader& reader) = nullptr;
    void (*expandContent)(void* record, const ContentNode& node) = nullptr;

    // LIST, MAP and OPTIONAL, which counts as a list of none or one.
    TypeGetter element = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;
    /// False when the list cannot have that size.
    bool (*resize)(void* list, std::size_t size) = nullptr;
    std::string_view (*keyAt)(const void* map, std::size_t index) = nullptr;
    void* (*insert)(void* map, std::string_view key) = nullptr;
    /// Gives a shared_ptr its own copy of what it points at.
    void (*unshare)(void* pointer) = nullptr;

    // REFERENCE.
    const std::type_info* targetId = nullptr;
    bool targetsAsset = false;
    Object* (*target)(const void* ref) = nullptr;
    /// False, leaving the Ref alone, when the object is of the wrong class.
    bool (*bind)(void* ref, Object* object) = nullptr;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName, bool takesArgument) const;
    /// This type is `base` or inherits from it through described bases.
    bool IsA(const TypeInfo& base) const;
    ValueView ElementOf(void* list, std::size_t index) const { return {&element(), at(list, index)}; }
};

template <class T>
T* ValueView::As() const {
    return type && *type->id == typeid(T) ? static_cast<T*>(data) : nullptr;
}

/// The whole of an object, as its most derived class.
ValueView ViewOf(Object& object);

/// A registered class by its name without namespaces, or null.
const TypeInfo* FindType(std::string_view name);

/// A C++ type's name, with or without its namespaces.
std::string FullTypeName(const std::type_info& id);
std::string TypeName(const std::type_info& id);

/// Calls a described member function, giving it `argument`, parsed, if it takes one. False when the object has no
/// such function or the argument does not fit.
bool CallByName(Object& object, std::string_view method, std::string_view argument = {});

}  // namespace engine
