#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/reflection/enum_text.h"
#include "engine/text/number_text.h"

/// A value as text: a string, number or enumerator, anything with ToString, or a Ref, pointer or optional of one.
/// None gives the empty text.
template <class T>
std::string TextForm(const T& value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return "";
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(value);
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (requires { *value; }) {
        return value ? TextForm(*value) : "";
    } else {
        return engine::ToText(value);
    }
}
