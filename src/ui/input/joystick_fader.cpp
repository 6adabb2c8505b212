/*
 * Hands the stick's canvas group to the layout helper, which fades it and switches its input.
 */
#include "ui/input/joystick_fader.h"

#include "engine/reflection/type_of.h"
#include "ui/layout_parts.h"

ENGINE_REGISTER(JoystickFader);

void JoystickFader::Fade(float finalAlpha, float duration, bool isInteractable) {
    layout::FadeTakingInput(_canvasGroup, finalAlpha, duration, isInteractable);
}
