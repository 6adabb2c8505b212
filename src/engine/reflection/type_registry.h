#pragma once

#include "engine/reflection/type_info.h"

namespace engine::detail {

/// The row of a registered class; for any other class, a row with nothing but its name.
const TypeInfo& TypeById(const std::type_info& id);

}  // namespace engine::detail
