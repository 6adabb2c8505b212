/*
 * Cross-fades music between two sources, each with its own mixer level, and fades out the level of
 * the game's sound effects. PlayMusic and FadeMusicOut first set the state to aim for, then either
 * start a timed fade or settle at once. UpdateMusicFade moves both levels towards that state and
 * ends in SettleMusic, which stops what is no longer live. A fade starts from the levels the mixer
 * has at that moment, so the levels do not jump when one fade interrupts another.
 */
#include "audio/sound/sound_facade.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "utilities/easing.h"

namespace {

using eMusicState = SoundFacade::eMusicState;

std::string_view ParameterOf(eMusicState track) {
    return track == eMusicState::TRACK1 ? SoundFacade::MIXER_PARAM_VOL_MUSIC1 : SoundFacade::MIXER_PARAM_VOL_MUSIC2;
}

// NONE leads to TRACK1 as well, so the first music after a full fade-out plays there.
eMusicState TrackAfter(eMusicState state) {
    return state == eMusicState::TRACK1 ? eMusicState::TRACK2 : eMusicState::TRACK1;
}

float SecondsSince(double start) {
    return static_cast<float>(SoundFacade::_pRealTime() - start);
}

/// A level rises early and falls late, so that a cross-fade has no hole in the middle.
float Faded(float startDecibels, bool isRising, float elapsed, float duration) {
    // Halfway through, a circular ease-out has covered about 87% of its way and a circular ease-in
    // about 13%, so the new track is nearly up while the old one has hardly dropped.
    const auto curve = isRising ? Easing::EaseType::EaseOutCircle : Easing::EaseType::EaseInCircle;
    return engine::Lerp(startDecibels, isRising ? SoundFacade::VOLUME_DB_MAX : SoundFacade::VOLUME_DB_MIN,
                        Easing::Ease(curve, elapsed, duration, 0, 1));
}

}  // namespace

void SoundFacade::PlayMusic(std::string_view soundGroupID, float crossFadeTime, bool allowRetrigger) {
    const auto found = _musicLookup.find(soundGroupID);
    if (found == _musicLookup.end()) return engine::LogError("No Music with Group ID Key: {}", soundGroupID);
    const SoundFacadeMusicInfo& group = found->second;
    // Groups are compared by address, so an entry of the lookup has to stay where it is while it
    // is the current one.
    if (&group == _currentMusicGroup && !allowRetrigger) return;

    _currentMusicGroup = &group;
    // The state moves on first: from here SourceOf gives the source to load, and the fade takes
    // this track as the rising one.
    _currentMusicState = TrackAfter(_currentMusicState);
    engine::AudioSource& source = SourceOf(_currentMusicState);
    source.SetClip(group.GetClip());
    source.SetVolume(group.volume);
    source.SetPan(group.pan);
    source.Play();

    if (crossFadeTime != 0) return BeginMusicFade(crossFadeTime);
    SourceOf(TrackAfter(_currentMusicState)).SetVolume(0);
    SettleMusic();
}

void SoundFacade::FadeMusicOut(float fadeTime) {
    // With NONE neither track counts as rising, so the same fade code lowers both.
    _currentMusicState = eMusicState::NONE;
    if (fadeTime != 0) return BeginMusicFade(fadeTime);
    _asMusic1->SetVolume(0);
    _asMusic2->SetVolume(0);
    SettleMusic();
}

engine::AudioSource& SoundFacade::SourceOf(eMusicState track) const {
    return track == eMusicState::TRACK1 ? *_asMusic1 : *_asMusic2;
}

void SoundFacade::BeginMusicFade(float seconds) {
    _music1FadeStartDB = Decibels(MIXER_PARAM_VOL_MUSIC1);
    _music2FadeStartDB = Decibels(MIXER_PARAM_VOL_MUSIC2);
    _musicFadeStartTime = _pRealTime();
    _musicFadeDuration = seconds;
    _isMusicFading = true;
}

void SoundFacade::UpdateMusicFade() {
    const float elapsed = SecondsSince(_musicFadeStartTime);
    // Tested before the curve is used, so the curve only sees times short of the duration. A fade
    // of 2 seconds updated at 2.01 goes straight to the exact end levels.
    if (elapsed >= _musicFadeDuration) {
        _isMusicFading = false;
        return SettleMusic();
    }
    SetDecibels(MIXER_PARAM_VOL_MUSIC1,
                Faded(_music1FadeStartDB, _currentMusicState == eMusicState::TRACK1, elapsed, _musicFadeDuration));
    SetDecibels(MIXER_PARAM_VOL_MUSIC2,
                Faded(_music2FadeStartDB, _currentMusicState == eMusicState::TRACK2, elapsed, _musicFadeDuration));
}

void SoundFacade::SettleMusic() {
    for (const eMusicState track : {eMusicState::TRACK1, eMusicState::TRACK2}) {
        const bool isLive = track == _currentMusicState;
        SetDecibels(ParameterOf(track), isLive ? VOLUME_DB_MAX : VOLUME_DB_MIN);
        if (!isLive) SourceOf(track).Stop();
    }
    // Forgetting the group lets PlayMusic start it again without `allowRetrigger`.
    if (_currentMusicState == eMusicState::NONE) _currentMusicGroup = nullptr;
}

void SoundFacade::FadeGameSFXOut(float fadeTime, bool resetFadeOnActiveSceneChange) {
    // An earlier call's subscription goes first, so repeated fades never leave more than one, and
    // the latest call alone decides whether a scene change resets the level.
    engine::OnActiveSceneChanged().UnsubscribeAll(this);
    if (fadeTime != 0) {
        _isGameSfxFading = true;
        _gameSfxFadeStartTime = _pRealTime();
        _gameSfxFadeDuration = fadeTime;
        _gameSfxFadeStartDB = Decibels(MIXER_PARAM_VOL_SFX_GAME);
    } else {
        SetDecibels(MIXER_PARAM_VOL_SFX_GAME, VOLUME_DB_MIN);
    }
    if (resetFadeOnActiveSceneChange) engine::OnActiveSceneChanged().Subscribe(this, &SoundFacade::ResetGameSFXFade);
}

void SoundFacade::ResetGameSFXFade() {
    engine::OnActiveSceneChanged().UnsubscribeAll(this);
    _isGameSfxFading = false;
    SetDecibels(MIXER_PARAM_VOL_SFX_GAME, VOLUME_DB_MAX);
}

void SoundFacade::UpdateGameSfxFade() {
    const float elapsed = SecondsSince(_gameSfxFadeStartTime);
    // The step that ends the fade also writes the exact minimum: for a fade of 1 second, an
    // elapsed time of 1 clears the flag and sets VOLUME_DB_MIN.
    _isGameSfxFading = elapsed < _gameSfxFadeDuration;
    SetDecibels(MIXER_PARAM_VOL_SFX_GAME,
                _isGameSfxFading ? Faded(_gameSfxFadeStartDB, false, elapsed, _gameSfxFadeDuration) : VOLUME_DB_MIN);
}
