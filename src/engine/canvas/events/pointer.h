#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

/// One finger on a control, from its press to its release. Positions are screen pixels.
struct PointerEvent : Object {
    int fingerId = 0;
    Vec2 position;
    Vec2 pressPosition;
};

/// Implemented by components that take the pointer within their object's rectangle. A press on a descendant that
/// takes the pointer but handles nothing comes here too.
class IPointerHandler {
public:
    virtual void OnPointerDown(PointerEvent& /*event*/) {}
    /// The finger has moved.
    virtual void OnPointerDrag(PointerEvent& /*event*/) {}
    /// The finger has left, or the press has been taken away.
    virtual void OnPointerUp(PointerEvent& /*event*/) {}
    /// After OnPointerUp, when the finger left the screen over the object that it pressed.
    virtual void OnPointerClick(PointerEvent& /*event*/) {}
    /// The mouse wheel has turned over it or a descendant. Only for handlers that want drags.
    virtual void OnWheel(float /*notches*/) {}
    /// A press that turns into a drag passes to the nearest handler, at or above the pressed one, that wants drags.
    virtual bool WantsDrags() const { return false; }

protected:
    ~IPointerHandler() = default;
};

}  // namespace engine
