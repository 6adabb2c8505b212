/*
 * Each play call goes to the facade if there is one, and gives an empty handle if there is none.
 * One-shots pass through PlayOnce and differ in the place and the spawn behaviour they give it;
 * loops call the facade directly. PlaySfxIncreasePitch also keeps a pitch and a time between
 * calls, and all groups share them.
 */
#include "audio/sound/audio_helper.h"

#include "audio/sound/sound_facade.h"
#include "engine/core/time.h"

namespace {

constexpr double PITCH_RAMP_RESET_SECONDS = 1;
constexpr float PITCH_RAMP_STEP = 0.01f;
const engine::Vec3 ORIGIN(0);

/// `place` is a position or a transform to follow.
template <class Place>
SoundHandle PlayOnce(std::string_view group, Place place, std::string_view behaviour = SoundSpawnBehaviourBase::NAME) {
    if (!SoundFacade::_pExists()) return nullptr;
    // The type of Place selects the facade's overload for a point or for a transform. The 0,
    // nullptr and {} stand for no delay, no completion action and no tag.
    return SoundFacade::_pInstance()->PlayOneShotSFX(group, place, 0, nullptr, {}, behaviour);
}

}  // namespace

SoundHandle AudioHelper::PlaySfx(std::string_view audioGroup) {
    return PlayOnce(audioGroup, ORIGIN);
}

SoundHandle AudioHelper::PlaySfxAtPosition(std::string_view audioGroup, engine::Vec3 position) {
    return PlayOnce(audioGroup, position);
}

SoundHandle AudioHelper::PlaySfxFollowTarget(std::string_view audioGroup, engine::Ref<engine::Transform> target) {
    return PlayOnce(audioGroup, target);
}

SoundHandle AudioHelper::PlaySfxRetrigger(std::string_view audioGroup) {
    return PlayOnce(audioGroup, ORIGIN, SoundSpawnBehaviourRetrigger::NAME);
}

SoundHandle AudioHelper::PlaySfxAtPositionIncreasePitch(std::string_view audioGroup, engine::Vec3 position) {
    return PlayOnce(audioGroup, position, SoundSpawnBehaviourIncreasePitch::NAME);
}

SoundHandle AudioHelper::PlaySfxIncreasePitch(std::string_view audioGroup) {
    const SoundHandle sound = PlaySfx(audioGroup);
    // A play that gives no sound leaves the ramp alone: neither the pitch nor the time moves on.
    if (!sound) return nullptr;
    const double now = engine::time::SinceStart();
    // Calls at 5.0, 5.4 and 5.8 seconds play at 1, 1.01 and 1.02. One at 7.0 comes more than a
    // second after the last, so it is back at 1.
    if (_lastPitchIncreaseTime <= now - PITCH_RAMP_RESET_SECONDS) _currentPitch = 1;
    // The pitch is used before it is raised, so the first sound of a run plays at exactly 1.
    sound->SetPitch(_currentPitch);
    _currentPitch += PITCH_RAMP_STEP;
    _lastPitchIncreaseTime = now;
    return sound;
}

SoundHandle AudioHelper::PlayLoopingSfx(std::string_view audioGroup, float delay) {
    return SoundFacade::_pExists() ? SoundFacade::_pInstance()->PlayLoopingSFX(audioGroup, delay) : nullptr;
}

SoundHandle AudioHelper::PlayLoopingSfxFollowTarget(std::string_view audioGroup, engine::Ref<engine::Transform> target,
                                                    float delay) {
    return SoundFacade::_pExists() ? SoundFacade::_pInstance()->PlayLoopingSFX(audioGroup, target, delay) : nullptr;
}

void AudioHelper::StopLoopingSfx(std::string_view audioGroup) {
    if (SoundFacade::_pExists()) SoundFacade::_pInstance()->StopAllLoopingAudioByGroupName(audioGroup);
}

void AudioHelper::StopLoopingSfxByAudioSource(const SoundHandle& audioSource) {
    if (SoundFacade::_pExists()) SoundFacade::_pInstance()->StopLoopingAudioByAudioSource(audioSource.Source());
}
