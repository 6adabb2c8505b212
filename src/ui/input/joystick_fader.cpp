#include "ui/input/joystick_fader.h"

#include "engine/reflection/type_of.h"
#include "engine/tween/tween.h"

ENGINE_REGISTER(JoystickFader);

void JoystickFader::Fade(float finalAlpha, float duration, bool isInteractable) {
    if (!_canvasGroup) return;
    // A fade still under way would otherwise have the last word.
    engine::tween::Kill(*_canvasGroup);
    if (duration != 0) {
        engine::tween::Fade(*_canvasGroup, finalAlpha, duration);
    } else {
        _canvasGroup->SetAlpha(finalAlpha);
    }
    _canvasGroup->SetInteractable(isInteractable);
    _canvasGroup->SetTakesPointer(isInteractable);
}
