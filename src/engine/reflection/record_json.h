#pragma once

#include <string>
#include <string_view>

#include "engine/reflection/type_info.h"

namespace engine {

/// A record as compact JSON: its described fields in order, with enumerations as numbers. Refs are left out.
/// Pass `ViewOf(record)`.
std::string ToJson(ValueView record);

/// Overwrites the fields that the text names and ignores names that the record lacks. False for malformed text or a
/// value of the wrong type, which may leave the record part written.
[[nodiscard]] bool FromJson(std::string_view text, ValueView record);

}  // namespace engine
