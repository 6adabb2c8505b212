/*
 * Turns laid-out text and single atlas pictures into FIELD polygons of a DrawList. DrawText and
 * DrawField both reduce their input to stamps, which DrawStamps adds in layers, back to front, and
 * AddQuad makes into one quad each. Outlines and bold need no pictures of their own: they are the
 * same field drawn with a greater weight.
 */
#include "engine/canvas/paint/fields.h"

#include <array>

#include "engine/canvas/text/font.h"
#include "engine/canvas/text/text_layout.h"

namespace engine::paint {
namespace {

constexpr float TEXELS = DistanceAtlas::TEXELS_PER_UNIT;
/// Texels kept around the grown shape for its smooth edge. The rest of a field's margin is not worth shading.
constexpr float EDGE_ROOM = 3;
constexpr float BOLD_WEIGHT = 0.022f;

/// One picture to be inked.
struct Stamp {
    AtlasRegion region;
    glm::vec2 origin;
    float weight;
    glm::vec4 color;
};

void AddQuad(DrawList& list, const Placement& placement, const Stamp& stamp, float scale) {
    const AtlasRegion& region = stamp.region;
    // Beyond this the field has no distances left to grow into, so weight and outline together
    // stop at 11 texels, about 0.17 em.
    const float growth = std::min(stamp.weight * TEXELS, DistanceAtlas::SPREAD - EDGE_ROOM);
    // The share of the region cut from each side. A weight of 0.118 grows the shape by about 7.6
    // texels, so 3.4 of the 11 spare texels go. Positions and texture coordinates use the same
    // share, so the picture does not shift.
    const glm::vec2 trim = (DistanceAtlas::SPREAD - EDGE_ROOM - growth) / TEXELS / (region.max - region.min);
    const auto cornerAt = [&](float x, float y) {
        const glm::vec2 share = glm::mix(trim, 1.0f - trim, glm::vec2(x, y));
        return Corner{stamp.origin + glm::mix(region.min, region.max, share) * scale,
                      glm::mix(region.uvMin, region.uvMax, share), stamp.color};
    };
    const std::array corners = {cornerAt(0, 0), cornerAt(1, 0), cornerAt(1, 1), cornerAt(0, 1)};
    list.Add(Paint::FIELD, placement, corners, {.shape = {growth, 0, 0, 0}});
}

/// All lips, then all outlines, then all faces, so that no outline bites into a neighbour.
void DrawStamps(DrawList& list, const Placement& placement, std::span<const Stamp> stamps, float scale,
                const Ink& ink) {
    const auto drawOutlines = [&](float drop) {
        for (Stamp stamp : stamps) {
            stamp.origin.y -= drop * scale;
            stamp.weight += ink.outline;
            // Squared, so that the outline does not show through a face that is fading.
            const float alpha = stamp.color.a * stamp.color.a * placement.alpha;
            // DrawList::Add multiplies by the placement's alpha once more, which completes the
            // square: 0.5 in both colour and placement gives the face 0.25 and the outline 0.0625.
            stamp.color = ink.outlineColor * glm::vec4(1, 1, 1, alpha);
            AddQuad(list, placement, stamp, scale);
        }
    };
    // The lip is a lowered copy of the outline, so ink without an outline has no lip either.
    if (ink.outline > 0 && ink.lip > 0) drawOutlines(ink.lip);
    if (ink.outline > 0) drawOutlines(0);
    for (const Stamp& stamp : stamps) AddQuad(list, placement, stamp, scale);
}

}  // namespace

void DrawText(DrawList& list, const Placement& placement, const TextLayout& layout, Font& font, glm::vec2 origin,
              const Ink& ink) {
    std::vector<Stamp> stamps;
    stamps.reserve(layout.characters.size());
    for (const PlacedCharacter& character : layout.characters) {
        const StyledCharacter& style = character.style;
        const AtlasRegion region = font.Picture(style.code, DistanceAtlas::Shared());
        if (region.IsEmpty()) continue;
        // A character's own colour still takes the ink's alpha, so coloured words fade with the
        // rest.
        stamps.push_back({region, origin + character.pen, ink.weight + (style.isBold ? BOLD_WEIGHT : 0),
                          style.color ? *style.color * glm::vec4(1, 1, 1, ink.color.a) : ink.color});
    }
    DrawStamps(list, placement, stamps, layout.fontSize, ink);
}

void DrawField(DrawList& list, const Placement& placement, const AtlasRegion& region, glm::vec2 origin, float scale,
               const Ink& ink) {
    if (region.IsEmpty() || scale <= 0) return;
    const Stamp stamp{region, origin, ink.weight, ink.color};
    DrawStamps(list, placement, {&stamp, 1}, scale, ink);
}

}  // namespace engine::paint
