#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/reflection/enum_text.h"
#include "utilities/text_form.h"

namespace VeltoEngine::EnumUtils {

/// Reads an exact name or a whole number, and leaves `enumerator` alone on failure.
/// A number need not name a value, so check the range before indexing with the result.
template <engine::DescribedEnum EnumType>
bool ToEnum(const auto& input, EnumType& enumerator) {
    const std::string text = TextForm(input);
    std::optional<EnumType> parsed = engine::EnumFromName<EnumType>(text);
    if (const auto number = engine::Parse<std::underlying_type_t<EnumType>>(text)) parsed = EnumType(*number);
    if (parsed) enumerator = *parsed;
    return parsed.has_value();
}

/// Whether the text is exactly the name of a value. A number is not.
template <engine::DescribedEnum EnumType>
bool EnumHasValue(const auto& input) {
    return engine::EnumFromName<EnumType>(TextForm(input)).has_value();
}

/// The distinct values in rising order, negative ones last.
template <engine::DescribedEnum EnumType>
std::vector<EnumType> CreateValueArray(const std::vector<EnumType>& ignoreValues = {}) {
    std::vector<EnumType> values;
    engine::ForEachEnumerator<EnumType>([&](std::string_view, EnumType value) {
        if (std::ranges::count(values, value) + std::ranges::count(ignoreValues, value) == 0) values.push_back(value);
    });
    std::ranges::sort(values, {}, [](EnumType value) { return static_cast<std::make_unsigned_t<EnumType>>(value); });
    return values;
}

}  // namespace VeltoEngine::EnumUtils
