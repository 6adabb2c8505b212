#pragma once

#include "engine/canvas/paint/draw_list.h"
#include "engine/canvas/ui_element.h"
#include "engine/math/color.h"

namespace engine {

/// Base of what can be seen on a canvas. Disabling the component hides it, but not its children.
class Graphic : public UiElement {
public:
    /// The colour of outlines that content leaves unset.
    static constexpr Color INK{0.165f, 0.141f, 0.251f};

    /// The alpha also fades outlines and lips.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    /// Whether it stops the pointer, as a control does. Off unless asked for.
    bool TakesPointer() const { return _takesPointer; }
    void SetTakesPointer(bool takesPointer) { _takesPointer = takesPointer; }

    virtual void Draw(paint::DrawList& list, const paint::Placement& placement) const = 0;

private:
    Color _color;
    bool _takesPointer = false;

    BOOST_DESCRIBE_CLASS(Graphic, (UiElement), (), (), (_color, _takesPointer))
};

}  // namespace engine
