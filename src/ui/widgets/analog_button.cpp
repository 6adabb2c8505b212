/*
 * Presses and releases set a button state, which the core gets at once with no time elapsed and
 * then again on each frame, moving a ramp that a curve turns into the value.
 */
#include "ui/widgets/analog_button.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/keys.h"

namespace VeltoEngine {

ENGINE_REGISTER(AnalogButton);

float AnalogButtonParams::Evaluate(bool buttonDown, float ramp) const {
    const Curve& curve = buttonDown ? _downCurve : _upCurve;
    return curve.empty() ? ramp : engine::SampleKeys(curve, ramp);
}

void AnalogButtonCore::SetFullyUp() {
    _currTime = 0;
    _buttonDown = false;
}

void AnalogButtonCore::Tick(bool buttonDown, float dt) {
    _buttonDown = buttonDown;
    const float end = buttonDown ? 1 : 0;
    const float seconds = buttonDown ? _params._pDownTime() : _params._pUpTime();
    // The step is a share of the whole ramp: with 0.5 seconds and a dt of 0.1 it is 0.2. A time of
    // 0 jumps even when dt is 0.
    _currTime = seconds <= 0 ? end : engine::MoveTowards(_currTime, end, dt / seconds);
}

void AnalogButton::OnPressed() {
    _buttonDown = !_isToggle || !_buttonDown;
    _core.Tick(_buttonDown, 0);
}

void AnalogButton::OnReleased() {
    if (_isToggle) return;
    _buttonDown = false;
    _core.Tick(false, 0);
}

void AnalogButton::OnFrame() {
    if (_oppositeButton && _oppositeButton->_buttonDown && !_buttonDown) _core.SetFullyUp();
    _core.Tick(_buttonDown, engine::time::Delta());
}

}  // namespace VeltoEngine
