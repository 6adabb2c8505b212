/*
 * Answers a screen's questions about its tweens from two clip names and a remembered direction.
 * The screen asks whether a tween is wanted, begins it, then polls until it no longer plays. Both
 * directions share one player, so beginning one replaces the other as the current state.
 */
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "ui/framework/screen_tweener.h"

namespace engine {
class ClipPlayer;
}

/// Animates a screen with named clips of the clip player on the same object. An empty name means no tween that way.
class ScreenAnimations : public engine::Component, public IScreenTweener {
public:
    static constexpr const char* LOG_TAG = "[ScreenAnimations] ";

    enum class EAnimState { NULL_, SHOW, EXIT };

    bool _pIsAutoTweenIn() const override { return !_showScreenAnimID.empty(); }
    bool _pIsAutoTweenOut() const override { return !_exitScreenAnimID.empty(); }
    // A blocking exit holds back the next screen until its clip is over.
    bool _pIsAutoTweenOutBlocking() const override { return _isExitScreenAnimBlocking; }
    bool _pIsTweeningIn() const override { return IsPlaying(EAnimState::SHOW); }
    bool _pIsTweeningOut() const override { return IsPlaying(EAnimState::EXIT); }
    void BeginAutoTweenIn() override { Play(EAnimState::SHOW, _showScreenAnimID); }
    void BeginAutoTweenOut() override { Play(EAnimState::EXIT, _exitScreenAnimID); }
    void ForceEndTween() override;

private:
    void OnCreate() override;
    bool IsPlaying(EAnimState state) const;
    void Play(EAnimState state, const std::string& clip);

    std::string _showScreenAnimID;
    std::string _exitScreenAnimID;
    bool _isExitScreenAnimBlocking = true;
    engine::Ref<engine::ClipPlayer> _animation;
    // The direction begun last. It stays set when a clip ends by itself, so IsPlaying has to ask
    // the player too.
    EAnimState _animState = EAnimState::NULL_;

    BOOST_DESCRIBE_CLASS(ScreenAnimations, (engine::Component), (), (),
                         (_showScreenAnimID, _exitScreenAnimID, _isExitScreenAnimBlocking))
};
