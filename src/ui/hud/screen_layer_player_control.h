#pragma once

#include "engine/canvas/events/pointer.h"
#include "ui/framework/screen_base.h"

/// A HUD layer that turns a press and its drag into a vector.
class ScreenLayerPlayerControl : public ScreenBaseOf<ScreenLayerPlayerControl> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenLayerPlayerControl] ";

    /// In screen pixels; zero while nothing is pressed.
    engine::Vec2 _pPointerVector() const { return _pointerVector; }

    void OnPointerDown(engine::PointerEvent& eventData) { _pointerStart = eventData.position; }
    void OnPointerDrag(engine::PointerEvent& eventData) { _pointerVector = eventData.position - _pointerStart; }
    void OnPointerUp(engine::PointerEvent& /*eventData*/) { _pointerVector = {}; }

private:
    engine::Vec2 _pointerStart;
    engine::Vec2 _pointerVector;

    BOOST_DESCRIBE_CLASS(ScreenLayerPlayerControl, (ScreenBase), (OnPointerDown, OnPointerDrag, OnPointerUp), (), ())
};
