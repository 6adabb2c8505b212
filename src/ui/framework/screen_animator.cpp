/*
 * Starts show and exit tweens by setting one animator bool, and treats a tween as running while
 * the animator is in transition. It ends with that transition, or earlier when a clip event or
 * ScreenAnimatorStateBehaviour reports the end.
 */
#include "ui/framework/screen_animator.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(ScreenAnimator);
ENGINE_REGISTER(ScreenAnimatorStateBehaviour);

void ScreenAnimator::OnCreate() {
    _animator = GetComponent<engine::Animator>();
}

bool ScreenAnimator::IsInTransition(EAnimState state) const {
    return _animState == state && _animator && _animator->IsInTransition(0);
}

void ScreenAnimator::Begin(EAnimState state) {
    _animState = state;
    // Both directions share the bool: true shows, false exits.
    if (_animator) _animator->SetBool(engine::ParameterHash("SHOW"), state == EAnimState::SHOW);
}

void ScreenAnimator::End(EAnimState state) {
    // A late end of the show must not cut off an exit that has begun since.
    if (_animState == state) _animState = EAnimState::NULL_;
}

void ScreenAnimatorStateBehaviour::OnStateExit(engine::Animator& animator) {
    StateCallback::OnStateExit(animator);
    const engine::Ref<ScreenAnimator> screenAnimator = animator.GetComponent<ScreenAnimator>();
    if (!screenAnimator) return engine::LogError("{}Expected ScreenAnimator component", LOG_TAG);
    if (_animationType == EAnimationType::TWEEN_IN) screenAnimator->ANIM_EVENT_EndTweenIn();
    if (_animationType == EAnimationType::TWEEN_OUT) screenAnimator->ANIM_EVENT_EndTweenOut();
}
