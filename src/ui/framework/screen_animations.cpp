/*
 * Plays the show and exit clips on one clip player, and remembers the direction so that IsPlaying
 * can tell which tween is running.
 */
#include "ui/framework/screen_animations.h"

#include "engine/animation/clip_player.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(ScreenAnimations);

void ScreenAnimations::OnCreate() {
    _animation = GetComponent<engine::ClipPlayer>();
}

bool ScreenAnimations::IsPlaying(EAnimState state) const {
    return _animState == state && _animation && _animation->IsPlaying();
}

void ScreenAnimations::Play(EAnimState state, const std::string& clip) {
    _animState = state;
    if (_animation) _animation->Play(clip);
}

void ScreenAnimations::ForceEndTween() {
    // From here on neither direction counts as playing.
    _animState = EAnimState::NULL_;
    if (_animation) _animation->Stop();
}
