#pragma once

#include <boost/describe.hpp>
#include <glm/glm.hpp>

namespace engine {

/// One of the nine places in a rectangle.
enum class Alignment { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };
BOOST_DESCRIBE_ENUM(Alignment, TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT)

/// The place as fractions of the rectangle, from its bottom left.
inline glm::vec2 FractionsOf(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    const int column = index % 3, row = index / 3;
    return {0.5f * column, 1 - 0.5f * row};
}

}  // namespace engine
