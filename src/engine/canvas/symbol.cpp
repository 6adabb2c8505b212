/*
 * Draws a symbol's shapes into the shared distance atlas as a signed distance field. Picture
 * samples DistanceFrom once per texel and keeps the resulting region until the atlas starts a new
 * generation.
 */
#include "engine/canvas/symbol.h"

#include "engine/reflection/type_of.h"

namespace engine {
namespace {

constexpr float OUT_OF_REACH = 1000;

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    // A segment of no length would divide zero by zero.
    const float share = from == to ? 0 : glm::dot(point - from, along) / glm::dot(along, along);
    return glm::distance(point, Lerp(from, to, share));
}

float DistanceToStroke(Vec2 point, const std::vector<Vec2>& path) {
    float distance = OUT_OF_REACH;
    for (std::size_t i = 1; i < path.size(); ++i) {
        distance = std::min(distance, DistanceToSegment(point, path[i - 1], path[i]));
    }
    return distance;
}

float DistanceToPolygon(Vec2 point, const std::vector<Vec2>& path) {
    float distance = OUT_OF_REACH;
    bool isInside = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vec2& a = path[i];
        const Vec2& b = path[(i + 1) % path.size()];
        distance = std::min(distance, DistanceToSegment(point, a, b));
        // Counts the edges crossed by a ray to the right; an odd number means inside. An edge that
        // spans the row has two different heights, so the division below is never by zero.
        const bool spansRow = (a.y > point.y) != (b.y > point.y);
        if (spansRow && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x)) isInside = !isInside;
    }
    return isInside ? -distance : distance;
}

}  // namespace

ENGINE_REGISTER(Symbol);

float Symbol::DistanceFrom(Vec2 point) const {
    float distance = OUT_OF_REACH;
    for (const Path& path : _strokes) distance = std::min(distance, DistanceToStroke(point, path) - _width / 2);
    for (const Path& path : _polygons) distance = std::min(distance, DistanceToPolygon(point, path) - _rounding);
    for (const Vec3& disc : _discs) distance = std::min(distance, glm::distance(point, Vec2(disc)) - disc.z);
    // Holes come last, so they cut through strokes, polygons and discs alike, whatever their order
    // in the asset.
    for (const Vec3& hole : _holes) distance = std::max(distance, hole.z - glm::distance(point, Vec2(hole)));
    return distance;
}

AtlasRegion Symbol::Picture() const {
    DistanceAtlas& atlas = DistanceAtlas::Shared();
    if (_atlasGeneration == atlas.Generation()) return _picture;

    constexpr float TEXELS = DistanceAtlas::TEXELS_PER_UNIT;
    constexpr int SIDE = DistanceAtlas::TEXELS_PER_UNIT + 2 * DistanceAtlas::SPREAD;
    constexpr float HALF_SIDE = SIDE / 2.0f;
    std::vector<std::uint8_t> field;
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            // Texel centres, with row 0 at the top and y up. SIDE is 64 + 2 * 14 = 92, so the
            // first point is (-45.5, 45.5) / 64.
            const Vec2 point = Vec2(column + 0.5f - HALF_SIDE, HALF_SIDE - row - 0.5f) / TEXELS;
            // The edge maps to 0.5. A point 7 texels outside gives 0.5 - 7 / 28 = 0.25, stored as
            // 64.
            const float level = 0.5f - DistanceFrom(point) * TEXELS / (2 * DistanceAtlas::SPREAD);
            field.push_back(static_cast<std::uint8_t>(RoundToInt(Clamp01(level) * 255)));
        }
    }
    _picture = atlas.Add(field.data(), glm::ivec2(SIDE), SIDE, Vec2(-HALF_SIDE));
    // Recorded even if the sheet was full: the empty region is then kept until the next
    // generation.
    _atlasGeneration = atlas.Generation();
    return _picture;
}

}  // namespace engine
