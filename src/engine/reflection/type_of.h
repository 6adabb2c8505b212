/*
 * Builds a row of the reflection table from what the compiler knows of a type. The first call of
 * TypeOf adds the row and runs Describe, which sets the names and the functions for making and
 * copying, then hands over to the matching Reflect specialisation. That sets the kind and stores
 * functions that cast a void pointer back to the type, so callers of a row need no templates.
 * Fields and elements are named by getters and described when asked for, but a class needs the
 * rows of its described bases at once.
 */
#pragma once

#include <array>
#include <map>
#include <optional>

#include "engine/assets/asset.h"
#include "engine/assets/content_node.h"
#include "engine/reflection/enum_text.h"
#include "engine/reflection/type_info.h"
#include "engine/text/number_text.h"

// Turns Boost.Describe lists into rows of the reflection table. Include it from source files only.

/// Makes a component or asset class known to content files, by its name without namespaces, and lets it be
/// instantiated. Write it once, in the class's source file, which must include the headers of every class that the
/// described Refs of the class and of its bases point at.
#define ENGINE_REGISTER(...) ENGINE_REGISTER_AT(__COUNTER__, __VA_ARGS__)
// An operand of ## is not expanded, so this extra step turns the counter into a number first.
// Without it, two registrations in one source file would declare the same name.
#define ENGINE_REGISTER_AT(counter, ...) ENGINE_REGISTER_NUMBERED(counter, __VA_ARGS__)
#define ENGINE_REGISTER_NUMBERED(counter, ...)               \
    [[maybe_unused]] static const bool registered##counter = \
        ::engine::detail::Register(typeid(__VA_ARGS__), ::engine::TypeOf<__VA_ARGS__>)

namespace engine {

template <class T>
const TypeInfo& TypeOf();

// Classes derived from Object are shut out, which leaves them to the overload that finds the most
// derived class at run time.
template <class T>
requires(!std::is_base_of_v<Object, T>) ValueView ViewOf(T& value) {
    return {&TypeOf<T>(), &value};
}

namespace detail {

bool Register(const std::type_info& id, TypeGetter type);
void Identify(TypeInfo& type, const std::type_info& id);
void Inherit(TypeInfo& type, const TypeInfo& base, void* (*upcast)(void*));
void AddField(TypeInfo& type, const char* name, TypeGetter fieldType, void* (*locate)(void*));
void AddMethod(TypeInfo& type, const char* name, TypeGetter parameter, TypeGetter result,
               void (*invoke)(void*, void*, void*));

// The pointer must be the address of a T itself. Nothing is checked, and a void pointer to a
// derived object is not adjusted to its base.
template <class T>
T& Cast(void* data) {
    return *static_cast<T*>(data);
}

template <class T>
const T& Cast(const void* data) {
    return *static_cast<const T*>(data);
}

/// Specialised below for each family of types that reflection understands.
template <class T>
struct Reflect;

/// Defined, not only declared, where this is asked.
template <class T>
concept Complete = requires {
    sizeof(T);
};

// True when a specialisation of Reflect applies, as the general template has no body. Only the
// declaration of Fill is looked at: a vector of an undescribed type passes here and fails later,
// in the assertion of Describe.
template <class T>
concept Reflected = requires(TypeInfo& type) {
    Reflect<T>::Fill(type);
};

template <class T>
requires std::is_arithmetic_v<T>
struct Reflect<T> {
    static void Fill(TypeInfo& type) {
        type.kind = std::is_integral_v<T> ? TypeKind::INTEGER : TypeKind::REAL;
        // bool is integral too, so the line above has made it INTEGER.
        if (std::is_same_v<T, bool>) type.kind = TypeKind::BOOL;
        type.toText = [](const void* value) { return ToText(Cast<T>(value)); };
        type.parse = [](void* value, std::string_view text) {
            const std::optional<T> parsed = Parse<T>(text);
            // Text that does not parse leaves the old value in place.
            if (parsed) Cast<T>(value) = *parsed;
            return parsed.has_value();
        };
    }
};

template <>
struct Reflect<std::string> {
    static void Fill(TypeInfo& type);
};

template <>
struct Reflect<ContentNode> {
    static void Fill(TypeInfo& type) { type.kind = TypeKind::CONTENT; }
};

template <DescribedEnum T>
struct Reflect<T> {
    using Number = std::underlying_type_t<T>;

