#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// A picture in the distance atlas: its corners in units (ems, for a glyph) and in texture coordinates.
struct AtlasRegion {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;

    bool IsEmpty() const { return max.x <= min.x; }
};

/// One sheet of signed distance fields for all glyphs and symbols, so that they are sharp at any size, take outlines
/// and draw in one batch. A texel of 128 lies on the edge; greater values are inside.
class DistanceAtlas {
public:
    static constexpr int WIDTH = 2048;
    static constexpr int HEIGHT = 1024;
    static constexpr int TEXELS_PER_UNIT = 64;
    /// The distance, in texels, at which a field reaches 0 or 255. It bounds how thick an outline can be.
    static constexpr int SPREAD = 14;

    static DistanceAtlas& Shared();

    /// Copies a field in, top row first. `bottomLeft` is its corner's place in texels. Empty when the sheet is full.
    AtlasRegion Add(const std::uint8_t* texels, glm::ivec2 size, int pitch, glm::vec2 bottomLeft);
    /// Starts a full sheet afresh. Call between frames, when no region is in use.
    void RecycleIfFull();
    /// Regions are valid for the generation in which they were added.
    int Generation() const { return _generation; }

    std::span<const std::uint8_t> Texels() const { return _texels; }
    int UsedRows() const { return _cursor.y + _shelfHeight; }
    /// Changes whenever the texels do.
    int Revision() const { return _revision; }

private:
    std::vector<std::uint8_t> _texels = std::vector<std::uint8_t>(WIDTH * HEIGHT);
    glm::ivec2 _cursor{0, 0};
    int _shelfHeight = 0;
    int _generation = 0;
    int _revision = 0;
    bool _isFull = false;
};

}  // namespace engine
