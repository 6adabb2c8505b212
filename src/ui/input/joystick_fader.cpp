#include "ui/input/joystick_fader.h"

#include "engine/reflection/type_of.h"
#include "engine/tween/tween.h"

ENGINE_REGISTER(JoystickFader);

void JoystickFader::Fade(float finalAlpha, float duration, bool isInteractable) {
    if (_canvasGroup) engine::tween::FadeTakingInput(*_canvasGroup, finalAlpha, duration, isInteractable);
}