    static void Fill(TypeInfo& type) {
        type.kind = TypeKind::ENUM;
        ForEachEnumerator<T>([&](std::string_view name, T value) {
            type.enumerators.push_back({name, static_cast<std::int64_t>(value)});
        });
        type.toText = [](const void* value) { return ToText(static_cast<Number>(Cast<T>(value))); };
        type.parse = [](void* value, std::string_view text) {
            std::optional<T> parsed = EnumFromName<T>(text);
            // A number need not belong to an enumerator: with enumerators 0 to 2, the text 7 is
            // still stored as 7 if Parse takes it.
            if (const auto number = Parse<Number>(text)) parsed = static_cast<T>(*number);
            if (parsed) Cast<T>(value) = *parsed;
            return parsed.has_value();
        };
    }
};

template <class List>
void FillList(TypeInfo& type) {
    type.kind = TypeKind::LIST;
    type.element = TypeOf<typename List::value_type>;
    type.size = [](const void* list) { return Cast<List>(list).size(); };
    type.at = [](void* list, std::size_t index) -> void* { return &Cast<List>(list).at(index); };
    type.resize = [](void* list, std::size_t size) {
        // std::array has no resize, so it stays as it is and the comparison below decides: an
        // array of four says true to 4 and false to anything else.
        if constexpr (requires(List & growable) { growable.resize(size); }) Cast<List>(list).resize(size);
        return Cast<List>(list).size() == size;
    };
}

template <class T>
struct Reflect<std::vector<T>> {
    static void Fill(TypeInfo& type) { FillList<std::vector<T>>(type); }
};

template <class T, std::size_t N>
struct Reflect<std::array<T, N>> {
    static void Fill(TypeInfo& type) { FillList<std::array<T, N>>(type); }
};

template <class T, class Compare>
struct Reflect<std::map<std::string, T, Compare>> {
    using Map = std::map<std::string, T, Compare>;

