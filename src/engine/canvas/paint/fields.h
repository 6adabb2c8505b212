#pragma once

#include <span>

#include "engine/canvas/paint/draw_list.h"
#include "engine/canvas/text/distance_atlas.h"

namespace engine {
class Font;
struct TextLayout;
}  // namespace engine

namespace engine::paint {

/// How glyphs and symbols are inked. Lengths are in ems, or shares of a symbol's size.
struct Ink {
    glm::vec4 color{1};
    float outline = 0;
    glm::vec4 outlineColor{0, 0, 0, 1};
    /// How far the outline is repeated downwards, as a solid shadow.
    float lip = 0;
    /// How much strokes are fattened.
    float weight = 0;
};

/// Draws a laid-out text whose box has its bottom left at `origin`.
void DrawText(DrawList& list, const Placement& placement, const TextLayout& layout, Font& font, glm::vec2 origin,
              const Ink& ink);

/// Draws one picture of the distance atlas with its origin at `origin`, one unit of it being `scale` long.
void DrawField(DrawList& list, const Placement& placement, const AtlasRegion& region, glm::vec2 origin, float scale,
               const Ink& ink);

}  // namespace engine::paint
