/*
 * Samples two axes and turns them into press and release events for four directions.
 */
#include "ui/input/analog_dpad.h"

#include "engine/input/input.h"

void AnalogDpad::OnUpdate() {
    const float horizontal = engine::input::Axis(_horzAxis);
    const float vertical = engine::input::Axis(_vertAxis);
    _up.Set(vertical >= _pressValueThreshold);
    _down.Set(vertical <= -_pressValueThreshold);
    _left.Set(horizontal <= -_pressValueThreshold);
    _right.Set(horizontal >= _pressValueThreshold);

    // Events go out after all four states are set, so a handler that asks about another direction
    // gets this update's answer.
    _up.RaiseEdge(_pOnJustPressedUp, _pOnJustReleasedUp);
    _down.RaiseEdge(_pOnJustPressedDown, _pOnJustReleasedDown);
    _left.RaiseEdge(_pOnJustPressedLeft, _pOnJustReleasedLeft);
    _right.RaiseEdge(_pOnJustPressedRight, _pOnJustReleasedRight);
}

void AnalogDpad::Direction::RaiseEdge(const engine::Event<>& onPressed, const engine::Event<>& onReleased) const {
    if (IsJustPressed()) onPressed.Raise();
    if (IsJustReleased()) onReleased.Raise();
}
