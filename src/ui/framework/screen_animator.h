#pragma once

#include "engine/animation/state_machine.h"
#include "engine/scene/component.h"
#include "ui/framework/screen_tweener.h"

/// Animates a screen through the bool "SHOW" of the animator on the same object.
class ScreenAnimator : public engine::Component, public IScreenTweener {
public:
    static constexpr const char* LOG_TAG = "[ScreenAnimator] ";

    enum class EAnimState { NULL_, SHOW, EXIT };

    bool _pIsAutoTweenIn() const override { return _isAutoTweenIn; }
    bool _pIsAutoTweenOut() const override { return _isAutoTweenOut; }
    bool _pIsAutoTweenOutBlocking() const override { return _isAutoTweenOutBlocking; }
    bool _pIsTweeningIn() const override { return IsInTransition(EAnimState::SHOW); }
    bool _pIsTweeningOut() const override { return IsInTransition(EAnimState::EXIT); }
    void BeginAutoTweenIn() override { Begin(EAnimState::SHOW); }
    void BeginAutoTweenOut() override { Begin(EAnimState::EXIT); }
    /// Leaves the animator as it is.
    void ForceEndTween() override { _animState = EAnimState::NULL_; }

    // For events in the clips.
    void ANIM_EVENT_EndTweenIn() { End(EAnimState::SHOW); }
    void ANIM_EVENT_EndTweenOut() { End(EAnimState::EXIT); }

private:
    void OnCreate() override;
    bool IsInTransition(EAnimState state) const;
    void Begin(EAnimState state);
    void End(EAnimState state);

    bool _isAutoTweenIn = false;
    bool _isAutoTweenOut = false;
    bool _isAutoTweenOutBlocking = false;
    engine::Ref<engine::Animator> _animator;
    EAnimState _animState = EAnimState::NULL_;

    BOOST_DESCRIBE_CLASS(ScreenAnimator, (engine::Component), (ANIM_EVENT_EndTweenIn, ANIM_EVENT_EndTweenOut), (),
                         (_isAutoTweenIn, _isAutoTweenOut, _isAutoTweenOutBlocking))
};

/// Put on an animator state, it tells the ScreenAnimator that its tween is over when that state is left.
class ScreenAnimatorStateBehaviour : public engine::StateCallback {
public:
    static constexpr const char* LOG_TAG = "[ScreenAnimatorStateBehaviour] ";

    enum class EAnimationType { NULL_, TWEEN_IN, TWEEN_OUT };
    BOOST_DESCRIBE_NESTED_ENUM(EAnimationType, NULL_, TWEEN_IN, TWEEN_OUT)

    void OnStateExit(engine::Animator& animator) override;

private:
    EAnimationType _animationType = EAnimationType::NULL_;

    BOOST_DESCRIBE_CLASS(ScreenAnimatorStateBehaviour, (engine::StateCallback), (), (), (_animationType))
};
