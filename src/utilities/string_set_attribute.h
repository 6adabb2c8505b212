#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include "engine/reflection/type_info.h"

namespace VeltoEngine {

/// Restricts a text setting to the strings that a static function returns.
class StringSetAttribute {
public:
    static constexpr const char* LOG_TAG = "[StringSetAttribute] ";

    /// Finds the function by name among the public members that `Class` describes. Throws std::invalid_argument.
    template <class Class>
    StringSetAttribute(std::type_identity<Class> /*getStringSetMethodClass*/, std::string_view getStringSetMethodName) {
        using namespace boost::describe;
        boost::mp11::mp_for_each<describe_members<Class, mod_public | mod_any_member>>([&](auto member) {
            if constexpr (IsValidGetStringSetMethod(decltype(member)::pointer)) {
                if (member.name == getStringSetMethodName) _getStringSetMethodInfo = member.pointer;
            }
        });
        if (_getStringSetMethodInfo) return;
        throw std::invalid_argument(fmt::format("{}Invalid getStringSetMethod '{}' in type '{}'", LOG_TAG,
                                                getStringSetMethodName, engine::FullTypeName(typeid(Class))));
    }

    std::vector<std::string> _pStringSet() const { return _getStringSetMethodInfo(); }

    /// True for a static function that takes nothing and returns a list of strings.
    template <class Method>
    static constexpr bool IsValidGetStringSetMethod(Method /*methodInfo*/) {
        return std::is_pointer_v<Method> && std::is_convertible_v<Method, GetStringSet>;
    }

private:
    using GetStringSet = std::vector<std::string> (*)();

    GetStringSet _getStringSetMethodInfo = nullptr;
};

}  // namespace VeltoEngine
