#pragma once

#include <string_view>

#include "engine/math/color.h"

namespace engine {

class ContentNode;

inline constexpr int MAX_SHADE_STEPS = 5;

/// A lighter or, for negative steps, darker shade. Light shades lean warm and dark ones cool, as a painter's would.
Color Shaded(Color color, int steps);

/// Reads "#RRGGBB", or a palette name with or without a shade ("wood-1"). A mistake is blamed on `source`.
Color ColorFromText(std::string_view text, const ContentNode& source);

}  // namespace engine
