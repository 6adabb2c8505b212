/*
 * Packs distance fields into one sheet, left to right on shelves as high as their tallest field. A
 * field that does not fit marks the sheet as full, and RecycleIfFull later empties it and starts a
 * new generation, which tells holders of regions to add theirs again.
 */
#include "engine/canvas/text/distance_atlas.h"

#include <algorithm>

namespace engine {

DistanceAtlas& DistanceAtlas::Shared() {
    static DistanceAtlas atlas;
    return atlas;
}

AtlasRegion DistanceAtlas::Add(const std::uint8_t* texels, glm::ivec2 size, int pitch, glm::vec2 bottomLeft) {
    if (_cursor.x + size.x > WIDTH) {
        _cursor = {0, _cursor.y + _shelfHeight};
        _shelfHeight = 0;
    }
    if (size.x > WIDTH || _cursor.y + size.y > HEIGHT) {
        _isFull = true;
        return {};
    }
    for (int row = 0; row < size.y; ++row) {
        std::copy_n(texels + row * pitch, size.x, _texels.begin() + (_cursor.y + row) * WIDTH + _cursor.x);
    }

    const glm::vec2 sheet(WIDTH, HEIGHT);
    const float unit = TEXELS_PER_UNIT;
    // Rows run downwards in the sheet while units run upwards, so uvMin, the bottom left, takes
    // the greater row.
    AtlasRegion region{.min = bottomLeft / unit,
                       .max = (bottomLeft + glm::vec2(size)) / unit,
                       .uvMin = glm::vec2(_cursor.x, _cursor.y + size.y) / sheet,
                       .uvMax = glm::vec2(_cursor.x + size.x, _cursor.y) / sheet};
    _cursor.x += size.x;
    _shelfHeight = std::max(_shelfHeight, size.y);
    ++_revision;
    return region;
}

void DistanceAtlas::RecycleIfFull() {
    if (!_isFull) return;
    std::ranges::fill(_texels, 0);
    _cursor = {0, 0};
    _shelfHeight = 0;
    _isFull = false;
    ++_generation;
}

}  // namespace engine
