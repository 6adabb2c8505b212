#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/canvas/text/distance_atlas.h"
#include "engine/math/vector.h"

namespace engine {

/// A flat sign, such as a tick or an arrow, inked like a letter. It is drawn in a square from -0.5 to 0.5, y up.
class Symbol final : public Asset {
public:
    /// Its place in the shared atlas, where it is drawn on first use.
    AtlasRegion Picture() const;

private:
    using Path = std::vector<Vec2>;

    /// Negative inside.
    float DistanceFrom(Vec2 point) const;

    /// Open lines of round-ended width `_width`.
    std::vector<Path> _strokes;
    /// Filled outlines, grown by `_rounding`.
    std::vector<Path> _polygons;
    /// Each is x, y, radius.
    std::vector<Vec3> _discs;
    std::vector<Vec3> _holes;
    float _width = 0.2f;
    float _rounding = 0.05f;

    mutable AtlasRegion _picture;
    mutable int _atlasGeneration = -1;

    BOOST_DESCRIBE_CLASS(Symbol, (Asset), (), (), (_strokes, _polygons, _discs, _holes, _width, _rounding))
};

}  // namespace engine
