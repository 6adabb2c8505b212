/*
 * Swells an object and eases it back, with one clock running through both phases. TriggerPop
 * restarts the clock, UpdatePop advances it each frame and hands the time past the swell to Unpop,
 * which ends the pop and runs the queued actions. The static Pop wraps this for a single use.
 */
#include "ui/effects/scale_popper.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"

ENGINE_REGISTER(ScalePopper);

void ScalePopper::Pop(engine::SceneObject& obj, float popScale, float popTime, float unpopTime,
                      Easing::EaseType popEasing, Easing::EaseType unpopEasing, Action onEndPop) {
    ScalePopper& popper = obj.AddComponent<ScalePopper>();
    popper._popScale = popScale;
    popper._popTime = popTime;
    popper._unpopTime = unpopTime;
    popper._popEasing = popEasing;
    popper._unpopEasing = unpopEasing;
    popper.TriggerPop([&popper, onEndPop = std::move(onEndPop)] {
        engine::Destroy(popper);
        if (onEndPop) onEndPop();
    });
}

void ScalePopper::TriggerPop(Action onEnd) {
    _popClock = 0;
    _isPopping = true;
    if (onEnd) _onNextPopEnd.push_back(std::move(onEnd));
}

void ScalePopper::UpdatePop(float dt) {
    _currentScale = 1;
    if (_isPopping) {
        _popClock += dt;
        if (_popClock < _popTime) {
            _currentScale = Easing::Ease(_popEasing, _popClock, _popTime, 1.0f, _popScale);
        } else {
            // With a swell of 0.1 s and the clock at 0.25 s, the return is 0.15 s in. A _popTime
            // of 0 skips the swell.
            Unpop(_popClock - _popTime);
        }
    }
    // Easings that overshoot are cut off here.
    _currentScale = std::min(std::max(_currentScale, 1.0f), _popScale);
    GetTransform().SetLocalScale(_baseScale * _currentScale);
}

void ScalePopper::Unpop(float seconds) {
    // An ease-out curve only touches 1 and turns back, so the time has to end the pop too.
    _currentScale = seconds < _unpopTime ? Easing::Ease(_unpopEasing, seconds, _unpopTime, _popScale, 1.0f) : 1;
    if (_currentScale > 1) return;
    _isPopping = false;
    // The flag is cleared and the list emptied first, so an action may trigger the next pop and
    // queue for it.
    for (const Action& action : std::exchange(_onNextPopEnd, {})) engine::Guarded(this, action);
}

void ScalePopper::OnCreate() {
    _baseScale = GetTransform().LocalScale();
}

void ScalePopper::OnFrame() {
    UpdatePop(engine::time::Delta());
}
