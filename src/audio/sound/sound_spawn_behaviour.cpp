/*
 * Keeps one shared behaviour for each name and makes the small changes applied when a playing
 * sound is continued.
 */
#include "audio/sound/sound_spawn_behaviour.h"

#include "engine/audio/audio_source.h"

namespace {

constexpr float VOLUME_STEP = 0.1f;
constexpr float PITCH_STEP = 0.1f;

}  // namespace

std::shared_ptr<SoundSpawnBehaviourBase> SoundSpawnBehaviourBase::Find(std::string_view name) {
    const auto found = _allBehaviours.find(name);
    return found == _allBehaviours.end() ? nullptr : found->second;
}

void SoundSpawnBehaviourBase::Add(std::shared_ptr<SoundSpawnBehaviourBase> behaviour) {
    const std::string name(behaviour->_pBehaviourName());
    _allBehaviours[name] = std::move(behaviour);
}

void SoundSpawnBehaviourIncreaseExistingVolume::OnSoundContinue(engine::AudioSource& source) {
    // The steps add up: a sound at 0.5 goes to 0.6, then 0.7. The next Begin sets the group's own
    // volume again.
    source.SetVolume(source.Volume() + VOLUME_STEP);
}

void SoundSpawnBehaviourIncreasePitch::OnSoundContinue(engine::AudioSource& source) {
    source.SetPitch(source.Pitch() + PITCH_STEP);
}

void SoundSpawnBehaviourRegistrar::Register() {
    // Each call adds a fresh object under the same name, so a second round merely replaces the
    // first.
    SoundSpawnBehaviourBase::Register();
    SoundSpawnBehaviourRetrigger::Register();
    SoundSpawnBehaviourIncreaseExistingVolume::Register();
    SoundSpawnBehaviourIncreasePitch::Register();
}
