#pragma once

#include "engine/canvas/events/pointer.h"
#include "engine/canvas/ui_element.h"
#include "engine/scene/bound_call.h"

namespace engine {

/// Passes presses, drags and releases in its rectangle to functions bound in content, which take a PointerEvent.
class PointerCalls final : public UiElement, public IPointerHandler {
public:
    void OnPointerDown(PointerEvent& event) override { _onDown.Invoke(event); }
    void OnPointerDrag(PointerEvent& event) override { _onDrag.Invoke(event); }
    void OnPointerUp(PointerEvent& event) override { _onUp.Invoke(event); }
    bool WantsDrags() const override { return static_cast<bool>(_onDrag); }

private:
    BoundCall _onDown;
    BoundCall _onDrag;
    BoundCall _onUp;

    BOOST_DESCRIBE_CLASS(PointerCalls, (UiElement), (), (), (_onDown, _onDrag, _onUp))
};

}  // namespace engine
