#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

// Names of the enumerations listed with BOOST_DESCRIBE_ENUM or BOOST_DESCRIBE_NESTED_ENUM.
namespace engine {

template <class T>
concept DescribedEnum = boost::describe::has_describe_enumerators<T>::value;

/// Calls `visit(name, value)` for each enumerator. One that dodges a macro, like NULL_, has its plain name.
template <DescribedEnum Enum, class Visit>
void ForEachEnumerator(Visit visit) {
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto each) {
        std::string_view name = each.name;
        if (name.ends_with('_')) name.remove_suffix(1);
        visit(name, each.value);
    });
}

/// The enumerator's name, or the number when none has that value.
template <DescribedEnum Enum>
std::string ToText(Enum value) {
    std::string_view found;
    ForEachEnumerator<Enum>([&](std::string_view name, Enum each) {
        if (each == value && found.empty()) found = name;
    });
    return found.empty() ? std::to_string(static_cast<long long>(value)) : std::string(found);
}

template <DescribedEnum Enum>
std::optional<Enum> EnumFromName(std::string_view text) {
    std::optional<Enum> found;
    ForEachEnumerator<Enum>([&](std::string_view name, Enum each) {
        if (name == text) found = each;
    });
    return found;
}

}  // namespace engine
