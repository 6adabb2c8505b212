#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

// Numbers as text, in one fixed culture whatever the machine's locale.
namespace engine {

/// "True" or "False".
std::string ToText(std::same_as<bool> auto value) {
    return value ? "True" : "False";
}

template <std::integral T>
requires(!std::same_as<T, bool>) std::string ToText(T value) {
    return std::to_string(value);
}

/// The shortest text that reads back as the same value: "0.1", "1E+20", "NaN", "-Infinity".
std::string ToText(float value);
std::string ToText(double value);

/// Reads a bool, integer, float or double. Outer blanks and a sign are allowed; junk and overflow give none.
template <class T>
std::optional<T> Parse(std::string_view text);

}  // namespace engine
