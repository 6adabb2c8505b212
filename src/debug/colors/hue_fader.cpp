#include "debug/colors/hue_fader.h"

#include "engine/reflection/type_of.h"
#include "engine/tween/tween.h"

ENGINE_REGISTER(HueFader);

void HueFader::Fade(float finalAlpha, float duration, bool isInteractable) {
    if (!_canvasGroup) return;
    if (duration != 0) {
        engine::tween::Fade(*_canvasGroup, finalAlpha, duration);
    } else {
        _canvasGroup->SetAlpha(finalAlpha);
    }
    _canvasGroup->SetInteractable(isInteractable);
    _canvasGroup->SetTakesPointer(isInteractable);
}