    static void Fill(TypeInfo& type) {
        type.kind = TypeKind::MAP;
        type.element = TypeOf<T>;
        type.size = [](const void* map) { return Cast<Map>(map).size(); };
        // Entries are counted from the start in key order, so a walk by index takes time that
        // grows with the square of the size, and an insertion can shift later indices.
        type.at = [](void* map, std::size_t i) -> void* { return &std::next(Cast<Map>(map).begin(), i)->second; };
        // The view points into the key held by the map and lasts only as long as that entry.
        type.keyAt = [](const void* map, std::size_t i) -> std::string_view {
            return std::next(Cast<Map>(map).begin(), i)->first;
        };
        // An existing key gives its present value, and a new one is added with a default value. A
        // map has no resize, so this is how it grows through its row.
        type.insert = [](void* map, std::string_view key) -> void* { return &Cast<Map>(map)[std::string(key)]; };
    }
};

// Serves both holders, since each can be tested, dereferenced and reset. MAKE supplies the value
// for an empty one.
template <class Holder, class T, auto MAKE>
void FillOptional(TypeInfo& type) {
    type.kind = TypeKind::OPTIONAL;
    type.element = TypeOf<T>;
    type.size = [](const void* holder) -> std::size_t { return Cast<Holder>(holder) ? 1 : 0; };
    // The index is ignored and the holder must not be empty, so check size or call resize with 1
    // first.
    type.at = [](void* holder, std::size_t) -> void* { return &*Cast<Holder>(holder); };
    // Size 1 fills an empty holder but leaves a held value alone. A size of 2 or more changes
    // nothing and gives false.
    type.resize = [](void* holder, std::size_t size) {
        if (size == 0) Cast<Holder>(holder).reset();
        if (size == 1 && !Cast<Holder>(holder)) Cast<Holder>(holder) = MAKE();
        return size <= 1;
    };
}

template <class T>
struct Reflect<std::optional<T>> {
    static T Make() { return T(); }
    static void Fill(TypeInfo& type) { FillOptional<std::optional<T>, T, Make>(type); }
};

template <class T>
struct Reflect<std::shared_ptr<T>> {
    static std::shared_ptr<T> Make() { return std::make_shared<T>(); }
    static void Fill(TypeInfo& type) {
        FillOptional<std::shared_ptr<T>, T, Make>(type);
        type.unshare = [](void* holder) {
            // Assigning a record copies the pointer, so both records then share one value. This
            // parts them; an empty pointer stays empty.
            if (auto& pointer = Cast<std::shared_ptr<T>>(holder)) pointer = std::make_shared<T>(*pointer);
        };
    }
};

template <class T>
struct Reflect<Ref<T>> {
    static void Fill(TypeInfo& type) {
        static_assert(Complete<T>, "Include the header of the class that this Ref points at");
        type.kind = TypeKind::REFERENCE;
        type.targetId = &typeid(T);
        type.targetsAsset = std::is_base_of_v<Asset, T>;
        type.target = [](const void* ref) { return dynamic_cast<Object*>(Cast<Ref<T>>(ref).Get()); };
        type.bind = [](void* ref, Object* object) {
            T* target = dynamic_cast<T*>(object);
            // Only an object that is present and of another class is refused. A null object goes
            // on to be assigned as a null pointer.
            if (object && !target) return false;
            Cast<Ref<T>>(ref) = target;
            return true;
        };
    }
};

/// How a parameter or result is held outside the call: by value, and an object by Ref.
template <class T, class Bare = std::remove_cvref_t<T>>
using Held = std::conditional_t<std::is_base_of_v<Object, Bare>, Ref<Bare>, Bare>;

// The way back from Held to what the method takes. decltype(auto) passes on the reference from
// Cast, so a method that takes a reference gets the held value itself and not a copy.
template <class Parameter>
decltype(auto) Unhold(void* argument) {
    if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<Parameter>>) {
        return *Cast<Held<Parameter>>(argument);
    } else {
        return Cast<Held<Parameter>>(argument);
    }
}

template <class T, auto METHOD, class Result, class... Parameters>
void AddTypedMethod(TypeInfo& type, const char* name) {
    static_assert(sizeof...(Parameters) <= 1, "A described member function takes at most one argument");
    // The pack holds none or one, so the fold below either sets the parameter's getter or leaves
    // it null.
    TypeGetter parameter = nullptr;
    TypeGetter resultType = nullptr;
    ((parameter = TypeOf<Held<Parameters>>), ...);
    if constexpr (Reflected<Held<Result>>) resultType = TypeOf<Held<Result>>;
    AddMethod(type, name, parameter, resultType,
              [](void* record, [[maybe_unused]] void* argument, [[maybe_unused]] void* result) {
                  // The stated return type keeps a returned reference a reference; by plain
                  // deduction an object would be copied.
                  const auto call = [&]() -> Result {
                      return (Cast<T>(record).*METHOD)(Unhold<Parameters>(argument)...);
                  };
                  if constexpr (Reflected<Held<Result>>) {
                      // The result must point at a live Held<Result>, such as a std::string for a
                      // method returning const std::string&. Returning here keeps the method from
                      // running a second time below.
                      if (result) return void(Cast<Held<Result>>(result) = call());
                  }
                  call();
              });
}

// The member pointer comes twice: as METHOD, so that the stored function needs no capture, and as
// an argument, from which the result and parameters are deduced. The overload below does the same
// for const functions.
template <class T, auto METHOD, class Class, class Result, class... Parameters>
void AddMethodLike(TypeInfo& type, const char* name, Result (Class::*)(Parameters...)) {
    AddTypedMethod<T, METHOD, Result, Parameters...>(type, name);
}

template <class T, auto METHOD, class Class, class Result, class... Parameters>
void AddMethodLike(TypeInfo& type, const char* name, Result (Class::*)(Parameters...) const) {
    AddTypedMethod<T, METHOD, Result, Parameters...>(type, name);
}

template <class T>
requires boost::describe::has_describe_members<T>::value struct Reflect<T> {
    static void Fill(TypeInfo& type) {
        using namespace boost::describe;
        // Bases go first, which puts inherited members ahead of the class's own.
        AddBases(type, describe_bases<T, mod_public>());
        // The list holds only what T itself declares, private members included. Inherited fields
        // have come through AddBases.
        AddFields(type, describe_members<T, mod_any_access>());
        AddMethods(type, describe_members<T, mod_any_access | mod_function>());
        // An abstract class is not default constructible, so its createObject stays null.
        if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>) {
            type.createObject = [] { return std::unique_ptr<Object>(new T); };
        }
        // An inherited ReadContent satisfies this as well.
        if constexpr (requires { &T::ReadContent; }) {
            type.readContent = [](void* record, const ContentNode& node, ContentReader& reader) {
                Cast<T>(record).ReadContent(node, reader);
            };
        }
        if constexpr (requires { &T::ExpandContent; }) {
            type.expandContent = [](void* record, const ContentNode& node) { Cast<T>(record).ExpandContent(node); };
        }
    }

