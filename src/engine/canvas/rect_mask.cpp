/*
 * Narrows the clip box that descendants inherit to this element's rectangle, carried into the
 * outermost canvas's space.
 */
#include "engine/canvas/rect_mask.h"

#include "engine/canvas/canvas_walk.h"
#include "engine/reflection/type_of.h"

namespace engine {

ENGINE_REGISTER(RectMask);

void RectMask::AffectChildren(CanvasContext& context) const {
    const Rect rect = GetRect().LocalRect();
    const Bounds box = Bounds::FromMinMax({rect.Min(), 0}, {rect.Max(), 0}).Transformed(context.placement.toCanvas);
    paint::ClipBox clip{box.Min(), box.Max(), _softness};
    if (const std::optional<paint::ClipBox>& outer = context.placement.clip) {
        // Nested masks intersect: 0 to 100 and 50 to 150 leave 50 to 100. Disjoint ones leave min
        // above max, which no point satisfies.
        clip = {glm::max(clip.min, outer->min), glm::min(clip.max, outer->max), glm::max(_softness, outer->softness)};
    }
    context.placement.clip = clip;
}

}  // namespace engine
