#pragma once

#include "engine/canvas/events/pointer.h"
#include "engine/canvas/ui_element.h"
#include "engine/core/event.h"
#include "engine/scene/bound_call.h"

namespace engine {

/// Calls what content bound to it when it is tapped. While it is held, the face of the image on its object sinks into
/// its lip and takes the children along.
class Button final : public UiElement, public IPointerHandler {
public:
    /// Raised after the bound call.
    Event<> OnClick;

    /// Runs the bound call and the event at once, as a tap would.
    void Click();
    bool IsPressed() const { return _isPressed; }
    const BoundCall& BoundClick() const { return _onClick; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;
    void AffectChildren(CanvasContext& context) const override;

private:
    void OnDisable() override { SetPressed(false); }
    void SetPressed(bool isPressed);

    BoundCall _onClick;
    bool _isPressed = false;

    BOOST_DESCRIBE_CLASS(Button, (UiElement), (), (), (_onClick))
};

}  // namespace engine