    /// A base with nothing described, such as an interface, is passed over.
    template <class Base>
    static void AddBase(TypeInfo& type) {
        if constexpr (Reflected<Base>) {
            // The cast shifts the address to where the base lies within T, which for a second base
            // is usually not the start.
            Inherit(type, TypeOf<Base>(), [](void* record) -> void* { return static_cast<Base*>(&Cast<T>(record)); });
        }
    }

    template <template <class...> class List, class... Each>
    static void AddBases([[maybe_unused]] TypeInfo& type, List<Each...>) {
        (AddBase<typename Each::type>(type), ...);
    }

    // One function is made for each member, with the member pointer built in, so a plain function
    // pointer is enough for AddField.
    template <class Member>
    static void* Locate(void* record) {
        return &(Cast<T>(record).*Member::pointer);
    }

    template <template <class...> class List, class... Each>
    static void AddFields([[maybe_unused]] TypeInfo& type, List<Each...>) {
        (AddField(type, Each::name, TypeOf<std::remove_reference_t<decltype(std::declval<T&>().*Each::pointer)>>,
                  Locate<Each>),
         ...);
    }

    template <template <class...> class List, class... Each>
    static void AddMethods([[maybe_unused]] TypeInfo& type, List<Each...>) {
        (AddMethodLike<T, Each::pointer>(type, Each::name, Each::pointer), ...);
    }
};

template <class T>
void Describe(TypeInfo& type) {
    static_assert(Reflected<T>, "Describe this type with one of the BOOST_DESCRIBE macros, or leave it off the list");
    Identify(type, typeid(T));
    // Object classes get neither create nor assign here; createObject makes them instead.
    if constexpr (!std::is_base_of_v<Object, T>) {
        if constexpr (std::is_default_constructible_v<T>) {
            type.create = [] {
                // The parentheses value-initialise, so a number starts at 0. The deleter casts
                // back to T, because a void pointer cannot be deleted.
                return std::shared_ptr<void>(
                    new T(), +[](void* made) { delete &Cast<T>(made); });
            };
        }
        if constexpr (std::is_copy_assignable_v<T>) {
            type.assign = [](void* to, const void* from) { Cast<T>(to) = Cast<T>(from); };
        }
    }
    // Last, so that Fill can replace the names set above, as it does for std::string.
    Reflect<T>::Fill(type);
}

/// Adds a row to the table, which keeps it for the life of the process.
const TypeInfo& AddType(void (*describe)(TypeInfo&));

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    // Runs once per type. Describing T must not ask for T's own row, as entering this
    // initialisation again is undefined; handing on getters without calling them avoids that.
    static const TypeInfo& type = detail::AddType(detail::Describe<T>);
    return type;
}

}  // namespace engine
