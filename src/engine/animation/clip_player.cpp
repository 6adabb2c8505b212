/*
 * Plays a clip by pointing _playing at it and moving _phase, counted in clip lengths, whenever
 * Advance runs; the pose reaches the rig before the cues just passed go out as events.
 */
#include "engine/animation/clip_player.h"

#include "engine/animation/rig.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/reflection/type_of.h"

namespace engine {

ENGINE_REGISTER(ClipPlayer);

void ClipPlayer::Play() {
    const bool useFirst = _clip.empty() && Animations() && !Animations()->Clips().empty();
    Play(useFirst ? Animations()->Clips().front().name : _clip);
}

bool ClipPlayer::Play(std::string_view clip) {
    const AnimationClip* found = Animations() ? Animations()->FindClip(clip) : nullptr;
    if (!found) {
        LogWarning("{} has no clip '{}'", ToString(), clip);
        return false;
    }
    _playing = found;
    // A clip that does not loop starts at 0 even when staggered, since a random start would cut
    // off its beginning.
    _phase = _stagger && found->loops ? random::Value() : 0;
    return true;
}

void ClipPlayer::OnEnable() {
    Animated::OnEnable();
    if (_playOnEnable && !_playing) Play();
}

void ClipPlayer::OnDisable() {
    if (IsEnabled()) Stop();
}

void ClipPlayer::Advance(float seconds) {
    if (!_playing) return;
    const AnimationClip& clip = *_playing;
    const double from = _phase;
    _phase += seconds / clip.seconds;
    // Stop only clears _playing, so the local reference still lets this last step pose the clip
    // and collect its closing cues.
    if (!clip.loops && _phase > 1) Stop();

    GetRig().Show(clip, _phase);
    std::vector<const std::string*> calls;
    clip.CollectCues(from, _phase, calls);
    SendEvents(calls);
}

}  // namespace engine
