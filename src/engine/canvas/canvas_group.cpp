/*
 * Multiplies its alpha into the walk's context; returning false ends the walk for this object and
 * its descendants.
 */
#include "engine/canvas/canvas_group.h"

#include "engine/canvas/canvas_walk.h"
#include "engine/reflection/type_of.h"

namespace engine {

ENGINE_REGISTER(CanvasGroup);

bool CanvasGroup::AffectSelf(CanvasContext& context) const {
    context.placement.alpha *= _alpha;
    return context.purpose == WalkPurpose::DRAWING ? context.placement.alpha > 0 : _takesPointer;
}

}  // namespace engine
