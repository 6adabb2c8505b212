/*
 * Hands a canvas group's fade to the tween library, or does nothing if no group is set.
 */
#include "debug/colors/hue_fader.h"

#include "engine/reflection/type_of.h"
#include "engine/tween/tween.h"

ENGINE_REGISTER(HueFader);

void HueFader::Fade(float finalAlpha, float duration, bool isInteractable) {
    if (_canvasGroup) engine::tween::FadeTakingInput(*_canvasGroup, finalAlpha, duration, isInteractable);
}
