/*
 * Runs three phases in a chain: rise, hold, and rise away. Each has a share that counts down from
 * 1 to 0, and the phase that ends sets the next one's share to 1. OnStart only puts the target at
 * its low starting point; nothing moves until Reset sets the first share.
 */
#include "ui/effects/fade_in_up_and_out.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "utilities/easing.h"

ENGINE_REGISTER(FadeInUpandOut);

void FadeInUpandOut::Reset() {
    _fadeInAnimTime = 1;
    _fadeOutAnimTime = 0;
    _textHoldAnimTime = 0;
}

void FadeInUpandOut::OnStart() {
    _image = GetComponent<engine::Image>();
    // Turns seconds into shares: a length of 0.5 gives 2, so a frame of 0.1 seconds uses up 0.2 of
    // the phase.
    _fadeInTimeFrac = 1 / _fadeInLength;
    _fadeOutTimeFrac = 1 / _fadeOutLength;
    _textHoldTimeFrac = 1 / _textHoldLength;
    _startPos = Target().Position() - engine::UP * _fadeInDistance;
    Target().SetPosition(_startPos);
}

void FadeInUpandOut::OnFrame() {
    const float seconds = engine::time::Delta();
    // In the order of the phases, so one that ends lets the next begin in the same frame.
    if (_fadeInAnimTime > 0) FadeIn(seconds);
    if (_textHoldAnimTime > 0) Hold(seconds);
    if (_fadeOutAnimTime > 0) FadeOut(seconds);
}

void FadeInUpandOut::FadeIn(float seconds) {
    _fadeInAnimTime -= seconds * _fadeInTimeFrac;
    if (_fadeInAnimTime <= 0) {
        _fadeInAnimTime = 0;
        _textHoldAnimTime = 1;
    }
    const float risen = 1 - Easing::EaseOutBounce(_fadeInAnimTime, 1);
    Show(_startPos.y + risen * _fadeInDistance, risen * risen);
}

void FadeInUpandOut::Hold(float seconds) {
    _textHoldAnimTime -= seconds * _textHoldTimeFrac;
    if (_textHoldAnimTime > 0) return;
    _textHoldAnimTime = 0;
    _fadeOutAnimTime = 1;
    // The way out starts from wherever the target is now.
    _holdPos = Target().Position();
}

void FadeInUpandOut::FadeOut(float seconds) {
    _fadeOutAnimTime = std::max(_fadeOutAnimTime - seconds * _fadeOutTimeFrac, 0.0f);
    Show(_holdPos.y + (1 - _fadeOutAnimTime) * _fadeOutDistance, _fadeOutAnimTime * _fadeOutAnimTime);
}

engine::Transform& FadeInUpandOut::Target() const {
    return _textWorldSpace ? _textWorldSpace->GetTransform() : GetTransform();
}

void FadeInUpandOut::Show(float height, float alpha) {
    const engine::Vec3 position = Target().Position();
    // Only the height is animated; x and z stay as they are.
    Target().SetPosition({position.x, height, position.z});
    if (_textWorldSpace) return _textWorldSpace->SetAlpha(alpha);
    _image->SetAlpha(alpha);
}
