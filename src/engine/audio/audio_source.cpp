/*
 * Keeps a clip's position as a settled part plus the real time since then, scaled by pitch, so
 * nothing has to run each frame. Changes to pitch, looping or position settle the clock first;
 * starts, stops and jumps raise a counter that AudioOutput compares with its own copy.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/reflection/type_of.h"

namespace engine {

ENGINE_REGISTER(AudioSource);
ENGINE_REGISTER(AudioListener);

void AudioSource::Play() {
    // Skipped when no clip is held, since Stop would clear the start that SetTime left.
    if (_playingClip) Stop();
    if (!IsActiveAndEnabled()) return;
    _playingClip = _clip;
    _settledAt = time::RealSinceStart();
    ++_cue;
}

void AudioSource::Stop() {
    _playingClip = nullptr;
    _settledProgress = 0;
    ++_cue;
}

bool AudioSource::IsPlaying() const {
    if (!_playingClip) return false;
    const float length = _playingClip->Length();
    return _loop ? length > 0 : Progress() < length;
}

float AudioSource::Time() const {
    if (!_playingClip) return static_cast<float>(_settledProgress);
    return IsPlaying() ? static_cast<float>(std::fmod(Progress(), _playingClip->Length())) : 0;
}

void AudioSource::SetTime(float seconds) {
    Settle();
    _settledProgress = std::max(seconds, 0.0f);
    ++_cue;
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    Settle();
    _pitch = pitch;
}

void AudioSource::SetLooping(bool loop) {
    Settle();
    _loop = loop;
}

double AudioSource::Progress() const {
    return _settledProgress + (time::RealSinceStart() - _settledAt) * std::max(_pitch, 0.0f);
}

void AudioSource::Settle() {
    // Read before the clip is dropped, and wrapped: at pitch 1 a 2-second clip looped for 5
    // seconds settles at 1, so ending the loop plays out its last second.
    const float position = Time();
    if (!IsPlaying()) _playingClip = nullptr;
    _settledProgress = position;
    _settledAt = time::RealSinceStart();
}

}  // namespace engine
