#pragma once

#include "engine/canvas/ui_element.h"

namespace engine {

/// Hides the parts of its descendants that lie outside its rectangle, from the eye and from the pointer.
class RectMask final : public UiElement {
public:
    /// The width over which the left and right, and the top and bottom, edges fade.
    Vec2 Softness() const { return _softness; }
    void SetSoftness(Vec2 softness) { _softness = softness; }

    void AffectChildren(CanvasContext& context) const override;

private:
    Vec2 _softness;

    BOOST_DESCRIBE_CLASS(RectMask, (UiElement), (), (), (_softness))
};

}  // namespace engine
